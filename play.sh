#!/usr/bin/env bash
# Builds the game and opens it in a window. Extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh game
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKLONDIKE_ASSERTIONS=OFF -DKLONDIKE_TESTS=OFF -DKLONDIKE_BENCHMARKS=OFF >/dev/null
cmake --build build/release --target klondike
exec build/release/klondike "$@"
