#!/usr/bin/env bash
# Configures and builds the project into build/ (or $BUILD_DIR). Extra arguments go to cmake --build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
strict=OFF
[ "${CI:-}" = "true" ] && strict=ON
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
  -DWARNINGS_AS_ERRORS="${WARNINGS_AS_ERRORS:-$strict}" >/dev/null
cmake --build "$build" "$@"
