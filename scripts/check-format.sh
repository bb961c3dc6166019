#!/usr/bin/env bash
# Fails when a C++ file of the repository is not laid out as .clang-format says, and names
# the files. Only the files git tracks are checked (outside a git checkout: every C++ file
# outside build/), so generated headers and build trees never count.
#
#   bash scripts/check-format.sh
#
# CLANG_FORMAT picks the binary; QVJX_FORMAT_ANY_VERSION=1 accepts a major version other
# than the pinned one (its verdicts may then differ from the CI's).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"

# Another major version breaks some lines differently, so a tree that is clean for one
# would fail for the other; the check runs with the version bootstrap installs.
PINNED_MAJOR=14

CLANG_FORMAT="${CLANG_FORMAT:-}"
if [ -z "$CLANG_FORMAT" ]; then
    for candidate in "clang-format-$PINNED_MAJOR" clang-format; do
        if command -v "$candidate" >/dev/null 2>&1; then
            CLANG_FORMAT="$candidate"
            break
        fi
    done
fi
if [ -z "$CLANG_FORMAT" ] || ! command -v "$CLANG_FORMAT" >/dev/null 2>&1; then
    echo "check-format: clang-format not found; install the Debian package clang-format" \
        "(sudo apt-get install clang-format) or run scripts/bootstrap.sh" >&2
    exit 2
fi

version="$("$CLANG_FORMAT" --version)"
major="$(sed -nE 's/.*version ([0-9]+)\..*/\1/p' <<<"$version")"
if [ "$major" != "$PINNED_MAJOR" ] && [ -z "${QVJX_FORMAT_ANY_VERSION:-}" ]; then
    echo "check-format: $CLANG_FORMAT is \"$version\"; the layout is pinned to clang-format" \
        "$PINNED_MAJOR (set CLANG_FORMAT, or QVJX_FORMAT_ANY_VERSION=1 to check anyway)" >&2
    exit 2
fi

# Without the file clang-format would quietly fall back to its own default style.
if [ ! -f .clang-format ]; then
    echo "check-format: $ROOT/.clang-format is missing" >&2
    exit 2
fi

files=()
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    while IFS= read -r -d '' f; do
        # A tracked file deleted in the working tree is not there to check.
        if [ -f "$f" ]; then files+=("$f"); fi
    done < <(git ls-files -z -- '*.cpp' '*.h' '*.h.in')
else
    while IFS= read -r -d '' f; do
        files+=("${f#./}")
    done < <(find . \( -path ./build -o -path ./.git -o -path ./.cache \) -prune -o \
        -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.h.in' \) -print0 | sort -z)
fi
if ((${#files[@]} == 0)); then
    echo "check-format: no C++ files found under $ROOT" >&2
    exit 2
fi

# A bad option would otherwise read as every file being off.
if ! config_error="$("$CLANG_FORMAT" --style=file:"$ROOT/.clang-format" --dump-config \
    2>&1 >/dev/null)"; then
    echo "check-format: $CLANG_FORMAT cannot read .clang-format:" >&2
    echo "$config_error" >&2
    exit 2
fi

# One clang-format per file, spread over the cores; each answers with one short line, which
# a pipe never interleaves. Exit status 1 is a layout difference, anything else a failure
# (a crash, say) that must not pass for one.
jobs="$(nproc 2>/dev/null || echo 2)"
# shellcheck disable=SC2016 # the inner script expands its own positional parameters
results="$(printf '%s\0' "${files[@]}" |
    xargs -0 -n 1 -P "$jobs" sh -c '
        "$0" --style="file:$1" --dry-run --Werror --ferror-limit=1 "$2" >/dev/null 2>&1
        case $? in
            0) ;;
            1) printf "off %s\n" "$2" ;;
            *) printf "failed %s\n" "$2" ;;
        esac' "$CLANG_FORMAT" "$ROOT/.clang-format")"

off="$(sed -n 's/^off //p' <<<"$results" | sort)"
failed="$(sed -n 's/^failed //p' <<<"$results" | sort)"

if [ -n "$failed" ]; then
    echo "check-format: $CLANG_FORMAT failed on:" >&2
    while IFS= read -r f; do echo "  $f"; done <<<"$failed" >&2
fi
if [ -n "$off" ]; then
    count="$(wc -l <<<"$off")"
    echo "check-format: $count of ${#files[@]} files are not formatted as .clang-format says:" >&2
    while IFS= read -r f; do echo "  $f"; done <<<"$off" >&2
    echo "check-format: to fix them: $CLANG_FORMAT -i <file>..." >&2
    exit 1
fi
if [ -n "$failed" ]; then
    exit 2
fi
echo "check-format: ${#files[@]} files formatted as .clang-format says"
