#!/bin/sh
# The browser edition's size, raw and gzipped (gzip -9, as a host compresses it), by part and whole: what
# a first visit fetches is every file the site's worker keeps, and the worker (Scanscope's thread-less
# core only where a page is not isolated, before the worker controls it).
#   bench/web/site-size.sh BUILD_DIR
set -eu
build=$(cd "${1:?usage: site-size.sh BUILD_DIR}" && pwd)
site=$build/web-wasm/site
[ -f "$site/sw.js" ] || { echo "no site in $site: build it first" >&2; exit 1; }
cd "$site"

part() {
    case $1 in
        keyloom-lite.*) echo "Scanscope's thread-less core (not kept)" ;;
        keyloom.*) echo "the core (threads)" ;;
        sw.js) echo "the service worker (with the file list)" ;;
        manifest.webmanifest|icons/*) echo "manifest and icons" ;;
        KeyloomRKxx.pdf) echo "the manual (PDF)" ;;
        Examples/*) echo "examples and label templates" ;;
        _headers|.nojekyll) echo "for hosts (not fetched)" ;;
        *) echo "pages (HTML, scripts, style, pictures)" ;;
    esac
}
find . -type f | sed 's|^\./||' | sort | while read -r file; do
    printf '%s|%s|%s\n' "$(part "$file")" "$(stat -c %s "$file")" "$(gzip -9c "$file" | wc -c)"
done | awk -F'|' '
    { raw[$1] += $2; packed[$1] += $3; if ($1 !~ /not (fetched|kept)/) { all += $2; allPacked += $3 } }
    END {
        for (name in raw) printf "%-42s %8.1f KB %8.1f KB gzipped\n", name, raw[name] / 1024, packed[name] / 1024 | "sort"
        close("sort")
        printf "%-42s %8.1f KB %8.1f KB gzipped\n", "the whole site (a first visit fetches it)", all / 1024, allPacked / 1024
    }'
