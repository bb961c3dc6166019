#!/usr/bin/env bash
# Installs the Debian packages the product needs (only those missing), then configures and
# builds. Safe to run again: it does nothing noisy when everything is already there.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config ccache
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-charts-dev
    libqt6opengl6-dev # the Qt Charts CMake package needs it and qt6-charts-dev does not pull it in
    libgl-dev
    libuemf-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core fonts-liberation2
    xvfb xauth xdotool imagemagick poppler-utils locales
    dpkg-dev desktop-file-utils shared-mime-info file man-db
    clang libclang-rt-14-dev clang-format
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    echo "bootstrap: installing ${missing[*]}"
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# A locale with a decimal comma, so the tests can show that the process locale never leaks
# into numbers.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    if [ "$(id -u)" -eq 0 ]; then
        localedef -i de_DE -f UTF-8 de_DE.UTF-8 >/dev/null 2>&1 || true
    fi
fi

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
PRESET="${QVJX_PRESET:-release}"
# Every time, not only for a new tree: a tree configured before a change of the presets (the
# sanitizer or warning flags, say) would otherwise keep building with the old ones.
cmake --preset "$PRESET" >/dev/null
cmake --build --preset "$PRESET" -j2 | grep -vE '^\[[0-9]+/[0-9]+\] ' || true
test "${PIPESTATUS[0]}" -eq 0
