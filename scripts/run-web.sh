#!/usr/bin/env bash
# Builds the browser edition (the core compiled with emscripten, the pages of web/, the site's service
# worker) into build-web/site and serves it on http://127.0.0.1:8080 with the headers it needs. PORT in
# the environment chooses another port. Needs none of the desktop's toolchain (Qt, hidapi): setup.sh
# web installs emscripten, node, rsvg-convert and the pages' npm packages.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh web
# emscripten's JavaScript steps find Debian's acorn there.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build build-web -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
exec node web/serve.mjs build-web/site "${PORT:-8080}"
