#!/bin/sh
# What the browser tests must leave as they found it: /etc/chromium, where Chromium reads its policies.
#   etc-snapshot.sh save FILE      before the first browser test
#   etc-snapshot.sh compare FILE   after the last: fails naming every entry that changed
# Each entry with its type, mode, owner, size, time of change and, for files, content.
set -eu
action=$1 file=$2
folder=/etc/chromium
list() {
    [ -e "$folder" ] || { echo "$folder absent"; return; }
    find "$folder" -printf '%p %y %m %u %s %C@\n' | LC_ALL=C sort
    find "$folder" -type f -exec sha256sum {} + | LC_ALL=C sort -k 2
}
case $action in
    save) list > "$file" ;;
    compare)
        if [ ! -f "$file" ]; then
            echo "no snapshot $file: run the browser tests' fixture (ctest -L browser)"
            exit 1
        fi
        if ! list | diff "$file" - > "$file.diff"; then
            echo "the browser tests changed $folder (< before, > after):"
            cat "$file.diff"
            exit 1
        fi
        echo "$folder as before the browser tests"
        ;;
    *) echo "usage: etc-snapshot.sh save|compare FILE"; exit 2 ;;
esac
