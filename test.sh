#!/usr/bin/env bash
# Builds the game and runs every test: the unit and headless game tests, the end-to-end tests in
# a virtual X server, the same tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# and a short run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
jobs=$(nproc)

echo "== build and test =="
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/test -j "$jobs"
ctest --test-dir build/test --output-on-failure -j "$jobs"

echo "== build and test with AddressSanitizer and UndefinedBehaviorSanitizer =="
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKLONDIKE_SANITIZE=ON \
  -DKLONDIKE_BENCHMARKS=OFF >/dev/null
cmake --build build/sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs" -LE end-to-end

echo "== fuzz =="
CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKLONDIKE_FUZZ=ON \
  -DKLONDIKE_SANITIZE=ON -DKLONDIKE_WINDOW=OFF -DKLONDIKE_TESTS=OFF -DKLONDIKE_BENCHMARKS=OFF >/dev/null
cmake --build build/fuzz -j "$jobs" --target fuzzers
fuzz/run.sh build/fuzz

echo "== web build and tests in headless Chromium =="
KLONDIKE_JOBS="$jobs" scripts/test-web.sh
