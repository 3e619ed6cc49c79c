#!/usr/bin/env bash
# Checks what `cmake --install` and `cpack -G DEB` make of a build tree, the way a packager and a
# player's desktop see it. One check per call, so CTest reports them apart:
#
#   check_install.sh BUILD_DIR tree|desktop-entry|metainfo|deb
#
# A check whose tool is missing exits 77, which CTest counts as skipped, and says which package
# brings it (scripts/deps.sh installs them all).
set -euo pipefail

build=$(cd "$1" && pwd)
check=$2
app_id=org.bladespire.Bladespire
work=$(mktemp -d "${TMPDIR:-/tmp}/bladespire-install-XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() { echo "FAILED: $*" >&2; exit 1; }
need() {
  command -v "$1" >/dev/null 2>&1 && return 0
  echo "SKIPPED: $1 is not installed (Debian package $2; scripts/deps.sh installs it)"
  exit 77
}
install_tree() {
  cmake --install "$build" --prefix "$work/usr" >/dev/null || fail "cmake --install"
}
# Runs the installed game headless from a folder that is neither the build nor the install tree.
run_from_elsewhere() {
  local program=$1
  mkdir -p "$work/elsewhere"
  (cd "$work/elsewhere" && "$program" --headless --autoplay --seed 7 --frames 600 \
      --data-dir "$work/data" --summary "$work/elsewhere/summary.json") || fail "$program did not run"
  grep -q '"frames": 600' "$work/elsewhere/summary.json" || fail "no summary of 600 frames"
}

case "$check" in
  tree)
    install_tree
    for f in bin/bladespire share/bladespire/assets/settings.json share/bladespire/assets/data/sprites.json \
             share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml share/man/man6/bladespire.6; do
      [ -f "$work/usr/$f" ] || fail "$f is not installed"
    done
    for size in 16 22 24 32 48 64 128 256 512; do
      [ -f "$work/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png" ] || fail "no ${size}x${size} icon"
    done
    run_from_elsewhere "$work/usr/bin/bladespire"
    # The installed copy reads its own assets, not the source tree's: break one and it must notice.
    rm "$work/usr/share/bladespire/assets/data/sprites.json"
    if (cd "$work/elsewhere" && "$work/usr/bin/bladespire" --headless --frames 5 --data-dir "$work/data") \
        >"$work/broken.log" 2>&1; then
      fail "the installed program ran without its installed sprites.json (it reads another copy)"
    fi
    grep -q "$work/usr/share/bladespire/assets" "$work/broken.log" || fail "the error does not name the installed assets: $(cat "$work/broken.log")"
    # The man page and --help list the same options.
    for option in $("$build/bladespire" --help | grep -o -- '--[a-z-]*' | sort -u); do
      grep -q -- "${option//-/\\\\-}" "$work/usr/share/man/man6/bladespire.6" || fail "the man page lacks $option"
    done
    ;;
  desktop-entry)
    need desktop-file-validate desktop-file-utils
    install_tree
    desktop-file-validate "$work/usr/share/applications/$app_id.desktop" || fail "desktop-file-validate"
    ;;
  metainfo)
    need appstreamcli appstream
    install_tree
    appstreamcli validate --no-net "$work/usr/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
    ;;
  deb)
    need dpkg-deb dpkg
    need dpkg-shlibdeps dpkg-dev
    need file file
    (cd "$work" && cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1) \
      || fail "cpack -G DEB: $(tail -20 "$work/cpack.log")"
    deb=$(ls "$work"/package/bladespire_*.deb)
    # Read whole before searching: grep -q leaving early would break the pipe under pipefail.
    depends=$(dpkg-deb --field "$deb" Depends)
    contents=$(dpkg-deb --contents "$deb")
    grep -q libsdl2 <<<"$depends" || fail "the package does not depend on SDL: $depends"
    grep -q "./usr/bin/bladespire$" <<<"$contents" || fail "the package holds no program"
    grep -q "./usr/share/applications/$app_id.desktop$" <<<"$contents" || fail "the package holds no desktop entry"
    dpkg-deb -x "$deb" "$work/root"
    run_from_elsewhere "$work/root/usr/bin/bladespire"
    ;;
  *)
    fail "unknown check '$check'"
    ;;
esac
echo "ok: $check"
