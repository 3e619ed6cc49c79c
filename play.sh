#!/usr/bin/env bash
# Builds the game alone (no tests, no benchmarks) and starts it as a player gets it: the publish
# build, with the age gate on a first start and no debug overlays. Every argument goes to the game
# (see ./play.sh --help); `--build debug` or `--build qa` picks a development build instead, and
# `--screen` and `--replay`, which choose their own build, are passed on untouched.
set -euo pipefail
cd "$(dirname "$0")"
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
