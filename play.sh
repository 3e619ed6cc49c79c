#!/usr/bin/env bash
# Builds the game alone (no tests, no benchmarks) and starts it. Every argument goes to the game
# (see ./play.sh --help).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
BLADESPIRE_TARGET=bladespire scripts/build.sh
exec ./build/bladespire "$@"
