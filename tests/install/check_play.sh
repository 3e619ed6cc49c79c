#!/usr/bin/env bash
# ./play.sh starts the game a player gets: a publish build, which waits at the age gate on a fresh
# data folder, while `--build debug` goes straight to the main menu.
#
#   check_play.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/bladespire-play-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

# The build folder is already built: play.sh's build step has nothing to do. Without the warning
# switch it does not reconfigure the folder under the running suite either.
menu_opened() {
  local name=$1
  shift
  env -u BLADESPIRE_WERROR BLADESPIRE_BUILD_DIR="$build" "$source_dir/play.sh" --headless --frames 400 \
    --data-dir "$work/$name" --summary "$work/$name.json" "$@" > "$work/$name.log" 2>&1 || fail "play.sh $*: $(tail -n 5 "$work/$name.log")"
  python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["screens"]["MainMenu"])' "$work/$name.json"
}

[ "$(menu_opened player)" = 0 ] || fail "./play.sh did not stop at the age gate of a publish build"
[ "$(menu_opened debug --build debug)" = 1 ] || fail "./play.sh --build debug did not open the main menu"
echo "play.sh plays the publish build; --build debug the development one"
