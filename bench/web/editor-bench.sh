#!/bin/sh
# The editor page's figures: the whole site's size gzipped (and the editor's own part), navigation to a
# usable editor (first visit, from the browser's cache, from the site's worker) and a click to the next
# painted frame (editor-bench.mjs), on two cores (taskset) as the
# goals are set for. One browser at a time on this machine: run it under flock /tmp/keyloom-browser.lock.
#   bench/web/editor-bench.sh BUILD_DIR [RUNS] [CLICKS]
set -eu
build=$(cd "${1:?usage: editor-bench.sh BUILD_DIR [RUNS] [CLICKS]}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
site=$build/web-wasm/site
[ -f "$site/editor.html" ] || { echo "no browser edition in $site"; exit 1; }

total() {
    raw=0 packed=0
    for file in "$@"; do
        raw=$((raw + $(stat -c %s "$file")))
        packed=$((packed + $(gzip -9c "$file" | wc -c)))
    done
    printf '%7.1f KB  %6.1f KB gzipped\n' "$(awk "BEGIN { print $raw / 1024 }")" "$(awk "BEGIN { print $packed / 1024 }")"
}
cd "$site"
echo "the whole site (every file, each gzipped):                 $(total $(find . -type f))"
echo "  of it the pages and the core, without examples and manual: $(total $(find . -type f ! -path './Examples/*' ! -name '*.pdf'))"
echo "  keyloom.wasm:                                             $(total keyloom.wasm)"
echo "  keyloom.js, keyloom.worker.js:                            $(total keyloom.js keyloom.worker.js)"
echo "  editor.html, editor.js, editor.css, style.css, editor/*:  $(total editor.html editor.js editor.css style.css editor/*)"
cd "$here"
taskset -c 0,1 node editor-bench.mjs "$site" 18140 "${2:-5}" "${3:-40}"
