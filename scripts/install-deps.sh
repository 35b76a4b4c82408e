#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. When they are all
# present it does nothing, so it is safe to run before every build.
set -euo pipefail

# The window package's own dependencies (hicolor-icon-theme, shared-mime-info) are here so
# that check-package.sh's install and purge adds and leaves nothing but the packages.
# devscripts brings hardening-check, appstream the metadata validator.
packages=(build-essential cmake ninja-build pkg-config libisal-dev libdeflate-dev libcli11-dev libgtest-dev googletest
          qt6-base-dev qt6-svg-dev fonts-dejavu-core
          dpkg-dev lintian file desktop-file-utils hicolor-icon-theme shared-mime-info devscripts appstream
          clang libclang-rt-14-dev)

missing=()
for package in "${packages[@]}"; do
    if [[ $(dpkg-query -W -f='${Status}' "$package" 2>/dev/null) != "install ok installed" ]]; then
        missing+=("$package")
    fi
done
((${#missing[@]} == 0)) && exit 0

as_root=()
((EUID == 0)) || as_root=(sudo)
echo "Installing ${missing[*]}" >&2
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
