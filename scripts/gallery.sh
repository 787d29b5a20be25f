#!/usr/bin/env bash
# Regenerates docs/screens/: a 540 x 960 screenshot of every scene of the build list
# (docs/screens/scenes/<scene>.png) and a short play sequence of each game
# (docs/screens/play/<game>-<n>.png), played by the scripted inputs in scripts/gallery/.
# Every run draws offscreen with the game's own renderer from a fresh in-memory store and seed
# 1, so the pictures change only when the game does.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
out="$root/docs/screens"
[ -x "$build/app/fidgetbox" ] || BUILD_DIR="$build" bash "$root/scripts/build.sh" --target fidgetbox
game="$build/app/fidgetbox"

shoot() {  # shoot FILE SCENE FRAMES [INPUT]
  local file=$1 scene=$2 frames=$3 input=${4:-}
  local args=(--data :memory: --seed 1 --log-level error --size 540x960 --scene "$scene" --frames "$frames" --screenshot "$file")
  [ -n "$input" ] && args+=(--input "$input")
  "$game" "${args[@]}" >/dev/null 2>&1 || { echo "gallery: no picture of '$scene' at frame $frames" >&2; return 1; }
}

rm -rf "$out/scenes" "$out/play"
mkdir -p "$out/scenes" "$out/play"
failures=0
while IFS= read -r line; do
  case "$line" in ''|'#'*) continue ;; esac
  scene="$(echo "${line%%=*}" | sed 's/[[:space:]]*$//')"
  shoot "$out/scenes/$(echo "$scene" | tr ' ' '_').png" "$scene" 60 || failures=$((failures + 1))
done < "$root/content/build.list"

# game: first scene and the frames of its sequence.
sequences=(
  "pipe PipeCutter 40 90 150 240"
  "popcorn PC1 30 90 160 260"
  "rope ROP1 40 90 160 240"
  "rubber RC1 30 70 120 230"
  "soap SC1 40 100 150 230"
  "drawing Grass_Spiro 300 460 600 800"
  "squeeze Plumora3D 30 70 120 170"
  "toys Pop_Toys 30 70 110 180"
  "trays Tray1 30 60 110 160"
)
for entry in "${sequences[@]}"; do
  read -r name scene frames <<<"$entry"
  n=1
  for f in $frames; do
    shoot "$out/play/$name-$n.png" "${scene//_/ }" "$f" "$root/scripts/gallery/$name.input" || failures=$((failures + 1))
    n=$((n + 1))
  done
done
echo "gallery: $(ls "$out/scenes" | wc -l) scenes, $(ls "$out/play" | wc -l) play frames in $out"
[ "$failures" -eq 0 ]
