#!/usr/bin/env bash
# Runs a Windows program under wine64 in the project's own wine prefix, quietly.
#   scripts/wine.sh PROGRAM.exe [ARGUMENT...]
# WINEPREFIX, when set, names another prefix; the first start in a prefix makes it (~15 s).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build-windows/wine}
export WINEDEBUG=${WINEDEBUG:--all}
# No window of wine's own may wait for a person (the crash dialog, the Mono and Gecko installers).
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winedbg.exe=d}
exec /usr/lib/wine/wine64 "$@"
