#!/usr/bin/env bash
# Configures (once) and builds the project. Used by play.sh and test.sh.
#   BLADESPIRE_BUILD_DIR  the build folder (default build)
#   BLADESPIRE_JOBS       parallel jobs (default: every core)
#   BLADESPIRE_TARGET     build only this target (play.sh builds only the game)
#   BLADESPIRE_WERROR     ON or OFF: warnings are errors (CI sets ON; the default is OFF)
# Further arguments go to the first configure (-DBLADESPIRE_SANITIZE=ON and the like).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BLADESPIRE_BUILD_DIR:-build}"
JOBS="${BLADESPIRE_JOBS:-$(nproc)}"
configure=()
if [ -n "${BLADESPIRE_WERROR:-}" ]; then
  configure+=("-DBLADESPIRE_WERROR=${BLADESPIRE_WERROR}")
fi
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${configure[@]}" "$@"
elif [ ${#configure[@]} -gt 0 ]; then
  # An existing folder may have been configured without it; a second configure is cheap.
  cmake -S . -B "$BUILD_DIR" "${configure[@]}" > /dev/null
fi
target=()
if [ -n "${BLADESPIRE_TARGET:-}" ]; then
  target=(--target "$BLADESPIRE_TARGET")
fi
cmake --build "$BUILD_DIR" --parallel "$JOBS" "${target[@]}"
