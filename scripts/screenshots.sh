#!/usr/bin/env bash
# Makes the screenshots of the user guide (docs/guide.md) from the real program, driven from
# the keyboard under a private Xvfb server.
#
#   bash scripts/screenshots.sh            # 96 dpi pictures into docs/images/
#   bash scripts/screenshots.sh 192        # 192 dpi pictures into docs/images/192dpi/
#   bash scripts/screenshots.sh 192 DIR    # ... into DIR
#
# Environment:
#   QVJX_PRESET          build preset whose program is used (default: release)
#   QVJX_SHOT_DISPLAY    X display number for the private server (default: 98)
#   QVJX_SHOT_REPORTS    a folder that keeps the PDF and text reports made on the way
#
# The program keeps its settings in qvjx-stresses.ini beside its binary. The script starts
# from the default settings: an existing file is put aside and restored at the end.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
DPI="${1:-96}"
if ! [[ "$DPI" =~ ^[0-9]+$ ]] || (( DPI < 96 || DPI % 96 != 0 )); then
    echo "screenshots.sh: the DPI must be 96 or a multiple of it (96, 192, ...), not '$DPI'" >&2
    exit 2
fi
SCALE=$(( DPI / 96 ))
if (( SCALE == 1 )); then
    OUT="${2:-$ROOT/docs/images}"
else
    OUT="${2:-$ROOT/docs/images/${DPI}dpi}"
fi
BUILD="$ROOT/build/${QVJX_PRESET:-release}"
PROGRAM="$BUILD/src/qvjx-stresses"
RUNDIR="$BUILD/run"
INI="$BUILD/src/qvjx-stresses.ini"
DISPLAY_NUMBER="${QVJX_SHOT_DISPLAY:-98}"

fail() {
    echo "screenshots.sh: $*" >&2
    exit 1
}

# ---- What must be there --------------------------------------------------------------------
for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null 2>&1 ||
        fail "'$tool' is missing (Debian packages: xvfb xdotool imagemagick)"
done
[ -x "$PROGRAM" ] || fail "no program at $PROGRAM; build it first (bash scripts/bootstrap.sh)"
[ -f "$RUNDIR/QVN JX Data.daa" ] || fail "no demo catalogue in $RUNDIR; build it first"
[ -d "$RUNDIR/emf" ] || fail "no sketches (emf folder) in $RUNDIR; build it first"
if [ -e "/tmp/.X${DISPLAY_NUMBER}-lock" ]; then
    fail "display :$DISPLAY_NUMBER is in use; choose another with QVJX_SHOT_DISPLAY"
fi

WORK="$(mktemp -d)"
XVFB_PID=""
APP_PID=""
INI_SAVED=0

cleanup() {
    local status=$?
    if [ -n "$APP_PID" ] && kill -0 "$APP_PID" 2>/dev/null; then
        kill "$APP_PID" 2>/dev/null || true
        wait "$APP_PID" 2>/dev/null || true
    fi
    if [ -n "$XVFB_PID" ] && kill -0 "$XVFB_PID" 2>/dev/null; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
    # The settings file as it was before the run.
    rm -f "$INI"
    if (( INI_SAVED )); then
        cp -p "$WORK/saved.ini" "$INI"
    fi
    if [ -n "${QVJX_SHOT_REPORTS:-}" ]; then
        mkdir -p "$QVJX_SHOT_REPORTS"
        cp -p "$WORK"/reports/* "$QVJX_SHOT_REPORTS"/ 2>/dev/null || true
    fi
    rm -rf "$WORK"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [ -f "$INI" ]; then
    cp -p "$INI" "$WORK/saved.ini"
    INI_SAVED=1
fi
rm -f "$INI"
mkdir -p "$OUT" "$WORK/reports"

# ---- The X server ----------------------------------------------------------------------------
WIDTH=$(( 1024 * SCALE ))
HEIGHT=$(( 768 * SCALE ))
Xvfb ":$DISPLAY_NUMBER" -screen 0 "${WIDTH}x${HEIGHT}x24" -dpi "$DPI" -nolisten tcp \
    >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
export DISPLAY=":$DISPLAY_NUMBER"
for _ in $(seq 50); do
    xdotool getmouselocation >/dev/null 2>&1 && break
    kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
    sleep 0.1
done
xdotool getmouselocation >/dev/null 2>&1 || fail "Xvfb on :$DISPLAY_NUMBER does not answer"

# ---- Helpers ---------------------------------------------------------------------------------
# The id of the visible window whose title is exactly $1, waiting up to $2 seconds.
wait_window() {
    local title="$1" seconds="${2:-10}" id=""
    for _ in $(seq $(( seconds * 10 ))); do
        id="$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | tail -1 || true)"
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    fail "no window '$title' after $seconds s"
}

wait_gone() {
    local id="$1"
    for _ in $(seq 100); do
        xdotool getwindowname "$id" >/dev/null 2>&1 || return 0
        xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$id" || return 0
        sleep 0.1
    done
    fail "window $id did not close"
}

wait_file() {
    for _ in $(seq 100); do
        [ -s "$1" ] && return 0
        sleep 0.1
    done
    fail "the program did not write $1"
}

# Keys to the main window. There is no window manager: the keyboard focus is set explicitly
# before each sequence, and the pointer rests on the picture strip, where no hint pops up.
keys() {
    xdotool windowfocus --sync "$MAIN" 2>/dev/null || true
    xdotool key --delay 60 "$@"
    sleep 0.4
}

typed() {
    xdotool type --delay 40 "$1"
    sleep 0.3
}

rest_pointer() { xdotool mousemove $(( 560 * SCALE )) $(( 620 * SCALE )); }

# The window and whatever hangs over its right edge (a context menu) up to $1 extra pixels.
shot() {
    local name="$1" extra="${2:-0}"
    sleep 0.6
    eval "$(xdotool getwindowgeometry --shell "$MAIN")"
    import -window root "$WORK/screen.png"
    convert "$WORK/screen.png" -crop "$(( WIDTH + extra ))x${HEIGHT}+${X}+${Y}" +repage \
        "$OUT/$name"
    echo "wrote $OUT/$name"
}

# ---- The run ---------------------------------------------------------------------------------
# A point as decimal separator, whatever the caller's locale.
export LC_ALL=C.UTF-8 LANG=C.UTF-8
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_QPA_PLATFORM QT_FONT_DPI QT_USE_PHYSICAL_DPI
# Qt takes the screen's logical DPI from the desktop's font settings (Xft.dpi), not from the
# X server's -dpi; with no desktop here, QT_FONT_DPI stands in for them. Above 96 dpi Qt then
# draws the window at a device pixel ratio of DPI / 96, as on a high-density desktop.
if (( SCALE > 1 )); then
    export QT_FONT_DPI="$DPI"
fi
(cd "$RUNDIR" && exec "$PROGRAM") >"$WORK/program.log" 2>&1 &
APP_PID=$!
MAIN="$(wait_window 'QVN JX Stresses' 20)"
# The splash shows for about 1.5 s beside the window.
sleep 3
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended: $(cat "$WORK/program.log")"
rest_pointer

# 1. Design page: loads typed, Sfmin mode, lightest combination first.
keys alt+b ctrl+a; typed 600
keys Tab ctrl+a;   typed 150
keys Tab ctrl+a;   typed 3
keys Tab
keys alt+o e                       # Options > Select Sfmin
keys alt+s Down                    # Sort order: Mass ascending
shot design.png

# 2. The combination list's menu, opened with the Menu key.
keys alt+s shift+Tab Menu
shot list-menu.png $(( 100 * SCALE ))
keys Escape

# 2b. Chart page: the same list as points, the lightest front joined by a line.
keys alt+h
rest_pointer
shot chart.png

# 3. Material List page: element lengths and wall length.
keys alt+m
keys ctrl+a; typed 16
keys Tab ctrl+a; typed 14
keys Tab ctrl+a; typed 12
keys Tab ctrl+a; typed 50
shot material-list.png

# 4. File > Print: the print dialog, then a PDF of the summary page.
keys ctrl+p
DIALOG="$(wait_window 'Print' 10)"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell --prefix D_ "$DIALOG")"
shot print-dialog.png
# The output file box sits 189,118 (96 dpi pixels) into the dialog.
xdotool mousemove $(( D_X + 189 * SCALE )) $(( D_Y + 118 * SCALE )) click 1
sleep 0.3
xdotool key ctrl+a
typed "$WORK/reports/summary.pdf"
xdotool key Return
wait_gone "$DIALOG"
wait_file "$WORK/reports/summary.pdf"
rest_pointer

# 5. File > Print To File: the text report.
keys alt+f r
DIALOG="$(wait_window 'QV JX Stresses' 10)"
sleep 0.5
typed "$WORK/reports/report.txt"
xdotool key Return
wait_gone "$DIALOG"
wait_file "$WORK/reports/report.txt"

# 6. File > Close: the program writes its settings and ends.
keys alt+f c
for _ in $(seq 50); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$APP_PID" 2>/dev/null && fail "the program did not close"
APP_PID=""
echo "done: $(ls "$OUT"/*.png | wc -l) pictures in $OUT"
