#!/usr/bin/env bash
# Takes the manual's screenshots of our own windows under Xvfb into docs/manual/images/:
#   editor-main.png, editor-grid.png, editor-properties.png, editor-more-menu.png, editor-labels.png
#                                                           (KeyloomRKxx with demo/Demo.ckd)
#   editor-preview.png                                      (its preview of demo/Greeting.ckd)
#   keyferry-main.png                                       (Keyferry downloading to a simulated RK48)
#   scanscope-main.png                                      (Scanscope after a few keys and a click)
# A program that is not built yet gets a labelled placeholder picture instead, so the manual can be
# built at every stage; run this again once the windows are final, then build-pdf.sh.
#
# Usage: docs/manual/screenshots.sh [BUILD_DIR]   (default: build/; the programs are built there)
# Needs xvfb-run, xdotool, ImageMagick, pdftoppm (poppler-utils) and pngquant.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
build=$(mkdir -p "$build" && cd "$build" && pwd)

if [ -z "${KEYLOOM_SHOTS_DISPLAY:-}" ]; then
    for tool in xvfb-run xdotool import convert pdftoppm pngquant; do
        command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
    done
    [ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja >/dev/null || exit 1
    for program in KeyloomRKxx Keyferry Scanscope; do
        if cmake --build "$build" --target "$program" >"$build/screenshots-$program.log" 2>&1; then
            echo "built $program"
        else
            echo "note: $program cannot be built here yet (see $build/screenshots-$program.log)"
        fi
    done
    exec xvfb-run -a -s '-screen 0 1280x1024x24' env KEYLOOM_SHOTS_DISPLAY=1 "$0" "$build"
fi

images=$here/images
mkdir -p "$images"
# A fixed folder, so that the path in the editor's status bar is the same at every run.
scratch=/tmp/keyloom-manual
rm -rf "$scratch" && mkdir -p "$scratch" || exit 1
trap 'rm -rf "$scratch"' EXIT
# A fresh home, with the demonstration definition where a user keeps definitions.
export HOME=$scratch/user XDG_CONFIG_HOME=$scratch/user/.config XDG_RUNTIME_DIR=$scratch/run
macros=$HOME/Documents/Korvell/KeyloomRKxx/Macro_Files
mkdir -p "$macros" && mkdir -m 700 "$XDG_RUNTIME_DIR"
cp "$here/demo/Demo.ckd" "$here/demo/Greeting.ckd" "$macros/"
unset QT_QPA_PLATFORM
export QT_SCALE_FACTOR=1 LANG=C.UTF-8

placeholder() { # placeholder NAME TEXT
    convert -size 640x400 xc:'#e4e9ef' -fill '#56616d' -font DejaVu-Sans -pointsize 18 -gravity center \
        -annotate 0 "$2" -bordercolor '#9aa5b1' -border 1 "$images/$1.png"
    echo "placeholder $1.png: $2"
}

# The window whose title matches, waiting up to 20 s for it.
find_window() {
    timeout 20 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1
}

# shoot WINDOW NAME [CROP]: a picture of the window, or of the part CROP (WxH+X+Y in the window).
shoot() {
    local window=$1 name=$2 crop=${3:-}
    local X Y WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$window")"
    sleep 0.5
    import -window root "$scratch/screen.png"
    if [ -n "$crop" ]; then
        local w h x y
        IFS='x+' read -r w h x y <<<"$crop"
        convert "$scratch/screen.png" -crop "${w}x${h}+$((X + x))+$((Y + y))" +repage "$images/$name.png"
    else
        convert "$scratch/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$images/$name.png"
    fi
    echo "took $name.png"
}

click_at() { # click_at WINDOW X Y (in the window)
    local X Y WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + $2)) $((Y + $3)) click 1
}

stop() { kill "$1" 2>/dev/null; wait "$1" 2>/dev/null; }

# --- KeyloomRKxx
editor=$build/bin/KeyloomRKxx
if [ -x "$editor" ]; then
    "$editor" "$macros/Demo.ckd" >"$scratch/editor.log" 2>&1 &
    pid=$!
    window=$(find_window '^Korvell KeyloomRKxx')
    if [ -n "$window" ]; then
        xdotool windowfocus "$window" 2>/dev/null
        sleep 1
        shoot "$window" editor-main
        # The level tabs and the grid fill the window below the keyboard, the preview beside them.
        eval "$(xdotool getwindowgeometry --shell "$window")"
        shoot "$window" editor-grid "${KEYLOOM_SHOT_CONTENT_WIDTH:-897}x$((HEIGHT - 470 - 22))+0+470"
        # The More menu with Type Text... at its foot; it opens above the pointer.
        click_at "$window" "${KEYLOOM_SHOT_MORE_X:-856}" "${KEYLOOM_SHOT_MORE_Y:-399}"
        sleep 1
        shoot "$window" editor-more-menu "440x460+700+225"
        xdotool key Escape 2>/dev/null
        sleep 0.5
        # Print Labels (Alt+L) saves the label sheet as a PDF; the manual shows its first level.
        xdotool windowfocus "$window" 2>/dev/null
        xdotool key alt+l 2>/dev/null
        labels=$(timeout 5 xdotool search --sync --onlyvisible --name '^Print Labels$' 2>/dev/null | head -n 1)
        if [ -n "$labels" ]; then
            xdotool windowfocus "$labels" 2>/dev/null
            xdotool key alt+d 2>/dev/null
            pdf=$(timeout 5 xdotool search --sync --onlyvisible --name '^Save Key Labels as PDF$' 2>/dev/null |
                head -n 1)
            if [ -n "$pdf" ]; then
                xdotool windowfocus "$pdf" 2>/dev/null
                xdotool key ctrl+a type "$scratch/labels.pdf"
                xdotool key Return
                sleep 1
            fi
            xdotool windowfocus "$labels" 2>/dev/null
            xdotool key Escape 2>/dev/null
        fi
        if [ -s "$scratch/labels.pdf" ] && pdftoppm -r 90 -png -singlefile "$scratch/labels.pdf" "$scratch/labels"; then
            convert "$scratch/labels.png" -crop 100%x48%+0+0 +repage -trim -bordercolor white -border 16 \
                "$images/editor-labels.png" && echo "took editor-labels.png"
        else
            placeholder editor-labels "The label sheet was not written"
        fi
        sleep 0.5
        # Properties is the seventh button of the tool bar (after New to Save As, Undo and Redo).
        click_at "$window" "${KEYLOOM_SHOT_PROPERTIES_X:-467}" "${KEYLOOM_SHOT_PROPERTIES_Y:-30}"
        dialog=$(timeout 5 xdotool search --sync --onlyvisible --name '^Keypad Properties$' 2>/dev/null | head -n 1)
        if [ -n "$dialog" ]; then
            shoot "$dialog" editor-properties
            xdotool key --window "$dialog" Escape 2>/dev/null
        else
            placeholder editor-properties "The Keypad Properties dialog did not open"
        fi
    else
        echo "KeyloomRKxx showed no window:"
        tail -n 5 "$scratch/editor.log"
    fi
    stop "$pid"
    # The preview of a phrase typed for a German computer: the panel at the window's right.
    "$editor" "$macros/Greeting.ckd" >"$scratch/editor.log" 2>&1 &
    pid=$!
    window=$(find_window '^Korvell KeyloomRKxx')
    if [ -n "$window" ]; then
        sleep 1
        eval "$(xdotool getwindowgeometry --shell "$window")"
        left=$((${KEYLOOM_SHOT_CONTENT_WIDTH:-897} + 4))
        shoot "$window" editor-preview "$((WIDTH - left))x$((HEIGHT - 62 - 22))+$left+62"
    else
        placeholder editor-preview "KeyloomRKxx showed no window"
    fi
    stop "$pid"
else
    for shot in editor-main editor-grid editor-properties editor-more-menu editor-labels editor-preview; do
        placeholder "$shot" "KeyloomRKxx is not built yet"
    done
fi

# --- Keyferry: a download of the demo definition to a simulated RK48. It closes by itself a second
# or two after "SUCCESS! Download Complete.", so the last picture before it closes is kept.
keyferry=$build/bin/Keyferry
if [ -x "$keyferry" ]; then
    "$keyferry" --simulate rk48 "$macros/Demo.ckd" >"$scratch/keyferry.log" 2>&1 &
    pid=$!
    window=$(find_window '^Keyferry')
    taken=""
    while [ -n "$window" ] && kill -0 "$pid" 2>/dev/null; do
        eval "$(xdotool getwindowgeometry --shell "$window" 2>/dev/null)" || break
        import -window root "$scratch/screen.png" 2>/dev/null || break
        kill -0 "$pid" 2>/dev/null || break
        convert "$scratch/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$scratch/keyferry.png" &&
            taken=yes
        sleep 0.3
    done
    stop "$pid"
    if [ -n "$taken" ]; then
        cp "$scratch/keyferry.png" "$images/keyferry-main.png"
        echo "took keyferry-main.png"
    else
        placeholder keyferry-main "Keyferry showed no window"
    fi
else
    placeholder keyferry-main "Keyferry is not built yet"
fi

# --- Scanscope: Shift+A, a mouse click on the list, Enter.
scanscope=$build/bin/Scanscope
if [ -x "$scanscope" ]; then
    "$scanscope" >"$scratch/scanscope.log" 2>&1 &
    pid=$!
    window=$(find_window '^Korvell Scanscope')
    if [ -n "$window" ]; then
        xdotool windowfocus "$window" 2>/dev/null
        sleep 1
        xdotool key --delay 120 shift+a
        click_at "$window" 200 200
        xdotool key --delay 120 Return F5 ctrl+c
        sleep 0.5
        shoot "$window" scanscope-main
    else
        echo "Scanscope showed no window:"
        tail -n 5 "$scratch/scanscope.log"
    fi
    stop "$pid"
else
    placeholder scanscope-main "Scanscope is not built yet"
fi

# Without time stamps, pictures of unchanged windows stay byte for byte the same in the repository.
mogrify -strip -define png:exclude-chunks=date,time "$images"/*.png
# Cut to a palette of their own colours: a third of the bytes, in the PDF too (build-pdf.sh keeps a
# palette picture as one). 98 and 99: no smaller picture of that quality, the full one stays.
for picture in "$images"/*.png; do
    pngquant --quality 80-98 --speed 1 --strip --force --output "$picture" "$picture"
    status=$?
    [ $status -eq 0 ] || [ $status -eq 98 ] || [ $status -eq 99 ] || echo "pngquant failed on $picture ($status)" >&2
done
