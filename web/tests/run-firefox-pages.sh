#!/usr/bin/env bash
# One case of Keyferry's or Scanscope's page in Firefox ESR (firefox-pages.mjs), with a home of the
# run's own, so that the run writes nothing outside the clone and the temp folder.
#   run-firefox-pages.sh SITE PORT CASE [FILE]
# Exits 77 (skipped) when Firefox ESR or the browser edition is missing.
set -uo pipefail
site=$1 port=$2 case=$3 file=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
firefox=${KEYLOOM_FIREFOX:-/usr/lib/firefox-esr/firefox-esr}

if [ ! -x "$firefox" ] || [ ! -f "$site/sw.js" ]; then
    echo "SKIPPED: needs Firefox ESR ($firefox) and the browser edition built with emscripten ($site)"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work" XDG_CONFIG_HOME="$work/.config" XDG_CACHE_HOME="$work/.cache" TMPDIR="$work"
# timeout ends the whole process group: Firefox and its content processes too.
timeout -k 10 240 node "$here/firefox-pages.mjs" "$site" "$port" "$case" "$file" > "$work/result.json" 2> "$work/driver.log"
status=$?
cat "$work/result.json"
if [ $status -ne 0 ]; then
    tail -n 30 "$work/driver.log"
    echo "the page's run in Firefox failed (status $status)"
    exit 1
fi
