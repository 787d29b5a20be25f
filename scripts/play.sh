#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in a portrait window.
# Arguments are passed to the game (try --help).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" --target fidgetbox
exec "${BUILD_DIR:-$root/build}/app/fidgetbox" --content "$root/content" "$@"
