#!/usr/bin/env bash
# One case of the editor's page in Firefox ESR: the editing table (the page must save what the native
# core saves) or the flash-drive way (the .bin it offers must be what keyloom bin makes).
#   run-firefox.sh SITE PORT CASE FILE
# KEYLOOM_CLI, KEYLOOM_EDITOR_STEPS: the native programs. Exits 77 (skipped) without Firefox ESR or the
# browser edition.
set -uo pipefail
site=$1 port=$2 case=$3 file=$4
here=$(cd "$(dirname "$0")" && pwd)
firefox=${KEYLOOM_FIREFOX:-/usr/lib/firefox-esr/firefox-esr}
if [ ! -x "$firefox" ] || [ ! -f "$site/keyloom.wasm" ]; then
    echo "SKIPPED: needs Firefox ESR ($firefox) and the browser edition built with emscripten ($site)"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Firefox's profile and caches stay in the run's own home.
mkdir "$work/home"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
export KEYLOOM_DOWNLOADS="$work/downloads" KEYLOOM_WEB_STEPS="$work/web"
mkdir -p "$KEYLOOM_DOWNLOADS" "$KEYLOOM_WEB_STEPS"
case $case in
    editing) "$KEYLOOM_EDITOR_STEPS" "$file" "$work/native" || exit 1 ;;
    flashdrive) mkdir -p "$work/native" && "$KEYLOOM_CLI" bin "$file" -o "$work/native/flashdrive.bin" > /dev/null || exit 1 ;;
esac
timeout -k 10 300 setsid node "$here/firefox-driver.mjs" "$site" "$port" "$case" "$file" > "$work/result.json" 2> "$work/driver.log"
status=$?
cat "$work/result.json"
if [ $status -ne 0 ]; then
    tail -n 30 "$work/driver.log"
    echo "the page's run failed (status $status)"
    exit 1
fi
count=0
for expected in "$work"/native/*.ckd "$work"/native/*.bin; do
    [ -f "$expected" ] || continue
    if ! cmp "$expected" "$work/web/$(basename "$expected")"; then
        echo "the page saved other bytes than the native core for $(basename "$expected")"
        exit 1
    fi
    count=$((count + 1))
done
echo "the page in Firefox saved $count files as the native core does"
