#!/usr/bin/env bash
# Configures (once) and builds the project into build/. Used by play.sh and test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BLADESPIRE_BUILD_DIR:-build}"
JOBS="${BLADESPIRE_JOBS:-$(nproc)}"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
fi
cmake --build "$BUILD_DIR" --parallel "$JOBS"
