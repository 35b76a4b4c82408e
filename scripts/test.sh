#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: in a normal build,
# and in a build with AddressSanitizer and UndefinedBehaviorSanitizer. The normal build
# also makes the two Debian packages, which scripts/check-package.sh inspects. Last, the fuzz
# targets run for a minute each (scripts/fuzz.sh).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/install-deps.sh"

run_tests() {
    ctest --test-dir "$1" --output-on-failure --parallel "$(nproc)"
}

bash "$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_tests "$root/build"

bash "$root/scripts/build.sh" "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DPELLUCID_SANITIZE=ON
UBSAN_OPTIONS=print_stacktrace=1 run_tests "$root/build-asan"

# Packages of an earlier version would be checked as well.
rm -f "$root"/build/*.deb
(cd "$root/build" && cpack -G DEB >/dev/null)
bash "$root/scripts/check-package.sh" "$root/build"

bash "$root/scripts/fuzz.sh"
bash "$root/scripts/test-windows.sh"
