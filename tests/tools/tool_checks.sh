# Shared by the command-line tests of the tools: cases that count their failed checks, a run
# of the tool under test ($TOOL) that keeps its status and streams, and the checks on them.
# The sourcing script sets TOOL and WORK (a scratch folder) first.

passed=0
failed=0
case_name=""
case_failures=0

begin() {
    case_name=$1
    case_failures=0
}
fail() {
    echo "FAIL [$case_name]: $*"
    case_failures=$((case_failures + 1))
}
end() {
    if [ "$case_failures" -eq 0 ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
    fi
}
# The summary line, and the script's status: failed when any case failed.
finish() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}

# Runs the tool; leaves the status in $rc and the streams in $WORK/out and $WORK/err.
run() {
    "$TOOL" "$@" >"$WORK/out" 2>"$WORK/err"
    rc=$?
}
expect_rc() {
    if [ "$rc" -ne "$1" ]; then
        fail "exit status $rc, expected $1; stderr: $(head -c 400 "$WORK/err")"
    fi
}
expect_empty() { # out | err
    if [ -s "$WORK/$1" ]; then
        fail "std$1 should be empty, has: $(head -c 400 "$WORK/$1")"
    fi
}
expect_err_has() {
    if ! grep -qF -- "$1" "$WORK/err"; then
        fail "stderr lacks '$1'; it is: $(head -c 400 "$WORK/err")"
    fi
}
expect_out_has() {
    if ! grep -qF -- "$1" "$WORK/out"; then
        fail "stdout lacks '$1'; it is: $(head -c 400 "$WORK/out")"
    fi
}
expect_out_is_file() { # expected-file
    if ! diff -u "$1" "$WORK/out" >"$WORK/diff"; then
        fail "stdout differs from $1:"
        head -n 40 "$WORK/diff"
    fi
}
