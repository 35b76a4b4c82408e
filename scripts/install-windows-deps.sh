#!/usr/bin/env bash
# Installs what the Windows cross build and its tests need, and builds what Debian has
# no MinGW package for; a second run finds everything in place and does nothing.
#   scripts/install-windows-deps.sh [PREFIX]   (default: build-windows-deps/ in the repository)
# The Debian packages: the MinGW-w64 compilers with POSIX threads (std::thread and
# friends), and wine64 to run the programs and tests. Built into PREFIX with the
# cross compiler: libdeflate from Debian's source package, GoogleTest from Debian's
# googletest sources; CLI11's headers are copied there.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
prefix=${1:-$root/build-windows-deps}
host=x86_64-w64-mingw32
jobs=2

packages=(g++-mingw-w64-x86-64-posix wine64 dpkg-dev cmake ninja-build libcli11-dev googletest)
as_root=()
((EUID == 0)) || as_root=(sudo)

missing=()
for package in "${packages[@]}"; do
    if [[ $(dpkg-query -W -f='${Status}' "$package" 2>/dev/null) != "install ok installed" ]]; then
        missing+=("$package")
    fi
done
if ((${#missing[@]} > 0)); then
    echo "Installing ${missing[*]}" >&2
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

mkdir -p "$prefix"
sources=$prefix/sources
mkdir -p "$sources"

# Source packages come from the mirror the binary packages already come from.
add_source_index() {
    local list=/etc/apt/sources.list.d/pellucid-deb-src.sources
    [[ -f $list ]] && return
    local uri codename
    uri=$(grep -h '^URIs:' /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '{print $2; exit}' || true)
    [[ -n $uri ]] || uri=$(awk '$1 == "deb" {print $2; exit}' /etc/apt/sources.list 2>/dev/null || true)
    [[ -n $uri ]] || { echo "No Debian mirror found in the apt sources" >&2; exit 1; }
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "$uri" "$codename" | "${as_root[@]}" tee "$list" >/dev/null
    "${as_root[@]}" apt-get update -qq
}

build_libdeflate() {
    [[ -f $prefix/lib/libdeflate.a ]] && return
    add_source_index
    rm -rf "$sources/libdeflate"
    mkdir -p "$sources/libdeflate"
    (cd "$sources/libdeflate" && apt-get source -qq libdeflate >/dev/null 2>&1) \
        || { echo "apt-get source libdeflate failed" >&2; exit 1; }
    local tree
    tree=$(find "$sources/libdeflate" -mindepth 1 -maxdepth 1 -type d -name 'libdeflate-*' | head -n1)
    # For MinGW its Makefile names the static library libdeflatestatic.lib.
    make -C "$tree" -j"$jobs" CC=$host-gcc-posix AR=$host-ar libdeflatestatic.lib >/dev/null
    mkdir -p "$prefix/lib/pkgconfig" "$prefix/include"
    cp "$tree/libdeflate.h" "$prefix/include/"
    cp "$tree/libdeflatestatic.lib" "$prefix/lib/libdeflate.a"
    local version
    version=$(sed -n 's/^#define LIBDEFLATE_VERSION_STRING[[:space:]]*"\(.*\)"/\1/p' "$tree/libdeflate.h")
    cat >"$prefix/lib/pkgconfig/libdeflate.pc" <<EOF
prefix=$prefix
Name: libdeflate
Description: whole-buffer DEFLATE compression and checksums (MinGW build)
Version: $version
Libs: -L\${prefix}/lib -ldeflate
Cflags: -I\${prefix}/include
EOF
}

build_googletest() {
    [[ -f $prefix/lib/libgtest.a ]] && return
    cmake -S /usr/src/googletest -B "$sources/googletest-build" -G Ninja --log-level=WARNING \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF >/dev/null
    cmake --build "$sources/googletest-build" --parallel "$jobs" >/dev/null
    cmake --install "$sources/googletest-build" >/dev/null
}

# The headers and the package description, moved under the prefix so the cross build
# never looks into /usr/include.
copy_cli11() {
    [[ -f $prefix/share/cmake/CLI11/CLI11Config.cmake ]] && return
    mkdir -p "$prefix/include" "$prefix/share/cmake"
    cp -r /usr/include/CLI "$prefix/include/"
    cp -r /usr/share/cmake/CLI11 "$prefix/share/cmake/"
}

build_libdeflate
build_googletest
copy_cli11
