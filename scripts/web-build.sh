#!/usr/bin/env bash
# Builds the browser version into build-web/web (static files: page, script, wasm, packed assets):
# installs what is missing and builds its libraries once (scripts/web-deps.sh), then the program
# with emscripten's toolchain.
#   BLADESPIRE_WEB_BUILD_DIR  the build folder (default build-web)
#   BLADESPIRE_JOBS           parallel jobs (default: every core)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BLADESPIRE_WEB_BUILD_DIR:-build-web}"
JOBS="${BLADESPIRE_JOBS:-$(nproc)}"
prefix="$(scripts/web-deps.sh | tail -n 1)"
# emcc runs its JavaScript parts with node and needs Debian's node modules (see web-deps.sh).
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
if [ ! -f "$BUILD_DIR/build.ninja" ] || ! grep -qF "$prefix" "$BUILD_DIR/CMakeCache.txt"; then
  rm -rf "$BUILD_DIR"
  emcmake cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBLADESPIRE_WEB_PREFIX="$prefix" > /dev/null
fi
cmake --build "$BUILD_DIR" --parallel "$JOBS"
