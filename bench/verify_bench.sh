#!/usr/bin/env bash
# Times `pellucid-cli verify` of a 1 GiB file against only reading it (dd, the floor)
# and, when installed, against cksfv and rhash checking the same SFV file
# (Debian packages cksfv and rhash; hyperfine, when installed, does the timing).
# Prints figures; it is not a test. Settings: see common.sh;
#   PELLUCID_CLI  the program to time (default build/cli/pellucid-cli, built when absent)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

prepare_data
commands=(
    [dd]="dd if=data.bin of=/dev/null bs=65535"
    [pellucid]="$(printf %q "$cli") verify data.sfv"
    [cksfv]="cksfv -f data.sfv"
    [rhash]="rhash -c data.sfv"
)
names=(dd pellucid)
for peer in cksfv rhash; do
    if command -v "$peer" >/dev/null; then
        names+=("$peer")
    fi
done
time_commands "${names[@]}"

echo "Ratios:"
ratio pellucid/dd pellucid dd "(target <= 1.7)"
ratio rhash/pellucid rhash pellucid "(target >= 3)"
ratio cksfv/pellucid cksfv pellucid ""
