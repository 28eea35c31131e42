#!/bin/sh
# `make web`: builds the three editions with Emscripten and the page with
# Vite into web/dist, the one folder that `make serve` serves.
#   BUILD_DIR  the Emscripten build folder (default build-web)
#   JOBS       parallel compile jobs
set -eu
web=$(cd "$(dirname "$0")/.." && pwd)
repo=$(dirname "$web")
build=${BUILD_DIR:-build-web}
case $build in /*) ;; *) build="$repo/$build" ;; esac

sh "$web/scripts/install-tools.sh"
# shellcheck source=web/scripts/env.sh
. "$web/scripts/env.sh"

emcmake cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUOR_TESTS=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-4}"

cd "$web"
# The npm packages exactly as web/package-lock.json pins them. (-nt is
# not in POSIX, but dash, Debian's sh, and bash both have it.)
# shellcheck disable=SC3013
if [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund
fi
npx vite build
for edition in 1 2 3; do
  cp "$build/web/quor_web$edition.js" "$build/web/quor_web$edition.wasm" \
    "$build/web/quor_web$edition.worker.js" dist/engine/
done

# The licences of the libraries the page ships (chessground: GPL-3.0-or-later,
# chess.js: BSD-2-Clause), beside it.
mkdir -p dist/licenses
cp node_modules/chessground/LICENSE dist/licenses/chessground.txt
cp node_modules/chess.js/LICENSE dist/licenses/chess.js.txt

# The files the offline worker stores: everything in dist but itself, and
# the engine's worker at the address of each edition (the worker reads its
# edition from its address, and offline is answered with that same copy).
(cd dist && find . -type f ! -name offline-worker.js ! -name precache.json | sed 's|^\./||' | sort) |
  node -e 'const l=require("fs").readFileSync(0,"utf8").split("\n").filter(Boolean);
    const w=[1,2,3].map((e)=>"engine/engine-worker.js?edition="+e);
    console.log(JSON.stringify(["./",...l,...w],null,1))' \
    >dist/precache.json
echo "web build ready in $web/dist"
