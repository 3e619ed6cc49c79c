#!/usr/bin/env bash
# Builds everything and runs every test suite, then the browser build's suite in headless Chromium,
# then the same suite under the sanitizers, then
# fuzzes the save, settings and asset loaders for a minute. One line per step, then one verdict line; the full output
# of each step goes to build/logs/.
#   BLADESPIRE_JOBS=N          parallel jobs (default: every core)
#   BLADESPIRE_SANITIZE_TESTS=0  skips the sanitizer build and its tests
#   BLADESPIRE_WEB_TESTS=0     skips the browser build and its suite (scripts/web-test.sh)
#   BLADESPIRE_FUZZ_SECONDS=0  skips the fuzzing (it needs clang, which scripts/deps.sh installs)
set -uo pipefail
cd "$(dirname "$0")"
scripts/deps.sh || exit 1

JOBS="${BLADESPIRE_JOBS:-$(nproc)}"
export BLADESPIRE_JOBS="$JOBS"
LOGS=build/logs
mkdir -p "$LOGS"
passed=0
failed=0

# Runs one step with its output in a log file; a step that fails counts as one failure and shows
# the first lines that say why.
step() {
  local name="$1" log="$2"
  shift 2
  local start=$SECONDS
  if "$@" > "$log" 2>&1; then
    printf '%-18s ok (%d s)\n' "$name" $((SECONDS - start))
    return 0
  fi
  printf '%-18s FAILED (%d s), see %s\n' "$name" $((SECONDS - start)) "$log"
  { grep -m 12 -E 'error:|^FAILED:|CMake Error|ERROR' "$log" || tail -n 12 "$log"; } | sed 's/^/    /'
  failed=$((failed + 1))
  return 1
}

# Runs a ctest suite and adds its counts to the verdict.
suite() {
  local name="$1" dir="$2" log="$3"
  local start=$SECONDS
  ctest --test-dir "$dir" --output-on-failure --parallel "$JOBS" --timeout 600 > "$log" 2>&1
  local line total bad
  line="$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)"
  if [ -z "$line" ]; then
    printf '%-18s FAILED (%d s): no test ran, see %s\n' "$name" $((SECONDS - start)) "$log"
    failed=$((failed + 1))
    return
  fi
  total="$(sed -E 's/.* out of ([0-9]+).*/\1/' <<< "$line")"
  bad="$(sed -E 's/.*, ([0-9]+) tests? failed.*/\1/' <<< "$line")"
  passed=$((passed + total - bad))
  failed=$((failed + bad))
  printf '%-18s %d passed, %d failed (%d s)\n' "$name" $((total - bad)) "$bad" $((SECONDS - start))
  if [ "$bad" -gt 0 ]; then
    sed -n '/The following tests FAILED/,$p' "$log" | tail -n +2 | grep -v '^Errors while running CTest' | sed 's/^/  /'
    echo "    full output: $log"
  fi
}

if step "build" "$LOGS/build.log" scripts/build.sh; then
  suite "tests" build "$LOGS/tests.log"
fi

# The browser build, driven in headless Chromium against the native program just built (its
# seeded autoplay's summary is the one the page's must equal). Its cases count like the others.
if [ "${BLADESPIRE_WEB_TESTS:-1}" != 0 ] && [ -x build/bladespire ]; then
  if step "browser suite" "$LOGS/web.log" scripts/web-test.sh; then
    line="$(grep -E '^[0-9]+ passed, [0-9]+ failed$' "$LOGS/web.log" | tail -n 1)"
    passed=$((passed + ${line%% *}))
  fi
fi

# The sanitizer build runs the same suite (no benchmarks) in its own folder: use of freed memory
# and undefined behaviour fail here even when the plain build's tests pass.
if [ "${BLADESPIRE_SANITIZE_TESTS:-1}" != 0 ]; then
  if BLADESPIRE_BUILD_DIR=build-asan step "sanitizer build" "$LOGS/sanitizer-build.log" \
      scripts/build.sh -DCMAKE_BUILD_TYPE=Debug -DBLADESPIRE_SANITIZE=ON -DBLADESPIRE_BENCH=OFF; then
    suite "sanitizer tests" build-asan "$LOGS/sanitizer-tests.log"
  fi
fi

# Fuzzing, a step of its own.
fuzz() {
FUZZ_SECONDS="${BLADESPIRE_FUZZ_SECONDS:-60}"
if [ "$FUZZ_SECONDS" -gt 0 ]; then
  if [ ! -f build-fuzz/build.ninja ]; then
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DBLADESPIRE_FUZZ=ON -DBLADESPIRE_TESTS=OFF -DBLADESPIRE_BENCH=OFF > /dev/null
  fi
  cmake --build build-fuzz --target fuzz_saveload fuzz_assets --parallel "$JOBS" || return 1
  # The save loader and the settings and asset loaders, side by side in the same FUZZ_SECONDS.
  # New inputs go to scratch folders (the committed seeds and the shipped assets stay as they
  # are) and may grow past the loaders' 1 MiB cap.
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  mkdir "$scratch/save" "$scratch/assets"
  echo "Fuzzing the save, settings and asset loaders for ${FUZZ_SECONDS} s"
  fuzz_target() {
    local target="$1"
    shift
    "build-fuzz/fuzz/$target" -max_len=1048577 -max_total_time="$FUZZ_SECONDS" -print_final_stats=1 \
      "$@" > "$scratch/$target.log" 2>&1
  }
  fuzz_target fuzz_saveload "$scratch/save" tests/fuzz/corpus &
  save_pid=$!
  fuzz_target fuzz_assets "$scratch/assets" assets/data &
  assets_pid=$!
  status=0
  wait "$save_pid" || status=1
  wait "$assets_pid" || status=1
  for target in fuzz_saveload fuzz_assets; do
    echo "--- $target"
    tail -n 12 "$scratch/$target.log"
  done
  return "$status"
fi
}
if [ "${BLADESPIRE_FUZZ_SECONDS:-60}" -gt 0 ]; then
  if step "fuzz" "$LOGS/fuzz.log" fuzz; then passed=$((passed + 1)); fi
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
