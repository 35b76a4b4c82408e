#!/usr/bin/env bash
# Runs a Windows program under wine64 in the project's own wine prefix, quietly.
#   scripts/wine.sh PROGRAM.exe [ARGUMENT...]
# WINEPREFIX, when set, names another prefix. The first start in a prefix makes it
# (about 15 s) and tells wine to show files whose names begin with "." as Windows
# would, not hidden.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build-windows/wine}
export WINEDEBUG=${WINEDEBUG:--all}
# No window of wine's own may wait for a person (the crash dialog, the Mono and Gecko
# installers), and no desktop menu entries are made for the prefix.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winedbg.exe,winemenubuilder.exe=d}
wine=/usr/lib/wine/wine64
ready=$WINEPREFIX/.pellucid-ready
if [[ ! -f $ready ]]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    # Programs started at once (parallel tests) make the prefix once.
    (
        flock 9
        if [[ ! -f $ready ]]; then
            "$wine" reg add 'HKCU\Software\Wine' /v ShowDotFiles /t REG_SZ /d Y /f >/dev/null 2>&1
            /usr/lib/wine/wineserver -w
            touch "$ready"
        fi
    ) 9>"$WINEPREFIX.lock"
fi
exec "$wine" "$@"
