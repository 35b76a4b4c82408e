#!/usr/bin/env bash
# An SFV file of 100,000 entries naming absent files: the cost of the list itself.
# `pellucid-cli verify` against rhash, the peak memory of each, and the window
# (offscreen) loading and verifying the same list. Prints figures; not a test.
# Settings: see common.sh.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

window=$root/build/bench/window_verify
[[ -x $window ]] || bash "$root/scripts/build.sh" "$root/build" --target window_verify >&2
enter_work_folder large-list
if [[ ! -f absent.sfv ]]; then
    for ((i = 0; i < 100000; i++)); do
        printf 'absent_file_%06d.bin 1234ABCD\r\n' "$i"
    done >absent.sfv
fi
commands=(
    [pellucid]="$(printf %q "$cli") verify absent.sfv"
    [rhash]="rhash -c absent.sfv"
    [window]="env QT_QPA_PLATFORM=offscreen $(printf %q "$window") absent.sfv"
)
time_interleaved pellucid rhash window
run_took pellucid window
peak_memory pellucid rhash window
echo "Ratios:"
ratio pellucid/rhash pellucid rhash "(target <= 1.2)"
ratio window/pellucid window_run pellucid_run "(the verify run through the window; target <= 1.1)"
# The window shows every file's size, date and state as soon as the list is loaded, so
# it looks at each file once more than the command line, which shows nothing before
# the run; and it starts Qt.
ratio window/pellucid window pellucid "(whole process: Qt start and the shown list included)"
awk -v k="${kilobytes[pellucid]}" 'BEGIN { printf "  %-20s %6.1f MB  (target < 16)\n", "pellucid peak", k / 1024 }'
