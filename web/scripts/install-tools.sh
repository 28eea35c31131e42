#!/bin/sh
# Installs what the web build and its browser tests need, from Debian's
# packages, when it is missing: Emscripten (with node-acorn, which its
# JavaScript optimizer loads), Node.js with npm, and Chromium for the tests.
# The npm packages come from the npm registry through web/package-lock.json
# (`npm ci`); nothing here downloads a browser or a toolchain of its own.
set -eu

missing=""
need() {
  # need COMMAND-OR-FILE PACKAGE
  case $1 in
    /*) [ -e "$1" ] || missing="$missing $2" ;;
    *) command -v "$1" >/dev/null 2>&1 || missing="$missing $2" ;;
  esac
}
need emcc emscripten
need /usr/share/nodejs/acorn/package.json node-acorn
need node nodejs
need npm npm
need chromium chromium
need cmake cmake
need python3 python3

if [ -n "$missing" ]; then
  echo "installing Debian packages:$missing"
  if [ "$(id -u)" -ne 0 ]; then
    SUDO=sudo
  else
    SUDO=
  fi
  $SUDO apt-get update
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y $missing
fi

# Emscripten's optimizer finds acorn through NODE_PATH (see web/scripts/env.sh).
for tool in emcc node npm chromium; do
  command -v "$tool" >/dev/null 2>&1 || { echo "install-tools: $tool is still missing" >&2; exit 1; }
done
