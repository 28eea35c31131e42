#!/bin/sh
# Installs what the web build and its browser tests need, from Debian's
# packages, when it is missing: Emscripten (with node-acorn, which its
# JavaScript optimizer loads), Node.js with npm, and Chromium for the tests,
# through the project's one installer (scripts/need-packages.sh: as root, with
# apt-get). The npm packages come from the npm registry through
# web/package-lock.json (`npm ci`); nothing here downloads a browser or a
# toolchain of its own.
set -eu
repo=$(cd "$(dirname "$0")/../.." && pwd)

# Emscripten's optimizer finds acorn through NODE_PATH (see web/scripts/env.sh).
sh "$repo/scripts/need-packages.sh" \
  "emcc /usr/share/nodejs/acorn/package.json node npm chromium cmake python3" \
  emscripten node-acorn nodejs npm chromium cmake python3 || {
  echo "install-tools: the web build's tools are missing and could not be installed here" >&2
  exit 1
}
