#!/usr/bin/env bash
# Installs what the browser build needs and prints the folder of its libraries (the prefix).
# Debian's emscripten has no ports of its own, so the libraries the game links are built here
# from Debian's own source packages, once, into a prefix outside the checkout:
#   ${XDG_CACHE_HOME:-$HOME/.cache}/bladespire/web-<key>
# The key is a hash of this script, the compiler's version and the source packages' versions, so
# a later run finds the same prefix and a changed recipe or a new package builds a fresh one.
# Only the parts the game uses are built (PNG alone in SDL_image, no codecs in libsndfile, ...).
#   BLADESPIRE_JOBS   parallel jobs (default: every core); libraries build side by side
# Everything but the last line (the prefix) goes to stderr.
set -euo pipefail
cd "$(dirname "$0")/.."
exec 3>&1 1>&2

JOBS="${BLADESPIRE_JOBS:-$(nproc)}"
SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  SUDO=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

# The Debian packages the toolchain and the browser suite need.
TOOLS=(emscripten nodejs npm chromium dpkg-dev xz-utils cmake ninja-build python3)
# The game's libraries, by their binary package: `apt-get source` fetches the source package each
# comes from, in the version apt would install.
LIBRARIES=(libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libfreetype-dev libbox2d-dev
           libsndfile1-dev libssl-dev libfmt-dev nlohmann-json3-dev liblitehtml-dev)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing=()
for pkg in "${TOOLS[@]}"; do
  # npm comes with nodejs from some sources; a node that brings its own npm needs nothing more.
  if [ "$pkg" = npm ] && command -v npm > /dev/null; then continue; fi
  if [ "$pkg" = nodejs ] && command -v node > /dev/null; then continue; fi
  installed "$pkg" || missing+=("$pkg")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  "${SUDO[@]}" apt-get update -qq
  "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# emcc runs its JavaScript parts with node and looks for Debian's node modules (acorn) there,
# which a node from elsewhere does not search by itself.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

# One question to apt for all of them: a warm run should take a moment, not a second a package.
versions="$(apt-cache policy "${LIBRARIES[@]}" | awk '/^[^ ]/ {name = $1} /Candidate:/ {print name $2}')"
key="$( { cat "$0"; emcc --version | head -n 1; echo "$versions"; } | sha256sum | cut -c1-16)"
CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/bladespire"
PREFIX="$CACHE/web-$key"
if [ -f "$PREFIX/.complete" ]; then
  echo "$PREFIX" >&3
  exit 0
fi

start=$SECONDS
echo "Building the browser libraries into $PREFIX (once; later runs reuse it)"
WORK="$CACHE/web-$key.work"
# Prefixes of older recipes are of no more use: only the newest is kept.
rm -rf "$CACHE"/web-*

mkdir -p "$WORK/src" "$WORK/logs" "$PREFIX"

# A deb-src entry for every Debian entry the machine already has: the same URIs and suites, so no
# mirror is written down anywhere but where the machine's own apt sources keep it.
SOURCES_FILE=/etc/apt/sources.list.d/bladespire-deb-src.sources
codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
if ! apt-get source --print-uris -qq libfmt-dev > /dev/null 2>&1; then
  entries="$(
    # deb822 files: each stanza of type deb whose suites are the release's, as type deb-src.
    for file in /etc/apt/sources.list.d/*.sources; do
      [ -f "$file" ] && [ "$file" != "$SOURCES_FILE" ] || continue
      awk -v codename="$codename" '
        BEGIN { RS = ""; ORS = "\n\n" }
        /(^|\n)Types:[^\n]*deb/ && $0 ~ "(^|\n)Suites:[^\n]*" codename {
          sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$file"
    done
    # One-line lists: each "deb URI SUITE COMPONENTS" line of the release, as deb-src.
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$file" ] || continue
      awk -v codename="$codename" '$1 == "deb" && $0 ~ codename {
        opts = ""; i = 2
        if ($2 ~ /^\[/) { while ($i !~ /\]$/) { opts = opts " " $i; i++ }; opts = opts " " $i; i++ }
        comps = ""; for (j = i + 2; j <= NF; j++) comps = comps " " $j
        printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:%s\n\n", $i, $(i + 1), comps }' "$file"
    done
  )"
  printf '%s\n' "$entries" | "${SUDO[@]}" tee "$SOURCES_FILE" > /dev/null
  "${SUDO[@]}" apt-get update -qq
fi

cd "$WORK/src"
for pkg in "${LIBRARIES[@]}"; do
  # litehtml: its Debian package builds against the system's gumbo; the orig tarball carries its
  # own, which is the one a browser build can link
  if [ "$pkg" = liblitehtml-dev ]; then
    # (the rest of that source package may be gone from the archive: the orig tarball is enough)
    apt-get source -qq --download-only "$pkg" > "$WORK/logs/source-$pkg.log" 2>&1 || true
    mkdir -p litehtml
    tar -xf litehtml_*.orig.tar.* -C litehtml --strip-components=1
  else
    apt-get source -qq "$pkg" > "$WORK/logs/source-$pkg.log" 2>&1
  fi
done
cd "$WORK"
srcdir() { find "$WORK/src" -maxdepth 1 -type d -name "$1" | head -n 1; }

export PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig:$PREFIX/share/pkgconfig"
export PKG_CONFIG_PATH=""
CFLAGS_WEB="-O2"
# One CMake library: configured with the emscripten toolchain, built and installed into the prefix.
cmake_lib() {
  local name="$1" dir="$2"
  shift 2
  emcmake cmake -S "$dir" -B "$WORK/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DCMAKE_C_FLAGS="$CFLAGS_WEB" -DCMAKE_CXX_FLAGS="$CFLAGS_WEB" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POLICY_DEFAULT_CMP0077=NEW "$@"
  cmake --build "$WORK/build/$name"  --parallel 1
  cmake --install "$WORK/build/$name"
}

build_sdl2() {
  cmake_lib sdl2 "$(srcdir 'libsdl2-2*')" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
}
build_freetype() {
  cmake_lib freetype "$(srcdir 'freetype-*')" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
build_sdl2_image() {
  local formats=()
  for format in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do
    formats+=("-DSDL2IMAGE_$format=OFF")
  done
  cmake_lib sdl2_image "$(srcdir 'libsdl2-image-*')" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_BACKEND_STB=ON "${formats[@]}"
}
build_sdl2_ttf() {
  cmake_lib sdl2_ttf "$(srcdir 'libsdl2-ttf-*')" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_HARFBUZZ=OFF
}
build_box2d() {
  cmake_lib box2d "$(srcdir 'box2d-*')" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF
}
build_sndfile() {
  cmake_lib sndfile "$(srcdir 'libsndfile-*')" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF \
    -DBUILD_TESTING=OFF -DENABLE_EXTERNAL_LIBS=OFF -DENABLE_MPEG=OFF -DENABLE_CPACK=OFF \
    -DBUILD_REGTEST=OFF -DINSTALL_MANPAGES=OFF
}
build_fmt() {
  cmake_lib fmt "$(srcdir 'fmtlib-*')" -DFMT_TEST=OFF -DFMT_DOC=OFF
}
build_json() {
  cmake_lib json "$(srcdir 'nlohmann-json3-*')" -DJSON_BuildTests=OFF
}
build_litehtml() {
  cmake_lib litehtml "$WORK/src/litehtml" -DLITEHTML_BUILD_TESTING=OFF -DBUILD_TESTING=OFF
}
build_openssl() {
  # libcrypto alone (the game hashes and encodes; the browser speaks TLS itself), without assembly,
  # threads or the parts that reach for sockets and loadable modules.
  local dir
  dir="$(srcdir 'openssl-*')"
  cd "$dir"
  emconfigure ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine no-tests \
    no-sock no-ui-console no-afalgeng --prefix="$PREFIX" --libdir=lib \
    CFLAGS="$CFLAGS_WEB"
  # emconfigure's compiler already names emcc: a cross prefix would be put before it once more.
  sed -i 's|^CROSS_COMPILE=.*|CROSS_COMPILE=|' Makefile
  emmake make -j1 build_generated
  emmake make -j1 libcrypto.a
  mkdir -p "$PREFIX/lib" "$PREFIX/include"
  cp libcrypto.a "$PREFIX/lib/"
  cp -r include/openssl "$PREFIX/include/"
  # The CMake module finds libcrypto alone when no libssl is asked for.
  cp libcrypto.a "$PREFIX/lib/libssl.a"
}

# Runs the named builds side by side, at most JOBS at a time; each logs to its own file.
run_builds() {
  local pids=() names=() name status=0
  for name in "$@"; do
    while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n || true; done
    ( set -e; "build_$name" ) > "$WORK/logs/$name.log" 2>&1 &
    pids+=($!)
    names+=("$name")
  done
  for i in "${!pids[@]}"; do
    if ! wait "${pids[$i]}"; then
      echo "Building ${names[$i]} failed; the last lines of $WORK/logs/${names[$i]}.log:"
      tail -n 20 "$WORK/logs/${names[$i]}.log"
      status=1
    fi
  done
  return "$status"
}

# The slow ones first: SDL2's configure runs emcc once per check.
run_builds sdl2 openssl freetype box2d sndfile fmt json litehtml
run_builds sdl2_image sdl2_ttf
rm -rf "$WORK"
touch "$PREFIX/.complete"
echo "Browser libraries built in $((SECONDS - start)) s on $JOBS jobs"
echo "$PREFIX" >&3
