#!/usr/bin/env bash
# Builds the game for the web into a static site: index.html, klondike.js, klondike.wasm,
# klondike.data (the font) and the privacy page. The SDL libraries come from the cached prefix
# of scripts/build-web-libs.sh, built first when missing.
# Usage: scripts/build-web.sh [SITE_FOLDER]   (build/site by default; KLONDIKE_JOBS sets the jobs)
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs
site="${1:-build/site}"
jobs="${KLONDIKE_JOBS:-$(nproc)}"

libs=$(scripts/build-web-libs.sh | tail -n 1)
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release "-DKLONDIKE_WEB_LIBS=$libs" \
  -DKLONDIKE_TESTS=OFF -DKLONDIKE_BENCHMARKS=OFF -DKLONDIKE_ASSERTIONS=OFF >/dev/null
cmake --build build/web -j "$jobs" --target klondike

# The new site is put together beside the old one and takes its place whole.
rm -rf "$site.new"
mkdir -p "$site.new"
cp build/web/klondike.js build/web/klondike.wasm build/web/klondike.data "$site.new/"
cp build/web/klondike.html "$site.new/index.html"
cp data/privacy.html "$site.new/"
rm -rf "$site"
mv "$site.new" "$site"
echo "The site is in $site"
