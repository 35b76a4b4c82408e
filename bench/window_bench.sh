#!/usr/bin/env bash
# Times a verify of a 1 GiB file through the real window (offscreen) against
# `pellucid-cli verify` of the same file in the same run. Prints figures; not a test.
# Settings: see common.sh.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

window=$root/build/bench/window_verify
[[ -x $window ]] || bash "$root/scripts/build.sh" "$root/build" --target window_verify >&2
prepare_data
commands=(
    [cli]="$(printf %q "$cli") verify data.sfv"
    [window]="env QT_QPA_PLATFORM=offscreen $(printf %q "$window") data.sfv"
)
time_commands cli window

echo "Ratios:"
ratio window/cli window cli "(target <= 1.15)"
