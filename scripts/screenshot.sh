#!/usr/bin/env bash
# Opens the real window on a virtual display with a small SFV file, verifies it
# (two files Ok, one CRC Error, one Missing) and saves a picture of the window:
#   bash scripts/screenshot.sh [OUTPUT.png]     (default docs/screenshot.png)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
output=$(realpath -m "${1:-$root/docs/screenshot.png}")
bash "$root/scripts/install-deps.sh"
for tool in Xvfb:xvfb xdotool:xdotool import:imagemagick; do
    if ! command -v "${tool%%:*}" >/dev/null; then
        apt-get install -y -qq --no-install-recommends "${tool##*:}" >/dev/null
    fi
done
bash "$root/scripts/build.sh" "$root/build" >&2

work=$(mktemp -d)
display=:$((90 + RANDOM % 9))
cleanup() {
    kill "${window:-}" "${server:-}" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

cd "$work"
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime DISPLAY=$display
mkdir -m 700 runtime
mkdir album
printf 'The quick brown fox' >album/01-intro.flac
printf 'jumps over the lazy dog' >album/02-theme.flac
printf 'and runs away' >album/03-finale.flac
"$root/build/cli/pellucid-cli" create -o album/album.sfv album/01-intro.flac album/02-theme.flac \
    album/03-finale.flac >/dev/null
printf 'jumps over the lazy cat' >album/02-theme.flac
printf 'bonus.flac 1A2B3C4D\r\n' >>album/album.sfv

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
sleep 1
"$root/build/src/pellucid" "$work/album/album.sfv" >/dev/null 2>&1 &
window=$!
id=
for _ in $(seq 50); do
    id=$(xdotool search --name '^PELLUCID v' 2>/dev/null | head -n 1) && [[ -n $id ]] && break
    sleep 0.2
done
[[ -n $id ]] || { echo "The window did not appear" >&2; exit 1; }
xdotool windowmove "$id" 40 40
xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id"
sleep 0.5
xdotool key --window "$id" Return   # Go: verify every listed file
sleep 1.5
import -window "$id" "$output"
echo "Saved $output"
