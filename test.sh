#!/usr/bin/env bash
# Builds the game and runs every test: the unit and headless game tests, the end-to-end tests in
# a virtual X server, the same tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# a short run of each fuzz target, and the web build's tests in headless Chromium.
# The web site is built in the background from the start: its libraries' build is mostly one
# configure step after another, which leaves the other cores to the native builds, and the game's
# web build then runs at the lowest priority, on what the native builds and tests leave idle.
# Its output is shown when its tests begin.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
scripts/install-deps.sh web
jobs=$(nproc)
# Each stage's heading tells the seconds since the start, so that a slow machine's log shows
# which stage took the time.
stage() { echo "== $1 (at ${SECONDS} s) =="; }

mkdir -p build
web_log=build/web-build.log
# In a process group of its own (job control on while it starts), so that an early exit stops the
# whole of it; in the same session, since the kernel shares the processor out between sessions
# first, whatever their priorities.
set -m
KLONDIKE_JOBS="$jobs" bash -c 'scripts/build-web-libs.sh && nice -n 19 scripts/build-web.sh build/site' \
  >"$web_log" 2>&1 &
web_build=$!
set +m
trap 'kill -- -"$web_build" 2>/dev/null || true' EXIT

# The test builds carry line tables only (-g1): enough for a sanitizer's or a debugger's backtrace
# to name files and lines, and a fifth less work for the compiler and linker than full debug
# information.
optimised_with_lines=-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1"
stage "build and test"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$optimised_with_lines" >/dev/null
cmake --build build/test -j "$jobs"
ctest --test-dir build/test --output-on-failure -j "$jobs"

stage "build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DKLONDIKE_SANITIZE=ON \
  -DKLONDIKE_BENCHMARKS=OFF >/dev/null
cmake --build build/sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs" -LE end-to-end

stage "fuzz"
CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$optimised_with_lines" -DKLONDIKE_FUZZ=ON \
  -DKLONDIKE_SANITIZE=ON -DKLONDIKE_WINDOW=OFF -DKLONDIKE_TESTS=OFF -DKLONDIKE_BENCHMARKS=OFF >/dev/null
cmake --build build/fuzz -j "$jobs" --target fuzzers
fuzz/run.sh build/fuzz

stage "web build and tests in headless Chromium"
web_status=0
wait "$web_build" || web_status=$?
trap - EXIT
cat "$web_log"
if [[ $web_status -ne 0 ]]; then
  echo "the web build failed" >&2
  exit "$web_status"
fi
# Its build of the site finds everything made.
KLONDIKE_JOBS="$jobs" scripts/test-web.sh
echo "== all passed (in ${SECONDS} s) =="
