#!/usr/bin/env bash
# One case of a page in Firefox ESR (firefox-pages.mjs), with a home of the run's own, so that the run
# writes nothing outside the clone and the temp folder. The editor's cases compare what the page saved
# with what the native programs make: the editing table's files with keyloom-editor-steps', the
# flash-drive way's .bin with keyloom bin's.
#   run-firefox-pages.sh SITE PORT CASE [FILE]
# KEYLOOM_CLI, KEYLOOM_EDITOR_STEPS: the native programs, for the editor's cases. Exits 77 (skipped)
# when Firefox ESR or the browser edition is missing.
set -uo pipefail
site=$1 port=$2 case=$3 file=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
firefox=${KEYLOOM_FIREFOX:-/usr/lib/firefox-esr/firefox-esr}

if [ ! -x "$firefox" ] || [ ! -f "$site/sw.js" ] || [ ! -f "$site/keyloom.wasm" ]; then
    echo "SKIPPED: needs Firefox ESR ($firefox) and the browser edition built with emscripten ($site)"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/home" "$work/tmp"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" TMPDIR="$work/tmp"
export KEYLOOM_DOWNLOADS="$work/downloads" KEYLOOM_WEB_STEPS="$work/web"
mkdir -p "$KEYLOOM_DOWNLOADS" "$KEYLOOM_WEB_STEPS" "$work/native"
case $case in
    editing) "$KEYLOOM_EDITOR_STEPS" "$file" "$work/native" || exit 1 ;;
    flashdrive) "$KEYLOOM_CLI" bin "$file" -o "$work/native/flashdrive.bin" > /dev/null || exit 1 ;;
esac
# timeout ends the whole process group: Firefox and its content processes too.
timeout -k 10 300 node "$here/firefox-pages.mjs" "$site" "$port" "$case" "$file" > "$work/result.json" 2> "$work/driver.log"
status=$?
cat "$work/result.json"
if [ $status -ne 0 ]; then
    tail -n 30 "$work/driver.log"
    echo "the page's run in Firefox failed (status $status)"
    exit 1
fi
count=0
for expected in "$work"/native/*; do
    [ -f "$expected" ] || continue
    if ! cmp "$expected" "$work/web/$(basename "$expected")"; then
        echo "the page saved other bytes than the native programs for $(basename "$expected")"
        exit 1
    fi
    count=$((count + 1))
done
[ $count -eq 0 ] || echo "the page in Firefox saved $count files as the native programs do"
