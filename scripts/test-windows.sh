#!/usr/bin/env bash
# Builds pellucid-cli.exe and the core tests for 64-bit Windows (scripts/build-windows.sh,
# which installs what the cross build needs) and runs them under wine: the GoogleTest
# suites and the CLI cases. Exits non-zero when anything fails.
#   scripts/test-windows.sh [FOLDER]   (default: build-windows/)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
folder=${1:-$root/build-windows}

bash "$root/scripts/build-windows.sh" "$folder"
ctest --test-dir "$folder" --output-on-failure --parallel 2
