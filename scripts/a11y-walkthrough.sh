#!/usr/bin/env bash
# Walks KeyloomRKxx's main window by keyboard as a screen reader sees it, under Xvfb with its own
# accessibility bus: every control named and reached, and the definition left as it was: the walk works
# on a copy of FILE, which must still read "No unsaved changes" and be byte for byte what it was.
# Usage: scripts/a11y-walkthrough.sh [BUILD_DIR] [FILE.ckd]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
file=${2:-$root/resources/Examples/Macro_Files/DefaultRK48.ckd}
if [ -z "${KEYLOOM_A11Y_INSIDE:-}" ]; then
    exec xvfb-run -a -s '-screen 0 1280x1024x24' env KEYLOOM_A11Y_INSIDE=1 dbus-run-session "$0" "$build" "$file"
fi
scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$scratch"' EXIT
export HOME=$scratch QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
/usr/libexec/at-spi-bus-launcher --launch-immediately &
sleep 1
/usr/libexec/at-spi2-registryd &
sleep 1
copy=$scratch/$(basename "$file")
cp "$file" "$copy"
"$build/bin/KeyloomRKxx" "$copy" >"$scratch/editor.log" 2>&1 &
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Korvell KeyloomRKxx' | head -n 1)
[ -n "$window" ] || { echo "KeyloomRKxx showed no window"; exit 2; }
xdotool windowfocus "$window"
/usr/bin/python3 "$root/scripts/a11y_walkthrough.py"
status=$?
if cmp -s "$file" "$copy"; then
    echo "the file is byte for byte as it was"
else
    echo "the file changed"
    status=1
fi
exit $status
