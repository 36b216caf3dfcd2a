#!/usr/bin/env bash
# Builds the game and starts it; arguments go to the game (-windowed, -geometry 1024x768, a saved game).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SUMLET_BUILD_DIR:-$root/build}
"$root/scripts/build.sh"
exec "$build/sumlet" "$@"
