#!/usr/bin/env bash
# Runs every fuzz target of a build folder for a short, fixed number of inputs, seeded with the
# repository's own test data of the player record and of the game's own file. Usage:
# fuzz/run.sh BUILD_DIR
# Each target writes the inputs it finds into a fresh temporary folder; the test data folders are
# only read. Exits non-zero if any target fails (keeping its crash input) or none is found.
# FUZZ_RUNS overrides the number of inputs per target.
set -euo pipefail

if [[ $# -ne 1 ]]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
build_dir="$(cd "$1" && pwd)"
seed_dir="$(cd "$(dirname "$0")/../tests/data/save" && pwd)"
game_seed_dir="$(cd "$(dirname "$0")/../tests/data/game" && pwd)"
runs=${FUZZ_RUNS:-20000}

targets=()
while IFS= read -r -d '' target; do
  targets+=("$target")
done < <(find "$build_dir" -type f -name '*_fuzzer' -perm -u+x -print0 | sort -z)
if [[ ${#targets[@]} -eq 0 ]]; then
  echo "no fuzz targets in $build_dir" >&2
  exit 1
fi

work_dir=$(mktemp -d)

failed=0
for target in "${targets[@]}"; do
  name=$(basename "$target")
  corpus="$work_dir/$name-corpus"
  mkdir -p "$corpus"
  echo "== $name: $runs inputs"
  if ! (cd "$work_dir" && "$target" -runs="$runs" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
      "$corpus" "$seed_dir" "$game_seed_dir" >"$work_dir/$name.log" 2>&1); then
    echo "$name failed; its last output:" >&2
    tail -n 40 "$work_dir/$name.log" >&2
    failed=1
  else
    tail -n 1 "$work_dir/$name.log"
  fi
done
if [[ $failed -ne 0 ]]; then
  echo "the failing inputs are kept in $work_dir" >&2
  exit 1
fi
rm -rf "$work_dir"
