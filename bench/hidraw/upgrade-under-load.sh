#!/bin/sh
# Full 64000-byte firmware upgrades through keypad-emulator (the real hidapi path) beside busy
# processes, as a loaded machine runs them. Prints, per run, the exit status, the retry lines, the time
# taken and whether the keypad stored the image the simulator stores.
#
#   bench/hidraw/upgrade-under-load.sh BUILD_DIR [RUNS] [BUSY]      (defaults: 3 runs, 4 busy processes)
set -eu
build=${1:?usage: upgrade-under-load.sh BUILD_DIR [RUNS] [BUSY]}
runs=${2:-3}
busy=${3:-4}
. "$(dirname "$0")/../load.sh"

"$build/bin/firmware-file" "$work/fw.upg"
# What the simulator stores for the same file: the reference for every run.
"$build/bin/keyloom" download "$work/fw.upg" --simulate bootloader --fast --dump-device "$work/want.bin" \
    >/dev/null

keep_busy "$busy"

total_verify=0
total_download=0
failed=0
run=1
while [ "$run" -le "$runs" ]; do
    start=$(date +%s.%N)
    status=0
    "$build/bin/keypad-emulator" --dump-device "$work/got.bin" bootloader -- \
        "$build/bin/keyloom" download "$work/fw.upg" >"$work/out.txt" 2>"$work/err.txt" || status=$?
    end=$(date +%s.%N)
    verify=$(grep -c "Verify retry wait" "$work/out.txt" || true)
    download=$(grep -c "Download retry wait" "$work/out.txt" || true)
    same=no
    cmp -s "$work/got.bin" "$work/want.bin" && same=yes
    [ "$status" -eq 0 ] && [ "$same" = yes ] || failed=$((failed + 1))
    printf 'run %d: exit %d, %d verify retry waits, %d download retry waits, %.1f s, stored as simulated: %s %s\n' \
        "$run" "$status" "$verify" "$download" "$(awk "BEGIN { print $end - $start }")" "$same" "$(cat "$work/err.txt")"
    total_verify=$((total_verify + verify))
    total_download=$((total_download + download))
    run=$((run + 1))
done
echo "load: $(cut -d' ' -f1-3 /proc/loadavg); $runs runs beside $busy busy processes:" \
    "$total_verify verify retry waits, $total_download download retry waits, $failed failed"
[ "$failed" -eq 0 ]
