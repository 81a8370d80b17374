#!/usr/bin/env bash
# Makes docs/grade_report.png (or OUTPUT), the README's picture: a real xterm, framed by a window
# manager whose title bar shows the title the program set, with the program's two lines in it.
# Run it again when the output or the title changes. It builds the default program (the default grade
# and title, whatever build/release holds) in build/picture, and runs everything on a display of
# its own (Xvfb), so it needs no desktop. Exits 3, naming what is missing and its Debian
# package, when a tool is not installed.
#
#   docs/make-picture.sh [OUTPUT]   (from anywhere in the repository)
set -euo pipefail
output=$(realpath -m "${1:-$(dirname "$0")/grade_report.png}")
cd "$(dirname "$0")/.."

missing=0
need() { # <command> <Debian package>
    if ! command -v "$1" >/dev/null; then
        echo "make-picture.sh: needs $1, which is not installed (Debian package $2)" >&2
        missing=1
    fi
}
need cmake cmake
need ninja ninja-build
need g++ g++
need Xvfb xvfb
need twm twm
need xterm xterm
need xwininfo x11-utils
need import imagemagick
need fc-list fontconfig
[ "$missing" -eq 0 ] || exit 3
font="DejaVu Sans Mono"
if ! fc-list "$font" | grep -q .; then
    echo "make-picture.sh: needs the font $font (Debian package fonts-dejavu-core)" >&2
    exit 3
fi
# The title bar's font (twmrc, below); without it, twm takes a smaller one without a word.
title_font="-misc-fixed-bold-r-normal--18-120-100-100-c-90-iso8859-1"
if ! grep -qF -- "$title_font" /usr/share/fonts/X11/misc/fonts.dir 2>/dev/null; then
    echo "make-picture.sh: needs the X font $title_font (Debian package xfonts-base)" >&2
    exit 3
fi

work=build/picture
cmake --preset release -B "$work/release" --fresh >/dev/null
cmake --build "$work/release" >/dev/null
program=$PWD/$work/release/grade_report
title=$(sed -n 's/^CONSOLE_TITLE:STRING=//p' "$work/release/CMakeCache.txt")
grade=$(sed -n 's/^GRADE:STRING=//p' "$work/release/CMakeCache.txt")

display=:$((90 + RANDOM % 100))
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT
Xvfb "$display" -screen 0 640x240x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done

# twm draws the title bar, in core X fonts (xfonts-base).
cat >"$work/twmrc" <<'EOF'
NoIconManagers
UsePPosition "on"
NoGrabServer
TitleFont "-misc-fixed-bold-r-normal--18-*-*-*-*-*-iso8859-1"
MenuFont "fixed"
IconFont "fixed"
ResizeFont "fixed"
BorderWidth 1
Color
{
    TitleBackground "#3465a4"
    TitleForeground "white"
    BorderColor "#3465a4"
}
EOF
LC_ALL=C twm -f "$work/twmrc" >"$work/twm.log" 2>&1 &
pids+=($!)
sleep 1

# As a user sees it: the command at a prompt, its two lines, the next prompt.
TERM=xterm xterm -geometry 44x4+0+0 -fa "$font" -fs 12 -bg white -fg black -T xterm \
    -e sh -c 'printf "\$ grade_report\n"; "$1"; printf "\$ "; exec sleep 60' sh "$program" &
pids+=($!)

# The window is named as the program titled it once the title has arrived.
window=""
for _ in $(seq 100); do
    window=$(xwininfo -name "$title" 2>/dev/null |
        sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\) .*/\1/p' || true)
    [ -n "$window" ] && break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "make-picture.sh: no window came to be titled \"$title\"" >&2
    exit 1
fi
sleep 0.5 # the lines after the title
# The window with the frame around it, and the title and grade it shows as the texts "console
# title" and "grade", which the test defaults.copies reads; no date or other text in the file, so
# that the same picture makes the same bytes.
mkdir -p "$(dirname "$output")"
import -window "$window" -frame -strip -set "console title" "$title" -set grade "$grade" \
    -define png:include-chunk=tEXt -define png:exclude-chunks=date,time "$output"
echo "make-picture.sh: $output, the window titled \"$title\""
