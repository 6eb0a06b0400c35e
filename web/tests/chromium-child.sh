#!/bin/sh
# Starts Chromium as a child of this shell. Puppeteer makes the program it starts a session leader,
# and a session leader that opens a terminal makes it its own: the emulated keypads' nodes are
# pseudo-terminals, so the first keypad unplugged would hang up Chromium's session and end it.
# KEYLOOM_CHROMIUM_AS: words put before it (run-case.sh takes root's right to override permissions).
# shellcheck disable=SC2086
${KEYLOOM_CHROMIUM_AS:-} "${KEYLOOM_CHROMIUM:-/usr/lib/chromium/chromium}" "$@" &
child=$!
trap 'kill "$child" 2>/dev/null' TERM INT HUP
wait "$child"
