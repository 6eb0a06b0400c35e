#!/usr/bin/env bash
# Turns the manual (manual.html, manual.css and the screenshots in images/) into the PDF that the
# editor's "PDF User Manual" opens: resources/KeyloomRKxx.pdf, or the path given as $1.
# Needs WeasyPrint (Debian package weasyprint); the PDF is committed, so a build needs neither.
# Take the screenshots first with screenshots.sh when the windows have changed.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:-$root/resources/KeyloomRKxx.pdf}

if ! command -v weasyprint >/dev/null; then
    echo "weasyprint is missing: sudo apt-get install weasyprint" >&2
    exit 1
fi

version=$(sed -n 's/^project(keyloom VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
# The edition is dated by the manual's last change, so that rebuilding the same text gives the same date.
date=$(git -C "$root" log -1 --format=%cd --date=format:'%B %Y' -- docs/manual 2>/dev/null || true)
[ -n "$date" ] || date=$(date +'%B %Y')

missing=$(grep -o 'src="images/[^"]*"' "$here/manual.html" | sed 's/src="//; s/"$//' | while read -r image; do
    [ -f "$here/$image" ] || echo "$image"
done)
if [ -n "$missing" ]; then
    echo "missing screenshots (run docs/manual/screenshots.sh): ${missing//$'\n'/ }" >&2
    exit 1
fi

# Headings get ids and the contents list is filled from them; the version and date go in.
python3 - "$here/manual.html" "$version" "$date" >"$here/.manual-built.html" <<'EOF'
import html, re, sys

path, version, date = sys.argv[1:4]
text = open(path, encoding="utf-8").read()
entries = []

def add_id(match):
    level, attributes, title = match.group(1), match.group(2), match.group(3)
    found = re.search(r'id="([^"]+)"', attributes)
    ident = found.group(1) if found else re.sub(r"[^a-z0-9]+", "-", html.unescape(title).lower()).strip("-")
    if not found:
        attributes += f' id="{ident}"'
    entries.append((level, ident, re.sub(r"<[^>]+>", "", title)))
    return f"<h{level}{attributes}>{title}</h{level}>"

body_start = text.index("<!-- TOC -->")
head, body = text[:body_start], text[body_start:]
body = re.sub(r"<h([12])([^>]*)>(.*?)</h\1>", add_id, body, flags=re.S)
toc = ["<ul>"]
for level, ident, title in entries:
    kind = "chapter" if level == "1" else "section"
    toc.append(f'<li class="{kind}"><a href="#{ident}">{title}</a></li>')
toc.append("</ul>")
body = body.replace("<!-- TOC -->", "\n".join(toc), 1)
sys.stdout.write((head + body).replace("{{VERSION}}", version).replace("{{DATE}}", date))
EOF

trap 'rm -f "$here/.manual-built.html"' EXIT
mkdir -p "$(dirname "$out")"
# WeasyPrint, in its own Python, keeping a picture cut to a palette (screenshots.sh cuts them) as a
# palette picture: WeasyPrint 57 stores every picture as full colour, at three times the bytes.
"$(sed -n '1s/^#! *//p' "$(command -v weasyprint)")" - "$here/.manual-built.html" "$here/" "$out" \
    2> >(grep -v -e '^WARNING: Ignored' -e 'hyphens' >&2 || true) <<'EOF'
import sys

import pydyf
from weasyprint import HTML
from weasyprint.pdf import stream

full_colour = stream.Stream.add_image


def add_image(self, picture, rendering, optimize_size):
    if picture.mode != 'P' or 'transparency' in picture.info:
        return full_colour(self, picture, rendering, optimize_size)
    name = f'i{picture.id}'
    self._x_objects[name] = None
    if name not in self._images:
        palette = bytes(picture.getpalette()[:3 * 256])
        self._images[name] = pydyf.Stream([self._get_png_data(picture, 'images' in optimize_size)], extra={
            'Type': '/XObject', 'Subtype': '/Image', 'Width': picture.width, 'Height': picture.height,
            'ColorSpace': pydyf.Array(['/Indexed', '/DeviceRGB', len(palette) // 3 - 1, pydyf.String(palette)]),
            'BitsPerComponent': 8, 'Interpolate': 'true' if rendering == 'auto' else 'false',
            'Filter': '/FlateDecode', 'DecodeParms': pydyf.Dictionary({'Predictor': 15, 'Columns': picture.width}),
        })
    return name


# Another WeasyPrint than Debian 12's keeps its own way.
if hasattr(stream.Stream, '_get_png_data'):
    stream.Stream.add_image = add_image
HTML(sys.argv[1], base_url=sys.argv[2]).write_pdf(sys.argv[3])
EOF
echo "wrote $out ($(du -k "$out" | cut -f1) KiB)"
