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
  cmake --build build-fuzz --target fuzz_saveload --parallel "$(nproc)"
  # New inputs go to a scratch folder; the committed seeds stay as they are.
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  echo "Fuzzing the save loader for ${FUZZ_SECONDS} s"
  build-fuzz/fuzz/fuzz_saveload -max_total_time="$FUZZ_SECONDS" -print_final_stats=1 \
    "$scratch" tests/fuzz/corpus 2>&1 | tail -n 12
  exit "${PIPESTATUS[0]}"
fi
