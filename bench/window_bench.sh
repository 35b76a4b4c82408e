#!/usr/bin/env bash
# Times a verify of a 1 GiB file through the real window (offscreen) against
# `pellucid-cli verify` of the same file in the same run. Prints figures; not a test.
# Two figures: the verify run itself, as both report it in "Took: ...", and the
# whole process, which for the window includes starting Qt. Settings: see common.sh.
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

# The best "Took: MMm:SSs.mmmms" of the runs, in seconds.
best_run_time() {
    local best=
    for ((run = 0; run < runs; run++)); do
        local took
        took=$(eval "$1" 2>/dev/null | sed -n 's/^.*Took: \([0-9]*\)m.\([0-9]*\)s\.\([0-9]*\)ms.*$/\1 \2 \3/p')
        took=$(awk -v t="$took" 'BEGIN { split(t, p, " "); printf "%.3f", p[1] * 60 + p[2] + p[3] / 1000 }')
        [[ -z $best ]] || awk -v a="$took" -v b="$best" 'BEGIN { exit !(a < b) }' && best=$took
    done
    echo "$best"
}
seconds[cli_run]=$(best_run_time "${commands[cli]}")
seconds[window_run]=$(best_run_time "${commands[window]}")
echo
echo "The verify run alone (best \"Took:\" of $runs):"
printf '  %-9s %8.3f s\n' cli "${seconds[cli_run]}" window "${seconds[window_run]}"

echo "Ratios:"
ratio window/cli window_run cli_run "(the run; target <= 1.15)"
ratio window/cli window cli "(whole process, Qt start-up included)"
