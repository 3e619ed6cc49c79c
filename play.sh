#!/usr/bin/env bash
# Builds the game and starts it. Every argument goes to the game (see ./play.sh --help).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh
exec ./build/bladespire "$@"
