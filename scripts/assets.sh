#!/usr/bin/env bash
# Regenerates every generated asset in content/: the interface pictures, the sounds, each game's
# meshes, pictures and sounds, and (with a display, or under xvfb-run when it is installed) the
# main menu's tile pictures. Every generator writes the same bytes on every run, so `git status`
# afterwards shows only what a changed recipe changed. docs/assets.md lists the generators.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"

BUILD_DIR="$build" bash "$root/scripts/build.sh" --target asset_gen sound_gen rope_assets soap_assets menu_pictures

for generator in "$root"/games/*/tools/*.py; do
  echo "== ${generator#"$root"/}"
  python3 "$generator" >/dev/null
done
for tool in tools/asset_gen tools/sound_gen games/rope/rope_assets games/soap/soap_assets; do
  echo "== $tool"
  "$build/$tool" >/dev/null
done

echo "== tools/menu_pictures"
if [ -n "${DISPLAY:-}" ]; then
  SDL_AUDIODRIVER=dummy "$build/tools/menu_pictures" >/dev/null
elif command -v xvfb-run >/dev/null; then
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" "$build/tools/menu_pictures" >/dev/null
else
  echo "no display and no xvfb-run: the menu pictures are left as committed" >&2
fi
