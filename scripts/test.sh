#!/usr/bin/env bash
# Installs what is missing, builds everything (benchmarks included), and runs the whole test suite;
# then the browser build's test in chromium whenever emscripten, chromium and node are there (after
# setup they are).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
(cd "${BUILD_DIR:-$root/build}" && ctest --output-on-failure -j "$(nproc)" --timeout 600)
if command -v emcc >/dev/null && command -v chromium >/dev/null && command -v node >/dev/null && command -v npm >/dev/null; then
  bash "$root/scripts/web_test.sh"
else
  echo "test: no emscripten, chromium or node here; the browser test is skipped"
fi
