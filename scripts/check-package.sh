#!/usr/bin/env bash
# Checks the two Debian packages CPack left in a build folder, pellucid-cli and pellucid:
# the files each installs, their owners and modes, what each depends on, the hardening of
# both programs, the AppStream metadata and lintian. As root it then installs both with
# apt, removes and purges them, and looks for anything left behind. One line per check,
# then a total.
#   scripts/check-package.sh BUILD_FOLDER
set -euo pipefail

folder=$1
passed=0
failed=0
skipped=0
pass() { echo "package: ok      $1"; passed=$((passed + 1)); }
fail() { echo "package: FAILED  $1"; failed=$((failed + 1)); }
skip() { echo "package: SKIPPED $1"; skipped=$((skipped + 1)); }
check() {
    local name=$1
    shift
    if "$@"; then pass "$name"; else fail "$name"; fi
}
lacks() { ! grep -q "$1" <<<"$2"; }
# Runs a command, showing what it said only when it fails.
quietly() {
    local output
    output=$("$@" 2>&1) && return 0
    sed 's/^/package:   /' <<<"$output"
    return 1
}
finish() {
    echo "package: $passed passed, $failed failed, $skipped skipped"
    ((failed == 0))
}

shopt -s nullglob
all_debs=("$folder"/*.deb)
cli_debs=("$folder"/pellucid-cli_*.deb)
window_debs=("$folder"/pellucid_*.deb)
# A third package would mean a file installed without a component.
if ((${#all_debs[@]} != 2 || ${#cli_debs[@]} != 1 || ${#window_debs[@]} != 1)); then
    fail "two packages in $folder, pellucid-cli and pellucid (found: ${all_debs[*]##*/})"
    finish
fi
cli_deb=${cli_debs[0]}
window_deb=${window_debs[0]}
arch=$(dpkg --print-architecture)
version=$(dpkg-deb -f "$window_deb" Version)
upstream_version=${version%-*}
icon_sizes=(16 22 24 32 48 64 128 256)
metainfo=usr/share/metainfo/org.example.pellucid.metainfo.xml

unpacked=$(mktemp -d)
installed_here=false
cleanup() {
    rm -rf "$unpacked"
    if $installed_here; then apt_get purge pellucid pellucid-cli || true; fi
}
trap cleanup EXIT

# The files of a package, without its folders.
package_files() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | LC_ALL=C sort; }

# What every package is held to: its fields, exactly these files besides its copyright,
# changelog and lintian overrides, their owners and modes. Unpacks it for the checks after.
check_package() {
    local deb=$1 name=$2
    shift 2
    local expected=("$@" "usr/share/doc/$name/copyright" "usr/share/doc/$name/changelog.Debian.gz"
                    "usr/share/lintian/overrides/$name")
    echo "package: checking $deb"
    check "$name: Package is $name" test "$(dpkg-deb -f "$deb" Package)" = "$name"
    check "$name: Source is pellucid" test "$(dpkg-deb -f "$deb" Source)" = pellucid
    check "$name: Version is $version" test "$(dpkg-deb -f "$deb" Version)" = "$version"
    check "$name: Architecture is $arch" test "$(dpkg-deb -f "$deb" Architecture)" = "$arch"

    local files
    files=$(package_files "$deb")
    for path in "${expected[@]}"; do
        check "$name: holds /$path" grep -qxF "$path" <<<"$files"
    done
    local others
    others=$(LC_ALL=C comm -23 <(echo "$files") <(printf '%s\n' "${expected[@]}" | LC_ALL=C sort))
    check "$name: holds no other file${others:+ (also: $(tr '\n' ' ' <<<"$others"))}" test -z "$others"

    local listing
    listing=$(dpkg-deb -c "$deb")
    check "$name: every entry owned by root/root" test -z "$(awk '$2 != "root/root"' <<<"$listing")"
    # Folders and programs 0755, every other file 0644.
    local odd_modes
    odd_modes=$(awk '!($1 == "drwxr-xr-x" || $1 == "-rw-r--r--" || ($1 == "-rwxr-xr-x" && $6 ~ /^\.\/usr\/bin\//))' \
        <<<"$listing")
    check "$name: modes 0755 for folders and programs, 0644 for the rest" test -z "$odd_modes"
    dpkg-deb -x "$deb" "$unpacked/$name"
}

check_package "$cli_deb" pellucid-cli usr/bin/pellucid-cli usr/share/man/man1/pellucid-cli.1.gz \
    usr/share/bash-completion/completions/pellucid-cli
window_files=(usr/bin/pellucid usr/share/man/man1/pellucid.1.gz usr/share/pellucid/README.TXT
              usr/share/applications/pellucid.desktop usr/share/mime/packages/pellucid.xml "$metainfo"
              usr/share/icons/hicolor/scalable/apps/pellucid.svg)
for size in "${icon_sizes[@]}"; do
    window_files+=("usr/share/icons/hicolor/${size}x${size}/apps/pellucid.png")
done
check_package "$window_deb" pellucid "${window_files[@]}"

cli_depends=$(dpkg-deb -f "$cli_deb" Depends)
check "pellucid-cli: Depends names libisal2" grep -q '\blibisal2\b' <<<"$cli_depends"
check "pellucid-cli: Depends names no Qt library" lacks '\blibqt' "$cli_depends"
window_depends=$(dpkg-deb -f "$window_deb" Depends)
for needed in libqt6widgets6 libqt6svg6 libisal2 hicolor-icon-theme shared-mime-info; do
    check "pellucid: Depends names $needed" grep -q "\b$needed\b" <<<"$window_depends"
done

for size in "${icon_sizes[@]}"; do
    check "pellucid: icon ${size}x${size} is a ${size} x ${size} PNG" \
        grep -q "PNG image data, $size x $size," <<<"$(file "$unpacked/pellucid/usr/share/icons/hicolor/${size}x${size}/apps/pellucid.png")"
done
version_text=$(awk -F. '{ print $1 "." $2 "." $3 " (build " $4 ")" }' <<<"$upstream_version")
check "pellucid-cli --version matches the package version $upstream_version" \
    test "$("$unpacked/pellucid-cli/usr/bin/pellucid-cli" --version)" = "$version_text"
check "pellucid --version matches the package version $upstream_version" \
    test "$("$unpacked/pellucid/usr/bin/pellucid" --version)" = "PELLUCID v$version_text"

# The screenshot's address is not served yet (see the metainfo file), so nothing is fetched.
check "pellucid: AppStream metadata valid, with the desktop entry it launches beside it" \
    quietly appstreamcli validate-tree --no-net "$unpacked/pellucid"
newest_release=$(grep -o -m1 '<release version="[^"]*"' "$unpacked/pellucid/$metainfo" | cut -d'"' -f2)
check "pellucid: AppStream's newest release is $upstream_version" test "$newest_release" = "$upstream_version"

# Debian 12's C library starts every program from objects built without control-flow
# protection, so no program there carries the mark hardening-check looks for; the landing
# pads -fcf-protection puts in our own code are looked for at main instead, in the
# build's programs before they were stripped for the packages.
for program in pellucid-cli/usr/bin/pellucid-cli pellucid/usr/bin/pellucid; do
    check "${program##*/}: hardening-check passes (PIE, stack protector, fortify, RELRO, bind now)" \
        quietly hardening-check --nocfprotection "$unpacked/$program"
done
starts_with_landing_pad() {
    local code
    code=$(objdump -d --disassemble=main "$1")
    [[ $(grep -A1 '<main>:' <<<"$code") == *endbr64* ]]
}
if [[ $arch == amd64 || $arch == i386 ]]; then
    for program in cli/pellucid-cli src/pellucid; do
        check "${program##*/}: main begins with a control-flow landing pad" starts_with_landing_pad "$folder/$program"
    done
fi

# Warnings fail as errors do: the one an unofficial package cannot avoid is overridden,
# with the reason, in packaging/lintian-overrides. Information tags are shown, the
# hardening ones among them. CI runs as root, which lintian remarks on every time.
lintian_report=$(lintian --fail-on error,warning --display-info "$cli_deb" "$window_deb" 2>&1) \
    && lintian_ok=true || lintian_ok=false
grep -v '^running with root privileges' <<<"$lintian_report" | sed 's/^/package: lintian: /' || true
check "lintian reports no errors and no warnings" $lintian_ok
check "lintian reports no hardening tag" lacks ' hardening-' "$lintian_report"

apt_get() {
    DEBIAN_FRONTEND=noninteractive apt-get -y -qq -o DPkg::Lock::Timeout=300 "$@" >/dev/null
}
known_to_dpkg() { dpkg-query -W -f='${db:Status-Status}\n' "$1" 2>/dev/null | grep -qv '^not-installed$'; }
file_tree() { find /usr /etc /var/lib/dpkg/info -xdev 2>/dev/null | LC_ALL=C sort; }
# Every package pellucid-cli needs, however indirectly: what installing it alone brings in.
cli_closure() {
    apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts \
        --no-breaks --no-replaces --no-enhances pellucid-cli | grep -v '^ ' | sort -u
}
brings_isal_without_qt() { grep -qx libisal2 <<<"$1" && lacks '^libqt' "$1"; }
forgotten_by_dpkg() { ! known_to_dpkg pellucid && ! known_to_dpkg pellucid-cli; }
mentions_pellucid() { grep -rl pellucid /usr/share/mime /usr/share/applications 2>/dev/null; }

# Installs both packages as a user would, then removes and purges them: the MIME and
# desktop databases learn of the window through their triggers and forget it again, and
# nothing the packages brought is left behind.
install_remove_purge() {
    local before
    before=$(file_tree)
    installed_here=true
    if ! apt_get install --no-install-recommends "$(realpath "$window_deb")" "$(realpath "$cli_deb")"; then
        fail "apt installs both packages"
        return
    fi
    pass "apt installs both packages"
    check "installed pellucid-cli runs" quietly /usr/bin/pellucid-cli --version
    check "installed pellucid runs" quietly /usr/bin/pellucid --help
    check "the MIME database knows text/x-sfv" test -f /usr/share/mime/text/x-sfv.xml
    check "the desktop database opens text/x-sfv with pellucid.desktop" \
        grep -q '^text/x-sfv=.*pellucid\.desktop' /usr/share/applications/mimeinfo.cache
    local closure
    closure=$(cli_closure)
    check "pellucid-cli alone brings in libisal2 but no Qt library ($(wc -l <<<"$closure") packages)" \
        brings_isal_without_qt "$closure"

    check "apt removes both packages" apt_get remove pellucid pellucid-cli
    # With no configuration files, removal leaves dpkg nothing to purge; the purge says so.
    check "dpkg purges both packages" quietly dpkg --purge pellucid pellucid-cli
    installed_here=false
    check "dpkg knows neither package after the purge" forgotten_by_dpkg
    local left
    left=$(LC_ALL=C comm -13 <(echo "$before") <(file_tree))
    check "nothing new under /usr, /etc or dpkg's records after the purge${left:+: $left}" test -z "$left"
    local mentions
    mentions=$(mentions_pellucid || true)
    check "no MIME or desktop database file names pellucid after the purge${mentions:+: $mentions}" test -z "$mentions"
}

if ((EUID != 0)); then
    skip "install, remove and purge with apt: needs root"
elif known_to_dpkg pellucid || known_to_dpkg pellucid-cli; then
    skip "install, remove and purge with apt: a pellucid package is on this system already"
else
    install_remove_purge
fi

finish
