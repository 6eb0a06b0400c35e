#!/usr/bin/env bash
# Builds everything and runs every test: the normal build with the window tests, the core again under
# AddressSanitizer and UndefinedBehaviorSanitizer with each fuzz target run briefly, and the stream
# threads under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)
fuzz_seconds=${KEYLOOM_FUZZ_SECONDS:-15}

"$root/scripts/setup.sh"

step() { printf '\n=== %s\n' "$*"; }

# Rebuilds of an unchanged tree, here or in another clone, come from the compiler cache.
if command -v ccache >/dev/null; then
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
    export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
fi

step "Formatting"
if ! git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run --Werror; then
    echo "Run clang-format -i on the files above."
    exit 1
fi

step "Build (GCC, with windows)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"

step "Pages: TypeScript check"
web/node_modules/.bin/tsc --noEmit -p build/web/generated/tsconfig.pages.json
web/node_modules/.bin/tsc --noEmit -p build/web/generated/tsconfig.tests.json
web/node_modules/.bin/tsc --noEmit -p build/web/generated/tsconfig.worker.json

step "Tests"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$jobs" --no-tests=error -LE browser
# The browser tests after the others, one at a time: their keypads plug and pull out on the emulator's
# clock, and a Chromium started beside the long hidraw tests was seen dying as it started.
ctest --test-dir build --output-on-failure --no-tests=ignore -L browser

step "Install tree and Debian package"
packaging/check-install.sh build

step "Core under AddressSanitizer and UndefinedBehaviorSanitizer, with fuzz targets (clang)"
# -O1 keeps the asserts and the stack traces and lets the fuzz targets run about four times as many inputs.
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DKEYLOOM_WITH_QT=OFF -DKEYLOOM_BENCH=OFF -DKEYLOOM_FUZZ=ON \
    -DKEYLOOM_SANITIZE=address,undefined >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs" --no-tests=error

step "Fuzz targets, ${fuzz_seconds} s each"
if [ -f build-asan/fuzzers.txt ]; then
    while IFS='|' read -r name seeds; do
        [ -n "$name" ] || continue
        corpus=$(mktemp -d)
        args=("$corpus")
        [ -n "$seeds" ] && [ -d "$seeds" ] && args+=("$seeds")
        echo "--- $name"
        log=$(mktemp)
        status=0
        "build-asan/bin/$name" -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 -print_final_stats=1 \
            "${args[@]}" >"$log" 2>&1 || status=$?
        grep -E '^stat::(number_of_executed_units|average_exec_per_sec)' "$log" || true
        [ "$status" -eq 0 ] || tail -n 40 "$log"
        rm -rf "$corpus" "$log"
        if [ "$status" -ne 0 ]; then
            echo "fuzz target $name failed"
            exit 1
        fi
    done < build-asan/fuzzers.txt
fi

step "Stream threads under ThreadSanitizer"
CC=clang CXX=clang++ cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DKEYLOOM_WITH_QT=OFF -DKEYLOOM_BENCH=OFF -DKEYLOOM_SANITIZE=thread >/dev/null
cmake --build build-tsan -j "$jobs"
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan --output-on-failure -j "$jobs" -L threads

step "All tests passed"
