#!/bin/sh
# The browser edition's figures: the sizes it sends (raw and gzipped), the time from navigation to a
# usable Keyferry page, and the 48-key standard download, a PRG/TMode download and the 64000-byte
# firmware upgrade made in headless Chromium against keypad-emulator: wall time over the pauses the
# procedure asked for, and how much of the excess the browser's timers add (time asleep beyond the
# pauses). Runs the browser tests' driver, so it needs root as they do (or user namespaces).
#
#   bench/web/page-bench.sh BUILD_DIR [RUNS] [BUSY]   (defaults: 1 run of each, no busy processes)
set -eu
build=$(cd "${1:?usage: page-bench.sh BUILD_DIR [RUNS] [BUSY]}" && pwd)
runs=${2:-1}
busy=${3:-0}
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
site=$build/web-wasm/site
examples=$source/resources/Examples/Macro_Files
. "$here/../load.sh"

size() {
    raw=0 packed=0
    for file in "$@"; do
        raw=$((raw + $(stat -c %s "$site/$file")))
        packed=$((packed + $(gzip -9c "$site/$file" | wc -c)))
    done
    printf '%-44s %7.1f KB  %6.1f KB gzipped\n' "$*" "$(awk "BEGIN { print $raw / 1024 }")" \
        "$(awk "BEGIN { print $packed / 1024 }")"
}
size keyloom.wasm
size keyloom.js keyloom.worker.js
size keyloom-lite.wasm keyloom-lite.js
size keyferry.html keyferry.js webhid.js page.js style.css
size scanscope.html scanscope.js page.js style.css

keep_busy "$busy"

export KEYLOOM_CLI="$build/bin/keyloom" KEYLOOM_EMULATOR="$build/bin/keypad-emulator" \
    KEYLOOM_TEST_POLICY="$build/bin/keyloom-test-policy"
# name | kind | case | file
while IFS='|' read -r name kind case file; do
    run=1
    while [ "$run" -le "$runs" ]; do
        "$source/web/tests/run-case.sh" "$site" 18095 "$kind" "$case" "$file" >"$work/out.txt" 2>&1 || true
        node -e '
            const text = require("fs").readFileSync(process.argv[1], "utf8");
            const line = text.split("\n").find((l) => l.startsWith("{"));
            const r = line ? JSON.parse(line) : { error: text.slice(-400) };
            const t = r.timing;
            if (r.error || !t) { console.log(`${process.argv[2]}: FAILED ${r.error ?? ""}`); process.exit(0); }
            const retries = (r.progress.match(/retry wait/g) || []).length;
            console.log(`${process.argv[2]}: ready ${r.readyMs} ms; ${(t.wallMs / 1000).toFixed(2)} s for ` +
                `${(t.pausesMs / 1000).toFixed(2)} s of pauses, ratio ${(t.wallMs / t.pausesMs).toFixed(3)}; ` +
                `timers ${(t.asleepMs - t.pausesMs).toFixed(1)} ms over the pauses, the rest ` +
                `${(t.wallMs - t.asleepMs).toFixed(0)} ms; ${retries} retry waits; ` +
                (text.includes("as the native download does") ? "stored the native bytes" : "STORED OTHER BYTES"));
        ' "$work/out.txt" "$name"
        run=$((run + 1))
    done
done <<EOF
48-key standard download|rk48|standard|$examples/DefaultRK48.ckd
48-key PRG/TMode download|prg|prg|$examples/DefaultRK48.ckd
64000-byte firmware upgrade|bootloader|firmware|$build/web/firmware64000.upg
EOF
echo "load: $(cut -d' ' -f1-3 /proc/loadavg), beside $busy busy processes"
