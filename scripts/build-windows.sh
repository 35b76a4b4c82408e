#!/usr/bin/env bash
# Builds pellucid-cli.exe and the core tests for 64-bit Windows with MinGW-w64,
# installing and building what the cross build needs first; a warning in the
# project's code fails the build.
#   scripts/build-windows.sh [FOLDER] [CMAKE_OPTION...]   (default: build-windows/)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
folder=${1:-$root/build-windows}
shift $(($# > 0 ? 1 : 0))

bash "$root/scripts/install-windows-deps.sh"
cmake -S "$root" -B "$folder" -G Ninja --log-level=WARNING -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
# Two jobs: the machines this runs on are shared.
cmake --build "$folder" --parallel 2
