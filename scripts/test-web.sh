#!/usr/bin/env bash
# Builds the web site and runs its tests in Debian's headless Chromium with a phone's viewport.
# The SDL libraries come from the cached prefix (built first when missing); screenshots of the
# phone view go to build/web-screenshots.
# Usage: scripts/test-web.sh   (KLONDIKE_JOBS sets the parallel jobs, nproc by default)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh web

scripts/build-web.sh build/site
# playwright-core drives the browser Debian installed; it downloads none of its own.
(cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
KLONDIKE_SITE="$PWD/build/site" KLONDIKE_SCREENSHOTS="$PWD/build/web-screenshots" \
  node --test web/tests/
