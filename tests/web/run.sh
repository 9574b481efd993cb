#!/usr/bin/env bash
# The page's tests: builds the page, then runs it in the system's Chromium, headless, against the
# native program's headless runs of the same keys.
# Usage: tests/web/run.sh NATIVE_BUILD_DIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
native_build="$(cd "$1" && pwd)"
source "$here/tools/packages.sh"
"$here/tools/ensure-packages" "${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}"
command -v npm >/dev/null || "$here/tools/ensure-packages" npm
DOODLUX_NATIVE_BUILD="$native_build" "$here/web" --build
export NODE_PATH=/usr/share/nodejs
ctest --test-dir "$here/build-web" --output-on-failure --no-tests=error
(cd "$here/tests/web" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
DOODLUX_SITE="$here/build-web/site" DOODLUX_NATIVE="$native_build/app/doodlux" \
  DOODLUX_OUT="$here/build-web/test-pictures" node --test "$here/tests/web/browser_test.mjs"
