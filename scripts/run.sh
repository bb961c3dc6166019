#!/usr/bin/env bash
# Sets everything up, then starts the program on the bundled demo catalogue.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$ROOT/scripts/bootstrap.sh"
BUILD="$ROOT/build/${QVJX_PRESET:-release}"
# The program looks for its catalogue and sketches in the current directory.
cd "$BUILD/run"
if [ -x "$BUILD/src/qvjx-stresses" ]; then
    exec "$BUILD/src/qvjx-stresses"
fi
exec "$BUILD/tools/qvjx-catalogue" info "QVN JX Data.daa"
