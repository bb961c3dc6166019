#!/usr/bin/env bash
# Sets everything up, then builds and runs every test.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$ROOT/scripts/bootstrap.sh"
cd "$ROOT"
export QT_QPA_PLATFORM=offscreen
ctest --preset "${QVJX_PRESET:-release}" -j2
