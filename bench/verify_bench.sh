#!/usr/bin/env bash
# One 1 GiB file: `pellucid-cli verify` against only reading it (dd, the floor) and
# against rhash and cksfv checking the same SFV file, all from the page cache; then,
# as root, with the page cache dropped before every run. Prints figures; not a test.
# Settings: see common.sh.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

enter_work_folder large-file
if [[ $(stat -c %s data.bin 2>/dev/null) != $((1 << 30)) ]]; then
    echo "Writing 1 GiB of random data to $PWD/data.bin" >&2
    head -c $((1 << 30)) /dev/urandom >data.bin.part
    mv data.bin.part data.bin
fi
"$cli" create --force --no-file-info -o data.sfv data.bin >/dev/null
commands=(
    [dd]="dd if=data.bin of=/dev/null bs=65535"
    [pellucid]="$(printf %q "$cli") verify data.sfv"
    [rhash]="rhash -c data.sfv"
    [cksfv]="cksfv -q -f data.sfv"
)
mapfile -t names < <(installed dd pellucid rhash cksfv)
time_interleaved "${names[@]}"
echo "Ratios (cached):"
ratio pellucid/dd pellucid dd "(target <= 0.9)"
ratio rhash/pellucid rhash pellucid "(target >= 6)"
ratio cksfv/pellucid cksfv pellucid ""

if ((EUID == 0)) && [[ -w /proc/sys/vm/drop_caches ]]; then
    prepare="sync; echo 3 >/proc/sys/vm/drop_caches"
    runs=$(((runs + 1) / 2))
    time_interleaved dd pellucid
    echo "Ratio (cold cache, from the disk):"
    ratio pellucid/dd pellucid dd "(target <= 1: at least the throughput of dd)"
else
    echo "Cold cache not measured: dropping the page cache needs root."
fi
