#!/usr/bin/env bash
# Sets everything up, then builds and runs every test: the optimised build, then (unless a
# preset is chosen) the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$ROOT/scripts/bootstrap.sh"
cd "$ROOT"
# The layout first: it takes seconds, and a file off the rules fails the run with its name.
bash "$ROOT/scripts/check-format.sh"
export QT_QPA_PLATFORM=offscreen
ctest --preset "${QVJX_PRESET:-release}" -j2
if [ -z "${QVJX_PRESET:-}" ]; then
    QVJX_PRESET=debug bash "$ROOT/scripts/bootstrap.sh"
    ctest --preset debug -j2
fi
