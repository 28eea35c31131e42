# shellcheck shell=sh
# Sourced by the web build's scripts: Debian's Emscripten runs its
# JavaScript optimizer under Node.js, which finds Debian's acorn in its
# module folder only when NODE_PATH names it. Emscripten keeps its cache
# in the build folder, so the build never writes outside the work tree.
NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export NODE_PATH
