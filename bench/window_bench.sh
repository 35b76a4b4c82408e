#!/usr/bin/env bash
# A verify of a 1 GiB file through the real window (offscreen) against `pellucid-cli
# verify` of the same file in the same run. Prints figures; not a test. Two figures:
# the verify run itself, as both report it in "Took: ...", and the whole process,
# which for the window includes starting Qt. Settings: see common.sh.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

window=$root/build/bench/window_verify
[[ -x $window ]] || bash "$root/scripts/build.sh" "$root/build" --target window_verify >&2
enter_work_folder large-file
[[ -f data.bin ]] || { echo "Run bench/verify_bench.sh first: it writes the 1 GiB file." >&2; exit 2; }
"$cli" create --force --no-file-info -o data.sfv data.bin >/dev/null
commands=(
    [cli]="$(printf %q "$cli") verify data.sfv"
    [window]="env QT_QPA_PLATFORM=offscreen $(printf %q "$window") data.sfv"
)
time_interleaved cli window
run_took cli window
echo "Ratios:"
ratio window/cli window_run cli_run "(the run; target <= 1.15)"
ratio window/cli window cli "(whole process, Qt start-up included)"
