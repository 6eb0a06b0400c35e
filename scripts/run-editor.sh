#!/usr/bin/env bash
# Builds the editor and starts it; arguments go to the editor (a .ckd file to open).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target KeyloomRKxx
exec build/bin/KeyloomRKxx "$@"
