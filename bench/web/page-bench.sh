#!/bin/sh
# The browser edition's figures: the sizes it sends (raw and gzipped), the time from navigation to a
# usable Keyferry page, and the 48-key standard download, a PRG/TMode download and the 64000-byte
# firmware upgrade made in headless Chromium against keypad-emulator: wall time over the pauses the
# procedure asked for, how much of the excess is the browser's own time for the report calls (from the
# call to its answer), what is left for our own path, and the shortest wait between a report's answer
# and the next report (never under the keypad's 10 ms). Runs the browser tests' driver, so it needs root as they do (or user namespaces).
#
#   bench/web/page-bench.sh BUILD_DIR [RUNS] [BUSY] [CASES]
# Defaults: 1 run of each, no busy processes, every case (standard, prg, firmware; CASES names some,
# comma-separated). One browser at a time on this machine: run it under flock /tmp/keyloom-browser.lock.
set -eu
build=$(cd "${1:?usage: page-bench.sh BUILD_DIR [RUNS] [BUSY] [CASES]}" && pwd)
runs=${2:-1}
busy=${3:-0}
cases=${4:-standard,prg,firmware}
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
size keyferry.html keyferry.js style.css
size scanscope.html scanscope.js style.css

keep_busy "$busy"

export KEYLOOM_CLI="$build/bin/keyloom" KEYLOOM_EMULATOR="$build/bin/keypad-emulator" \
    KEYLOOM_TEST_POLICY="$build/bin/keyloom-test-policy"
# name | kind | case | file
while IFS='|' read -r name kind case file; do
    echo ",$cases," | grep -q ",$case," || continue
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
            // Per report call: what the core waited, and of that what the browser took (from the call to
            // its answer, as the page sees it; counted over the whole run, the download most of it).
            // The browser: from each call to its answer, as the page sees it (counted over the whole run).
            const browserMs = r.hid && r.hid.calls ? r.hid.ms / r.hid.calls : 0;
            const ours = t.wallMs - t.pausesMs - browserMs * t.calls;
            console.log(`${process.argv[2]}: ready ${r.readyMs} ms; ${(t.wallMs / 1000).toFixed(2)} s for ` +
                `${(t.pausesMs / 1000).toFixed(2)} s of pauses, ratio ${(t.wallMs / t.pausesMs).toFixed(3)}; ` +
                `${t.calls} report calls, the browser ${browserMs.toFixed(3)} ms each ` +
                `(${(browserMs * t.calls).toFixed(0)} ms), the rest ${ours.toFixed(0)} ms; ` +
                `shortest gap after an answer ${r.shortestGap?.toFixed(3) ?? "-"} ms; ${retries} retry waits; ` +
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
