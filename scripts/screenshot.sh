#!/usr/bin/env bash
# Opens the real window on a virtual display, with openbox drawing the frames, and saves
# pictures of what a user sees, at the default scale and at QT_SCALE_FACTOR=2:
#   verify.png      the Verify page after a run, both side actions chosen
#   multi.png       the Multi-Folder Processing page with a folder tree
#   processing.png  the processing page during a run over more than 1 GB
# into FOLDER (default build/screenshots, "-2x" before ".png" at double scale), and the
# README's picture, docs/screenshot.png, from the first.
#   bash scripts/screenshot.sh [FOLDER]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
output=$(realpath -m "${1:-$root/build/screenshots}")
bash "$root/scripts/install-deps.sh"
for tool in Xvfb:xvfb xdotool:xdotool import:imagemagick openbox:openbox; do
    if ! command -v "${tool%%:*}" >/dev/null; then
        apt-get install -y -qq --no-install-recommends "${tool##*:}" >/dev/null
    fi
done
bash "$root/scripts/build.sh" "$root/build" >&2
mkdir -p "$output"

work=$(mktemp -d)
cleanup() {
    kill "${window:-}" "${manager:-}" "${server:-}" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 runtime
mkdir -p config/pellucid tree/cd1 tree/cd2 tree/extras big
# Both side actions chosen, so their labels show.
printf '[PELLUCID]\nIfCRCErrorDo=sz:R\nIfMissingErrorDo=sz:C\n' >config/pellucid/settings
printf 'one' >tree/cd1/1.flac
"$root/build/cli/pellucid-cli" create -o tree/cd1/cd1.sfv tree/cd1/1.flac >/dev/null
printf 'two' >tree/cd2/2.flac
printf 'notes' >tree/extras/notes.txt
# Sparse: more than 1 GB to read, nothing to store.
truncate -s 3G big/disc.iso
truncate -s 2G big/disc2.iso
printf 'disc.iso 00000001\r\ndisc2.iso 00000002\r\n' >big/big.sfv

# An album of two good files, one damaged and one missing; made anew for every picture,
# as the side actions rename and mark.
make_album() {
    rm -rf album
    mkdir album
    printf 'The quick brown fox' >album/01-intro.flac
    printf 'jumps over the lazy dog' >album/02-theme.flac
    printf 'and runs away' >album/03-finale.flac
    "$root/build/cli/pellucid-cli" create -o album/album.sfv album/*.flac >/dev/null
    printf 'jumps over the lazy cat' >album/02-theme.flac
    printf 'bonus.flac 1A2B3C4D\r\n' >>album/album.sfv
}

# start_display SCALE: a virtual screen with openbox on it, sized for the scale.
start_display() {
    local scale=$1
    export DISPLAY=:$((90 + RANDOM % 9))
    Xvfb "$DISPLAY" -screen 0 "$((1280 * scale))x$((1024 * scale))x24" -nolisten tcp >/dev/null 2>&1 &
    server=$!
    sleep 1
    openbox >/dev/null 2>&1 &
    manager=$!
    sleep 0.5
}

stop_display() {
    kill "${window:-}" "$manager" "$server" 2>/dev/null || true
    wait 2>/dev/null || true
    window=
}

# open_window ARGUMENT: starts the program and waits for its window; sets $id.
open_window() {
    QT_SCALE_FACTOR=$scale "$root/build/src/pellucid" "$1" >>"$work/window.log" 2>&1 &
    window=$!
    id=
    for _ in $(seq 50); do
        id=$(xdotool search --name '^PELLUCID v' 2>/dev/null | head -n 1) && [[ -n $id ]] && break
        sleep 0.2
    done
    [[ -n $id ]] || { echo "The window did not appear:" >&2; cat "$work/window.log" >&2; exit 1; }
    xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id"
    sleep 0.5
}

# save NAME: the window with the frame openbox draws around it.
save() {
    local file=$output/$1$suffix.png
    import -frame -window "$id" "$file"
    echo "Saved $file"
}

close_window() {
    kill "$window" 2>/dev/null || true
    wait "$window" 2>/dev/null || true
}

for scale in 1 2; do
    suffix=$([[ $scale == 1 ]] && echo "" || echo "-2x")
    start_display "$scale"

    make_album
    open_window "$work/album/album.sfv"
    xdotool key --window "$id" Return # Go: verify every listed file
    sleep 1.5
    save verify
    close_window

    open_window "$work/tree"
    save multi
    close_window

    open_window "$work/big/big.sfv"
    xdotool key --window "$id" Return
    sleep 1
    save processing
    xdotool key --window "$id" Escape
    close_window

    stop_display
done
cp "$output/verify.png" "$root/docs/screenshot.png"
echo "Saved $root/docs/screenshot.png"
