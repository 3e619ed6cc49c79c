#!/usr/bin/env bash
# Builds everything and runs every test suite, then fuzzes the save loader for a minute.
# BLADESPIRE_FUZZ_SECONDS=0 skips the fuzzing (it needs clang, which scripts/deps.sh installs).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 600

FUZZ_SECONDS="${BLADESPIRE_FUZZ_SECONDS:-60}"
if [ "$FUZZ_SECONDS" -gt 0 ]; then
  if [ ! -f build-fuzz/build.ninja ]; then
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DBLADESPIRE_FUZZ=ON -DBLADESPIRE_TESTS=OFF -DBLADESPIRE_BENCH=OFF > /dev/null
  fi
  cmake --build build-fuzz --target fuzz_saveload fuzz_assets --parallel "$(nproc)"
  # The save loader and the settings and asset loaders, side by side in the same FUZZ_SECONDS.
  # New inputs go to scratch folders (the committed seeds and the shipped assets stay as they
  # are) and may grow past the loaders' 1 MiB cap.
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  mkdir "$scratch/save" "$scratch/assets"
  echo "Fuzzing the save, settings and asset loaders for ${FUZZ_SECONDS} s"
  fuzz() {
    local target="$1"
    shift
    "build-fuzz/fuzz/$target" -max_len=1048577 -max_total_time="$FUZZ_SECONDS" -print_final_stats=1 \
      "$@" > "$scratch/$target.log" 2>&1
  }
  fuzz fuzz_saveload "$scratch/save" tests/fuzz/corpus &
  save_pid=$!
  fuzz fuzz_assets "$scratch/assets" assets/data &
  assets_pid=$!
  status=0
  wait "$save_pid" || status=1
  wait "$assets_pid" || status=1
  for target in fuzz_saveload fuzz_assets; do
    echo "--- $target"
    tail -n 12 "$scratch/$target.log"
  done
  exit "$status"
fi
