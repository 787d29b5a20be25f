#!/usr/bin/env bash
# The browser build: installs what is missing, builds the game for the web into build-web/site/
# (index.html, page.js, game.js, game.wasm, game.data and their gzip copies) and serves it on a
# loopback port it prints. `--build-only` stops after the build (the tests use that).
#
# Third-party libraries come from Debian's source packages (scripts/web_deps.sh, built once
# into build/web-deps); the project's objects stay in build-web, so a second run is incremental.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${WEB_BUILD_DIR:-$root/build-web}"
serve=1
[ "${1:-}" = "--build-only" ] && serve=0

bash "$root/scripts/setup.sh"
export WEB_DEPS="${WEB_DEPS:-$root/build/web-deps}"
export EM_CACHE="$WEB_DEPS/em-cache"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
bash "$root/scripts/web_deps.sh"

jobs="${WEB_JOBS:-$(nproc)}"
[ "$jobs" -gt 4 ] && jobs=4

# The prepared pack of meshes and pictures (content/prepared.pack) is written by a native tool, so
# the desktop build makes it first. The page's content is then a copy of content/ without the
# sources the pack replaces (.obj, .png, .jpg: the loaders read the pack alone when a source is
# absent), which leaves about a third of the first visit's download out. The copy is made
# afresh and kept only when it differs, so an unchanged content folder links nothing again.
bash "$root/scripts/build.sh" --target prepared_assets -j "$jobs" >/dev/null
content="$build/content"
rm -rf "$content.new"
mkdir -p "$content.new"
tar -C "$root/content" --exclude='*.obj' --exclude='*.png' --exclude='*.jpg' --exclude='*.jpeg' -cf - . |
  tar -C "$content.new" -xf -
if [ -d "$content" ] && diff -rq "$content" "$content.new" >/dev/null; then
  rm -rf "$content.new"
else
  rm -rf "$content"
  mv "$content.new" "$content"
fi

strict=OFF
[ "${CI:-}" = "true" ] && strict=ON
if [ ! -f "$build/build.ninja" ] || ! grep -qx "FB_WEB_CONTENT:PATH=$content" "$build/CMakeCache.txt"; then
  emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DFB_WEB_DEPS="$WEB_DEPS/prefix" -DFB_WEB_CONTENT="$content" -DWARNINGS_AS_ERRORS="${WARNINGS_AS_ERRORS:-$strict}" >/dev/null
fi
cmake --build "$build" --target game -j "$jobs"

site="$build/site"
# gzip copies for the server; the browser unpacks them as they arrive.
for f in "$site"/game.wasm "$site"/game.data "$site"/game.js; do
  if [ ! -f "$f.gz" ] || [ "$f" -nt "$f.gz" ]; then gzip -9 -k -f "$f"; fi
done
echo "web: built $site ($(du -ch "$site"/*.gz "$site"/index.html "$site"/page.js | tail -1 | cut -f1) to download)"
[ "$serve" = 1 ] || exit 0
exec python3 "$root/scripts/web_serve.py" "$site" "${WEB_PORT:-0}"
