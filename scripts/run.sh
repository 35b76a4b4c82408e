#!/usr/bin/env bash
# Installs what is missing, builds, and opens the PELLUCID window with the given
# arguments (an SFV file, files or folders, as a file manager would pass them):
#   bash scripts/run.sh my.sfv
# Without a display the window says so; build/cli/pellucid-cli works anywhere.
# Paths in the arguments are taken from the folder it is run in.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/install-deps.sh"
# Build messages go to stderr, so the program's own output can be redirected cleanly.
bash "$root/scripts/build.sh" "$root/build" >&2
exec "$root/build/src/pellucid" "$@"
