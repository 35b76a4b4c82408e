#!/usr/bin/env bash
# Configures and builds one build folder; a warning in the project's code fails the build.
#   scripts/build.sh FOLDER [--target NAME] [CMAKE_OPTION...]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
folder=$1
shift
target=()
if [[ ${1:-} == --target ]]; then
    target=(--target "$2")
    shift 2
fi

cmake -S "$root" -B "$folder" -G Ninja --log-level=WARNING -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@"
cmake --build "$folder" "${target[@]}"
