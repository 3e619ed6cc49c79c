#!/usr/bin/env bash
# The browser suite: builds the browser version (scripts/web-build.sh), installs puppeteer-core
# from npm beside the suite when it is missing, and drives the build in headless Chromium
# (tests/web/suite.mjs) against the native program, which must be built already.
#   BLADESPIRE_BUILD_DIR      the native build (default build)
#   BLADESPIRE_WEB_BUILD_DIR  the browser build (default build-web)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web-build.sh
suite=tests/web
wanted="$(node -p 'require("./tests/web/package.json").dependencies["puppeteer-core"]')"
have="$(node -p 'try { require("./tests/web/node_modules/puppeteer-core/package.json").version } catch (e) { "" }')"
if [ "$have" != "$wanted" ]; then
  # Chromium is Debian's (scripts/web-deps.sh): the package's own browser download is skipped.
  (cd "$suite" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-package-lock --no-audit --no-fund --silent)
fi
native="${BLADESPIRE_BUILD_DIR:-build}/bladespire"
out="${BLADESPIRE_WEB_BUILD_DIR:-build-web}/suite"
mkdir -p "$out"
node "$suite/suite.mjs" "${BLADESPIRE_WEB_BUILD_DIR:-build-web}/web" "$native" "$out"
