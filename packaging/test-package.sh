#!/usr/bin/env bash
# Builds the Debian package from a configured, built tree, unpacks it and checks what a user
# would get: the control fields, the file list, the copyright file, the desktop entry, the design
# file type, the icons, and that the unpacked program opens its window from the data folder.
#
#   test-package.sh <build dir> <version> <source dir>
set -euo pipefail

BUILD="$(cd "$1" && pwd)"
VERSION="$2"
SOURCE="$(cd "$3" && pwd)"
NAME=qvjx-stresses
WINDOW_TITLE='^QVN JX Stresses$'
# The application's message boxes carry this title; one open at start-up means trouble.
MESSAGE_TITLE='^QVN / JX Stresses$'
ICON_SIZES=(16 32 48 64 128 256)

fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "-- $*"; }

for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate update-mime-database Xvfb \
            xdotool file readelf; do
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

step "building the package"
cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$SCRATCH/out" >"$SCRATCH/cpack.log" 2>&1 ||
    { cat "$SCRATCH/cpack.log" >&2; fail "cpack failed"; }
ARCH="$(dpkg --print-architecture)"
DEB="$SCRATCH/out/${NAME}_${VERSION}_${ARCH}.deb"
[ -f "$DEB" ] || { ls -l "$SCRATCH/out" >&2; fail "cpack made no ${DEB##*/}"; }

step "control fields"
dpkg-deb -I "$DEB" >"$SCRATCH/info" || fail "dpkg-deb -I cannot read the package"
field() { dpkg-deb -f "$DEB" "$1"; }
[ "$(field Package)" = "$NAME" ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$VERSION" ] || fail "Version is '$(field Version)', expected $VERSION"
[ "$(field Architecture)" = "$ARCH" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = "science" ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
# Each check reads a captured text: with pipefail, `cmd | grep -q` fails whenever grep's
# early exit makes cmd die of a broken pipe.
grep -qi "demo" <<<"$(field Description)" || fail "the description does not say the catalogue is demo data"
DEPENDS="$(field Depends)"
# Package names only, one a line: "libqt6core6 (>= 6.4.0), a | b" -> libqt6core6, a, b.
tr ',|' '\n\n' <<<"$DEPENDS" | sed -E 's/^ +//; s/[ (].*//' >"$SCRATCH/depends"
# Found by dpkg-shlibdeps from the program's links, plus the fonts no link reveals.
for dep in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libqt6svgwidgets6 libqt6charts6 \
           libqt6printsupport6 libstdc++6 libc6 fonts-liberation2 fonts-dejavu-core; do
    grep -qxF "$dep" "$SCRATCH/depends" || fail "Depends lacks $dep: $DEPENDS"
done

step "file list"
ROOT="$SCRATCH/root"
dpkg-deb -x "$DEB" "$ROOT" || fail "dpkg-deb -x failed"
DATA="$ROOT/usr/share/$NAME"
expected=(
    "usr/bin/$NAME"
    "usr/bin/qvjx-catalogue"
    "usr/bin/qvjx-design"
    "usr/share/man/man1/qvjx-design.1.gz"
    "usr/share/$NAME/QVN JX Data.daa"
    "usr/share/applications/$NAME.desktop"
    "usr/share/mime/packages/$NAME.xml"
    "usr/share/icons/hicolor/scalable/apps/$NAME.svg"
    "usr/share/doc/$NAME/copyright"
)
for size in "${ICON_SIZES[@]}"; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$NAME.png")
done
for sketch in "$BUILD"/run/emf/*.emf; do
    expected+=("usr/share/$NAME/emf/${sketch##*/}")
done
[ -e "$BUILD/run/emf/QV_12.emf" ] || fail "the build tree holds no demo sketches"
(cd "$ROOT" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort) >"$SCRATCH/got"
printf '%s\n' "${expected[@]}" | LC_ALL=C sort >"$SCRATCH/want"
if ! diff -u "$SCRATCH/want" "$SCRATCH/got" >"$SCRATCH/list.diff"; then
    cat "$SCRATCH/list.diff" >&2
    fail "the package's files differ from the expected list (- missing, + unexpected)"
fi
[ ! -e "$ROOT/usr/local" ] || fail "the package installs under /usr/local"
cmp -s "$DATA/QVN JX Data.daa" "$BUILD/run/QVN JX Data.daa" ||
    fail "the packaged catalogue differs from the one the build made"
for bin in "$ROOT/usr/bin/$NAME" "$ROOT/usr/bin/qvjx-catalogue" "$ROOT/usr/bin/qvjx-design"; do
    [ -x "$bin" ] || fail "${bin#"$ROOT"} is not executable"
    if grep -Eq 'RPATH|RUNPATH' <<<"$(readelf -d "$bin")"; then
        fail "${bin#"$ROOT"} carries a library search path: $(readelf -d "$bin" | grep -E 'RPATH|RUNPATH')"
    fi
    grep -q ', stripped' <<<"$(file -b "$bin")" || fail "${bin#"$ROOT"} is not stripped"
done

step "copyright file"
COPYRIGHT="$ROOT/usr/share/doc/$NAME/copyright"
for line in "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
            "Files: *" "License: GPL-3+"; do
    grep -qxF "$line" "$COPYRIGHT" || fail "the copyright file lacks the line '$line'"
done
grep -qF "/usr/share/common-licenses/GPL-3" "$COPYRIGHT" ||
    fail "the copyright file does not point to the GPL text on the system"

step "desktop entry"
ENTRY="$ROOT/usr/share/applications/$NAME.desktop"
desktop-file-validate "$ENTRY" || fail "desktop-file-validate rejects the entry"
for line in "Name=QVN JX Stresses" "Exec=$NAME %f" "Path=/usr/share/$NAME" "Icon=$NAME" \
            "Terminal=false" "Type=Application" "Categories=Science;Engineering;" \
            "MimeType=application/x-qvjx-design;"; do
    grep -qxF "$line" "$ENTRY" || fail "the desktop entry lacks the line '$line'"
done
for tree in "$BUILD" "$SOURCE" /usr/local; do
    if grep -qF "$tree" "$ENTRY"; then fail "the desktop entry names $tree"; fi
done

step "design file type"
# The database the system would build from the package's file alone: a design file's name
# must map to the type the desktop entry opens.
MIME="$SCRATCH/mime"
mkdir -p "$MIME/packages"
cp "$ROOT/usr/share/mime/packages/$NAME.xml" "$MIME/packages/"
update-mime-database "$MIME" >"$SCRATCH/mime.log" 2>&1 ||
    { cat "$SCRATCH/mime.log" >&2; fail "update-mime-database rejects the type file"; }
grep -qxF "50:application/x-qvjx-design:*.qvjx" "$MIME/globs2" ||
    fail "the type file does not map *.qvjx to application/x-qvjx-design: $(cat "$MIME/globs2")"
[ -f "$MIME/application/x-qvjx-design.xml" ] || fail "no application/x-qvjx-design in the database"

step "icons"
grep -q 'SVG' <<<"$(file -b "$ROOT/usr/share/icons/hicolor/scalable/apps/$NAME.svg")" ||
    fail "the scalable icon is not an SVG file"
for size in "${ICON_SIZES[@]}"; do
    png="$ROOT/usr/share/icons/hicolor/${size}x${size}/apps/$NAME.png"
    kind="$(file -b "$png")"
    grep -q "^PNG image data, $size x $size," <<<"$kind" ||
        fail "${png#"$ROOT"} is '$kind', expected a $size x $size PNG"
done

step "the design command and its manual page"
"$ROOT/usr/bin/qvjx-design" --catalogue "$DATA/QVN JX Data.daa" --moment 300 --load 100 \
    --deflection 2 --format csv >"$SCRATCH/design.csv" 2>"$SCRATCH/design.err" ||
    fail "the unpacked qvjx-design fails: $(cat "$SCRATCH/design.err")"
head -n1 "$SCRATCH/design.csv" | grep -q '^Combination,Envelope,Governing case,' ||
    fail "the unpacked qvjx-design writes no CSV header: $(head -c 300 "$SCRATCH/design.csv")"
MANPAGE="$ROOT/usr/share/man/man1/qvjx-design.1.gz"
gzip -t "$MANPAGE" || fail "the manual page is not a gzip file"
MANWIDTH=80 man --warnings -E UTF-8 -l "$MANPAGE" >"$SCRATCH/man.txt" 2>"$SCRATCH/man.err" ||
    fail "man cannot show the manual page: $(cat "$SCRATCH/man.err")"
[ ! -s "$SCRATCH/man.err" ] || fail "the manual page has warnings: $(cat "$SCRATCH/man.err")"
grep -q 'qvjx-design --catalogue' "$SCRATCH/man.txt" || fail "the manual page shows no synopsis"

step "starting the unpacked program"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$SCRATCH/display" >"$SCRATCH/xvfb.log" 2>&1 &
PIDS+=($!)
for _ in $(seq 50); do
    [ -s "$SCRATCH/display" ] && break
    sleep 0.1
done
[ -s "$SCRATCH/display" ] || { cat "$SCRATCH/xvfb.log" >&2; fail "Xvfb did not start"; }
export DISPLAY=":$(head -n1 "$SCRATCH/display")"

# A private home, so the test neither reads nor leaves settings of the user running it.
mkdir -p "$SCRATCH/home"
(cd "$DATA" && exec env -u XDG_CONFIG_HOME HOME="$SCRATCH/home" QT_QPA_PLATFORM=xcb \
    "$ROOT/usr/bin/$NAME") >"$SCRATCH/program.log" 2>&1 &
PROGRAM=$!
PIDS+=("$PROGRAM")

window=""
for _ in $(seq 240); do
    window="$(xdotool search --onlyvisible --name "$WINDOW_TITLE" 2>/dev/null | head -n1 || true)"
    [ -n "$window" ] && break
    if ! kill -0 "$PROGRAM" 2>/dev/null; then
        cat "$SCRATCH/program.log" >&2
        fail "the program ended before its window appeared"
    fi
    sleep 0.25
done
if [ -z "$window" ]; then
    cat "$SCRATCH/program.log" >&2
    if xdotool search --onlyvisible --name "$MESSAGE_TITLE" >/dev/null 2>&1; then
        fail "a message box shows instead of the window (catalogue not found in $DATA?)"
    fi
    fail "no window named 'QVN JX Stresses' within 60 s"
fi
sleep 1
if xdotool search --onlyvisible --name "$MESSAGE_TITLE" >/dev/null 2>&1; then
    fail "a message box shows beside the window"
fi
kill -0 "$PROGRAM" 2>/dev/null || fail "the program ended right after showing its window"
echo "window $window is up"
echo "PASS: ${DEB##*/}"
