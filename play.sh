#!/usr/bin/env bash
# Builds the game alone (no tests, no benchmarks) and starts it as a player gets it: the publish
# build, with the age gate on a first start and no debug overlays. Every argument goes to the game
# (see ./play.sh --help); `--build debug` or `--build qa` picks a development build instead, and
# `--screen` and `--replay`, which choose their own build, are passed on untouched. `--web` builds
# the browser version instead and serves it on a loopback port (docs/web.md).
set -euo pipefail
cd "$(dirname "$0")"
# --web: the browser version instead, built (with what it needs) and served on a loopback port.
if [ "${1:-}" = --web ]; then
  scripts/web-build.sh
  echo "Serving the browser version; open the link below (Ctrl+C stops the server)."
  exec python3 tools/web/serve.py "${BLADESPIRE_WEB_BUILD_DIR:-build-web}/web" "${BLADESPIRE_WEB_PORT:-0}"
fi
scripts/deps.sh
BLADESPIRE_TARGET=bladespire scripts/build.sh
build=(--build publish)
for arg in "$@"; do
  case "$arg" in
    --build | --build=* | --screen | --screen=* | --replay | --replay=*) build=() ;;
  esac
done
dir="${BLADESPIRE_BUILD_DIR:-build}"
case "$dir" in /*) ;; *) dir="./$dir" ;; esac
exec "$dir/bladespire" "${build[@]}" "$@"
