#!/usr/bin/env bash
# One browser test: Keyferry's page in headless Chromium does CASE with FILE against an emulated KIND
# keypad, and the keypad must store byte for byte what `keyloom download` stores in a simulation.
#   run-case.sh SITE PORT KIND CASE [FILE]
# KEYLOOM_EMULATOR, KEYLOOM_CLI, KEYLOOM_TEST_POLICY: the native programs (keypad-emulator, keyloom,
# keyloom-test-policy).
# The cases are those of page-driver.mjs, and site-driver.mjs's (site-*: the site as one app).
# Exits 77 (skipped) when the browser edition could not be built here or Chromium is missing.
set -uo pipefail
site=$1 port=$2 kind=$3 case=$4 file=${5:--}
[ "$file" = - ] && file=
here=$(cd "$(dirname "$0")" && pwd)
chromium=${KEYLOOM_CHROMIUM:-/usr/lib/chromium/chromium}

if [ ! -x "$chromium" ] || [ ! -f "$site/keyloom.wasm" ]; then
    echo "SKIPPED: needs Chromium ($chromium) and the browser edition built with emscripten ($site)"
    exit 77
fi
if [ ! -d "$here/../node_modules/puppeteer-core" ]; then
    echo "puppeteer-core is missing: run scripts/setup.sh"
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The emulated keypads are granted to the one test origin as an administrator would grant them, in a
# policy that only this run's browser sees (private-policy.sh); the browser's other files go to a home
# of the run's own. Nothing is written outside the clone and the temp folder.
origin=http://127.0.0.1:$port
"$KEYLOOM_TEST_POLICY" "$origin" > "$work/policy.json" || exit 1
# A first visit: the keypad plugged in, none granted to the page yet.
[ "$case" = ungranted ] && echo '{}' > "$work/policy.json"
mkdir "$work/home"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
# Mounting needs root, or a user namespace in which the caller is root.
private=(unshare --mount --propagation private)
[ "$(id -u)" = 0 ] || private=(unshare --map-root-user --mount --propagation private)
if ! "${private[@]}" true 2>/dev/null; then
    echo "cannot make a mount namespace (${private[*]}): the browser tests need root or user namespaces"
    exit 1
fi
# What the native tool stores for the same work, where the keypad stores anything; the emulator's
# timing of a plug or a pull for the others.
native=()
emulate=()
case $case in
    standard|firmware|background|editor-download|site-install|site-offline|site-unisolated) native=(download "$file" --mode standard) ;;
    prg|prg-parting) native=(download "$file" --mode prg) ;;
    erase) native=(erase) ;;
    hotplug) emulate=(--plug-after 8000 --unplug-after 4000) ;;
    pulled) emulate=(--unplug-after 8000) ;;
    # Root opens any node: without the right to override permissions Chromium is refused as a user is.
    refused) [ "$(id -u)" = 0 ] &&
        export KEYLOOM_CHROMIUM_AS="setpriv --inh-caps=-dac_override,-dac_read_search --bounding-set=-dac_override,-dac_read_search" ;;
esac
# The flash-drive way with a .ckd: the page builds the .bin that `keyloom bin` writes.
if [ "$case" = flashdrive-ckd ]; then
    "$KEYLOOM_CLI" bin "$file" -o "$work/expected.bin" > /dev/null || exit 1
    export KEYLOOM_EXPECTED_BIN="$work/expected.bin"
fi
# The flash-drive way takes the .bin that the editor writes beside a .ckd.
if [ "$case" = flashdrive ]; then
    "$KEYLOOM_CLI" bin "$file" -o "$work/$(basename "${file%.*}").bin" > /dev/null || exit 1
    file="$work/$(basename "${file%.*}").bin"
fi
# The editing table: what the native core saves for each case, beside what the page saves.
if [ "$case" = editor-editing ]; then
    "$KEYLOOM_EDITOR_STEPS" "$file" "$work/native-steps" || exit 1
fi
export KEYLOOM_DOWNLOADS="$work/downloads" KEYLOOM_WEB_STEPS="$work/web-steps"
mkdir -p "$KEYLOOM_DOWNLOADS"
if [ ${#native[@]} -gt 0 ]; then
    "$KEYLOOM_CLI" "${native[@]}" --simulate "$kind" --fast --yes --dump-device "$work/native.bin" \
        > "$work/native.txt" 2>&1 || { cat "$work/native.txt"; echo "the native command failed"; exit 1; }
fi

driver=page-driver.mjs
[[ $case = site-* ]] && driver=site-driver.mjs
# The mount namespace holds everything the browser's grant concerns; inside it umockdev-wrapper runs
# the emulator under the preload, so that Chromium, its program, gets its device events. timeout ends
# the whole process group; the driver ends the browser it started in its own.
# A Chromium that would not start is no run of the case: it runs again from the start, the emulator's
# clock for plugging and pulling out included (Chromium was seen dying as it started for seconds on end).
for run in 1 2 3; do
    timeout -k 10 300 "${private[@]}" "$here/private-policy.sh" "$(readlink /proc/self/ns/mnt)" "$work/policy.json" \
        umockdev-wrapper "$KEYLOOM_EMULATOR" "${emulate[@]}" --dump-device "$work/web.bin" "$kind" -- \
        node "$here/$driver" "$site" "$port" "$case" "${file:-}" > "$work/result.json" 2> "$work/driver.log"
    status=$?
    grep -q 'Failed to launch the browser process' "$work/driver.log" || break
    echo "Chromium did not start (run $run of the case)"
    sleep 3
done
cat "$work/result.json"
if [ $status -ne 0 ]; then
    tail -n 30 "$work/driver.log"
    echo "the page's run failed (status $status)"
    exit 1
fi
if [ "$case" = editor-editing ]; then
    for expected in "$work"/native-steps/*.ckd "$work"/native-steps/*.bin; do
        if ! cmp "$expected" "$work/web-steps/$(basename "$expected")"; then
            echo "the page saved other bytes than the native core for $(basename "$expected")"
            diff <(od -c "$expected") <(od -c "$work/web-steps/$(basename "$expected")") | head -20
            exit 1
        fi
    done
    echo "the page saved what the native core saves for $(ls "$work"/native-steps/*.ckd | wc -l) cases, .ckd and .bin"
    exit 0
fi
[ ${#native[@]} -gt 0 ] || exit 0
if ! cmp "$work/native.bin" "$work/web.bin"; then
    echo "the keypad stored other bytes than the native download stores"
    exit 1
fi
echo "stored $(stat -c %s "$work/web.bin") bytes, as the native download does"
