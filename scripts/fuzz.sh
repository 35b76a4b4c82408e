#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang in build-fuzz/ and runs each for
# SECONDS (default 60) over a fresh copy of its seed corpus. Fails on any crash,
# sanitizer report or broken property; the input that did it is kept in
# build-fuzz/findings/, never in the repository.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-60}
folder=$root/build-fuzz

CC=clang CXX=clang++ cmake -S "$root/tests/fuzz" -B "$folder" -G Ninja --log-level=WARNING \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build "$folder"

targets=(sfv settings)
for target in "${targets[@]}"; do
    corpus=$folder/corpus/$target
    rm -rf "$corpus"
    mkdir -p "$corpus" "$folder/findings"
    cp "$root/tests/fuzz/corpus/$target"/* "$corpus"/
    echo "fuzz: ${target}_fuzz for $seconds seconds"
    # The target's own output goes to a log; on failure its end tells what broke.
    log=$folder/$target-fuzz.log
    if ! UBSAN_OPTIONS=print_stacktrace=1 "$folder/${target}_fuzz" -max_total_time="$seconds" \
        -artifact_prefix="$folder/findings/$target-" "$corpus" >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "fuzz: ${target}_fuzz FAILED; the input is in $folder/findings/" >&2
        exit 1
    fi
    grep '^Done' "$log" | sed "s/^/fuzz: ${target}_fuzz: /"
done
# The closing line test runners print, for whoever reads the log.
echo "fuzz: ${#targets[@]} passed, 0 failed"
