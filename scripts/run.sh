#!/usr/bin/env bash
# Installs what is missing, builds, and runs pellucid-cli with the given arguments:
#   bash scripts/run.sh verify my.sfv
# Paths in the arguments are taken from the folder it is run in.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/install-deps.sh"
# Build messages go to stderr, so the program's own output can be redirected cleanly.
bash "$root/scripts/build.sh" "$root/build" --target pellucid-cli >&2
exec "$root/build/cli/pellucid-cli" "$@"
