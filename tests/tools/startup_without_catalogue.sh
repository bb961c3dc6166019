#!/usr/bin/env bash
# Starts the real program on a virtual display in a folder that holds no catalogue, answers
# the question whether to browse for the file with No, as a user would with the keyboard, and
# checks that the program then ends by itself with status 1, without ever showing its window.
#
#   startup_without_catalogue.sh PATH/TO/qvjx-stresses
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 QVJX_STRESSES" >&2
    exit 2
fi
PROGRAM_FILE="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
WINDOW_TITLE='^QVN JX Stresses$'
# The application's message boxes carry this title.
MESSAGE_TITLE='^QVN / JX Stresses$'

fail() { echo "FAIL: $*" >&2; exit 1; }

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is missing (run scripts/bootstrap.sh)"
done

SCRATCH="$(mktemp -d)"
PIDS=()
cleanup() {
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$SCRATCH"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$SCRATCH/display" >"$SCRATCH/xvfb.log" 2>&1 &
PIDS+=($!)
for _ in $(seq 50); do
    [ -s "$SCRATCH/display" ] && break
    sleep 0.1
done
[ -s "$SCRATCH/display" ] || { cat "$SCRATCH/xvfb.log" >&2; fail "Xvfb did not start"; }
export DISPLAY=":$(head -n1 "$SCRATCH/display")"

# An empty folder, and a private home so that no settings of the user running it are read.
# In a sanitizer build the leak check at exit would report with status 1 too (the X client
# libraries keep some memory), which is the very status checked here: it is left out.
mkdir -p "$SCRATCH/empty" "$SCRATCH/home"
(cd "$SCRATCH/empty" && exec env -u XDG_CONFIG_HOME HOME="$SCRATCH/home" QT_QPA_PLATFORM=xcb \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$PROGRAM_FILE") >"$SCRATCH/program.log" 2>&1 </dev/null &
PROGRAM=$!
PIDS+=("$PROGRAM")

question=""
for _ in $(seq 240); do
    question="$(xdotool search --onlyvisible --name "$MESSAGE_TITLE" 2>/dev/null | head -n1 || true)"
    [ -n "$question" ] && break
    if ! kill -0 "$PROGRAM" 2>/dev/null; then
        cat "$SCRATCH/program.log" >&2
        fail "the program ended before it asked for the catalogue"
    fi
    sleep 0.25
done
[ -n "$question" ] || { cat "$SCRATCH/program.log" >&2; fail "no question within 60 s"; }
if xdotool search --onlyvisible --name "$WINDOW_TITLE" >/dev/null 2>&1; then
    fail "the window shows while the catalogue is missing"
fi

# "&No": the key a user presses in the focused message box.
xdotool windowfocus --sync "$question"
xdotool key n

status=""
for _ in $(seq 120); do
    if ! kill -0 "$PROGRAM" 2>/dev/null; then
        status=0
        wait "$PROGRAM" || status=$?
        break
    fi
    if xdotool search --onlyvisible --name "$WINDOW_TITLE" >/dev/null 2>&1; then
        fail "the window came up after the answer No"
    fi
    sleep 0.25
done
[ -n "$status" ] || { cat "$SCRATCH/program.log" >&2; fail "the program did not end within 30 s of the answer No"; }
if [ "$status" -ne 1 ]; then
    cat "$SCRATCH/program.log" >&2
    fail "exit status $status, expected 1"
fi
echo "PASS: no catalogue, answer No: exit status 1, no window"
