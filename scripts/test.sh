#!/usr/bin/env bash
# Installs what is missing, builds everything (benchmarks included), and runs the whole test suite;
# then the browser build's test in chromium whenever emscripten, chromium and node are there (after
# setup they are).
#
#   --sanitize  builds only the test programs and the game, with address, undefined-behaviour and
#               leak checks, into build-asan/ (or $BUILD_DIR), and runs the whole suite there; any
#               report fails its test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
if [ "${1:-}" = "--sanitize" ]; then
  build="${BUILD_DIR:-$root/build-asan}"
  strict=OFF
  [ "${CI:-}" = "true" ] && strict=ON
  # Also set while building: test discovery runs each test program once.
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0:strict_string_checks=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$root/tests/sanitizer/leaks.supp:print_suppressions=0"
  # Line tables are enough for readable reports and cost far less to build than full debug info.
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DFB_SANITIZE=ON -DFB_BENCHMARKS=OFF -DWARNINGS_AS_ERRORS="${WARNINGS_AS_ERRORS:-$strict}" >/dev/null
  cmake --build "$build"
  cd "$build"
  # The window test counts frames a real window draws in a second of real time; under the
  # sanitizers' slowdown that count says nothing about the game, so the normal suite alone runs it.
  ctest --output-on-failure -j "$(nproc)" --timeout 900 -E '^Window\.'
  exit
fi
bash "$root/scripts/build.sh"
(cd "${BUILD_DIR:-$root/build}" && ctest --output-on-failure -j "$(nproc)" --timeout 600)
if command -v emcc >/dev/null && command -v chromium >/dev/null && command -v node >/dev/null && command -v npm >/dev/null; then
  bash "$root/scripts/web_test.sh"
else
  echo "test: no emscripten, chromium or node here; the browser test is skipped"
fi
