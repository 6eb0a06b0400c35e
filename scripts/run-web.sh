#!/usr/bin/env bash
# Builds the browser edition (the core compiled with emscripten, the pages of web/) and serves it on
# http://127.0.0.1:8080 with the headers it needs. PORT in the environment chooses another port.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
# emscripten's JavaScript steps find Debian's acorn there.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build build-web -j "$(nproc)"
# Scanscope's thread-less core, for pages the browser does not isolate, into the same site.
emcmake cmake -S . -B build-web-lite -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DKEYLOOM_WEB_THREADS=OFF \
    -DKEYLOOM_WEB_SITE="$PWD/build-web/site" >/dev/null
cmake --build build-web-lite -j "$(nproc)" --target keyloom_web_lite
exec node web/serve.mjs build-web/site "${PORT:-8080}"
