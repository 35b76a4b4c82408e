#!/usr/bin/env bash
# Checks the Debian package CPack left in a build folder: the files it installs, their
# owners and modes, what it depends on, and lintian. One line per check, then a total.
#   scripts/check-package.sh BUILD_FOLDER
set -euo pipefail

folder=$1
passed=0
failed=0
pass() { echo "package: ok     $1"; passed=$((passed + 1)); }
fail() { echo "package: FAILED $1"; failed=$((failed + 1)); }
check() {
    local name=$1
    shift
    if "$@"; then pass "$name"; else fail "$name"; fi
}
finish() {
    echo "package: $passed passed, $failed failed"
    ((failed == 0))
}

shopt -s nullglob
packages=("$folder"/pellucid_*.deb)
if ((${#packages[@]} != 1)); then
    fail "one package in $folder (found ${#packages[@]})"
    finish
fi
deb=${packages[0]}
echo "package: checking $deb"

field() { dpkg-deb -f "$deb" "$1"; }
check "Package is pellucid" test "$(field Package)" = pellucid
check "Architecture is $(dpkg --print-architecture)" test "$(field Architecture)" = "$(dpkg --print-architecture)"
depends=$(field Depends)
for needed in libqt6widgets6 libqt6svg6 libisal2 hicolor-icon-theme shared-mime-info; do
    check "Depends names $needed" grep -q "\b$needed\b" <<<"$depends"
done

listing=$(dpkg-deb -c "$deb")
paths=$(awk '{ print $6 }' <<<"$listing")
expected=(usr/bin/pellucid usr/bin/pellucid-cli
          usr/share/applications/pellucid.desktop usr/share/mime/packages/pellucid.xml
          usr/share/icons/hicolor/scalable/apps/pellucid.svg
          usr/share/man/man1/pellucid.1.gz usr/share/man/man1/pellucid-cli.1.gz
          usr/share/pellucid/README.TXT usr/share/bash-completion/completions/pellucid-cli
          usr/share/doc/pellucid/copyright usr/share/doc/pellucid/changelog.Debian.gz)
icon_sizes=(16 22 24 32 48 64 128 256)
for size in "${icon_sizes[@]}"; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/pellucid.png")
done
for path in "${expected[@]}"; do
    check "holds /$path" grep -qx "\./$path" <<<"$paths"
done
check "every entry owned by root/root" test -z "$(awk '$2 != "root/root"' <<<"$listing")"
# Folders and programs 0755, every other file 0644.
odd_modes=$(awk '!($1 == "drwxr-xr-x" || $1 == "-rw-r--r--" || ($1 == "-rwxr-xr-x" && $6 ~ /^\.\/usr\/bin\//))' \
    <<<"$listing")
check "modes 0755 for folders and programs, 0644 for the rest" test -z "$odd_modes"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
for size in "${icon_sizes[@]}"; do
    check "icon ${size}x${size} is a ${size} x ${size} PNG" \
        grep -q "PNG image data, $size x $size," <<<"$(file "$unpacked/usr/share/icons/hicolor/${size}x${size}/apps/pellucid.png")"
done
version=$(field Version)
check "pellucid-cli --version matches the package version ${version%-*}" \
    test "$("$unpacked/usr/bin/pellucid-cli" --version)" = "$(awk -F. '{ print $1 "." $2 "." $3 " (build " $4 ")" }' <<<"${version%-*}")"

# lintian ends non-zero only on errors; warnings are shown but do not fail the check.
# CI runs as root, which lintian remarks on every time.
lintian_report=$(lintian --fail-on error "$deb" 2>&1) && lintian_ok=true || lintian_ok=false
grep -v '^running with root privileges' <<<"$lintian_report" | sed 's/^/package: lintian: /' || true
check "lintian reports no errors" $lintian_ok

finish
