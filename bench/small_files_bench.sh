#!/usr/bin/env bash
# 20,000 cached files of 4 KiB listed in one SFV file: `pellucid-cli verify` against
# rhash and cksfv checking the same file. Prints figures; not a test. Settings: see common.sh.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

enter_work_folder small-files
if [[ ! -f set.sfv ]]; then
    echo "Writing 20,000 files of 4 KiB to $PWD" >&2
    for ((i = 0; i < 20000; i++)); do
        printf -v name 'f%05d.bin' "$i"
        echo "$name"
    done | xargs -n 1000 sh -c 'for f; do head -c 4096 /dev/urandom >"$f"; done' sh
    "$cli" create --no-file-info -o set.sfv f*.bin >/dev/null
fi
commands=(
    [pellucid]="$(printf %q "$cli") verify set.sfv"
    [rhash]="rhash -c set.sfv"
    [cksfv]="cksfv -q -f set.sfv"
)
mapfile -t names < <(installed pellucid rhash cksfv)
time_interleaved "${names[@]}"
echo "Ratios:"
ratio pellucid/rhash pellucid rhash "(target <= 1)"
ratio pellucid/cksfv pellucid cksfv "(target <= 1)"
