#!/bin/sh
# CI stage for the web page: installs Emscripten, node-acorn and Chromium
# from Debian when missing (web/scripts/install-tools.sh), builds the page
# and the three editions (`make web`), runs the browser tests in headless
# Chromium (`make test-web`), then prints the web build's benchmark beside
# the native one and the stop latency, which fails the stage when a stop
# takes more than 100 ms to end a search (about 1.5 ms in the engine and
# 13 ms on the page, usually). Any step that cannot run fails the
# stage: a missing browser or toolchain is a failure, not a skip.
set -eu
cd "$(dirname "$0")/../.."
JOBS=${JOBS:-2}

sh web/scripts/install-tools.sh
make web JOBS="$JOBS"
make test-web JOBS="$JOBS"
make programs JOBS="$JOBS" >/dev/null
(cd web && node scripts/web-bench.mjs --native ../build --engine ../build-web/web --runs 3)
(cd web && node scripts/stop-latency.mjs --samples 10 --max-ms 100)
