#!/usr/bin/env bash
# The browser test: builds the web game (scripts/web.sh --build-only), installs the test's npm
# package (puppeteer-core, pinned by tests/web/package-lock.json; it downloads no browser) and
# plays the page in Debian's chromium. Screenshots go to build-web/browser-test/.
# `--bench` also measures the page's frame cost (docs/benchmarks.md).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${WEB_BUILD_DIR:-$root/build-web}"
WEB_BUILD_DIR="$build" bash "$root/scripts/web.sh" --build-only
cd "$root/tests/web"
if [ ! -d node_modules/puppeteer-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
fi
node browser_test.mjs "$build/site" "$build/browser-test" "$@"
