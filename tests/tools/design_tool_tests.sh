#!/usr/bin/env bash
# Runs qvjx-design as a user and a script would, on a catalogue built from the demo source
# with qvjx-catalogue, and checks exit statuses, messages, the three formats and that
# --output is written only by a run that succeeds. Every failed check prints the case.
#
#   design_tool_tests.sh QVJX_DESIGN QVJX_CATALOGUE DEMO_SOURCE EXPECTED_DIR MAN_PAGE

set -u

if [ $# -ne 5 ]; then
    echo "usage: $0 QVJX_DESIGN QVJX_CATALOGUE DEMO_SOURCE EXPECTED_DIR MAN_PAGE" >&2
    exit 2
fi
TOOL=$1
CATALOGUE_TOOL=$2
DEMO_SOURCE=$3
EXPECTED=$4
MAN_PAGE=$5

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

source "$(dirname "${BASH_SOURCE[0]}")/tool_checks.sh"

CAT="$WORK/QVN JX Data.daa"
"$CATALOGUE_TOOL" build "$DEMO_SOURCE" -o "$CAT" || { echo "cannot build the catalogue"; exit 1; }

# Five construction stages; the third name needs quoting.
cat >"$WORK/stages.csv" <<'CSV'
name,M,N,f
Excavation to -3.0 m,120,40,0.8
Anchor at -2.5 m,210,95,1.4
"Excavation to -6.5 m, crane on crest",385,140,2.6
Final excavation -8.0 m,460,175,3.1
Final state (long term),420,190,3.4
CSV
# The same stages as a spreadsheet with decimal commas writes them, and as JSON.
cat >"$WORK/stages-semicolon.csv" <<'CSV'
name;M;N;f
Excavation to -3.0 m;120;40;0,8
Anchor at -2.5 m;210;95;1,4
Excavation to -6.5 m, crane on crest;385;140;2,6
Final excavation -8.0 m;460;175;3,1
Final state (long term);420;190;3,4
CSV
cat >"$WORK/stages.json" <<'JSON'
[
  {"name": "Excavation to -3.0 m", "M": 120, "N": 40, "f": 0.8},
  {"name": "Anchor at -2.5 m", "M": 210, "N": 95, "f": 1.4},
  {"name": "Excavation to -6.5 m, crane on crest", "M": 385, "N": 140, "f": 2.6},
  {"name": "Final excavation -8.0 m", "M": 460, "N": 175, "f": 3.1},
  {"name": "Final state (long term)", "M": 420, "N": 190, "f": 3.4}
]
JSON
# A part of the catalogue small enough to read whole in the expected files.
SUBSET=(--catalogue "$CAT" --king-pile "QVN 575" --sheet-piles "JX 12,JX 16")

begin "help"
run --help
expect_rc 0
expect_empty err
expect_out_has "usage: qvjx-design --catalogue FILE"
expect_out_has "Exit status:"
end

begin "usage errors"
for args in "" "--catalogue" "--bogus" "--catalogue $CAT" \
    "--catalogue $CAT --moment 1 --load 2" \
    "--catalogue $CAT --moment 1 --load 2 --deflection 3 --cases x.csv" \
    "--catalogue $CAT --moment abc --load 2 --deflection 3" \
    "--catalogue $CAT --moment 1 --load 2 --deflection 3 --format xml" \
    "--catalogue $CAT --moment 1 --load 2 --deflection 3 --units si" \
    "--catalogue $CAT --moment 1 --load 2 --deflection 3 --all --sfmin 2" \
    "--catalogue $CAT --moment 1 --load 2 --deflection 3 --sort mass" \
    "--catalogue $CAT --catalogue $CAT --moment 1 --load 2 --deflection 3"; do
    # shellcheck disable=SC2086 # the words are the arguments
    IFS=' ' read -r -a argv <<<"$args"
    run "${argv[@]}"
    [ "$rc" -eq 2 ] || fail "'$args': exit status $rc, expected 2"
    [ -s "$WORK/out" ] && fail "'$args': wrote to stdout"
    grep -q "^usage: qvjx-design" "$WORK/err" || fail "'$args': no usage on stderr"
done
run --catalogue "$CAT" --moment 1 --load 2 --deflection 3 --sort mass
expect_err_has '"catalogue", "mass-asc", "mass-desc", "wel-asc", "wel-desc", "inertia-asc", "inertia-desc"'
end

begin "table"
run --catalogue "$CAT" --cases "$WORK/stages.csv"
expect_rc 0
expect_empty err
expect_out_has "Catalogue: QVN JX Data.daa (544 combinations)"
expect_out_has "Load cases: 5"
expect_out_has "Governing case"
expect_out_has "  Case 3: Excavation to -6.5 m, crane on crest (M = 385 kNm/m, N = 140 kN/m, f = 2.6 cm)"
# The rule under the header spans the columns; every line of the table fits under it and
# ends where the rule ends (the last column is right-aligned).
awk 'rule && length($0) != rule { bad = 1 } /^-+  -/ && !rule { rule = length($0) }
     END { exit bad || !rule }' "$WORK/out" || fail "a table line does not end with the rule"
run "${SUBSET[@]}" --cases "$WORK/stages.csv"
expect_out_is_file "$EXPECTED/subset.table"
end

begin "csv and json, the same list"
run "${SUBSET[@]}" --cases "$WORK/stages.csv" --format csv
expect_rc 0
expect_out_is_file "$EXPECTED/subset.csv"
run "${SUBSET[@]}" --cases "$WORK/stages.json" --format json --sort mass-asc
expect_rc 0
expect_out_is_file "$EXPECTED/subset-mass-asc.json"
# The file's format and separators do not change the result.
"$TOOL" --catalogue "$CAT" --cases "$WORK/stages.csv" --format csv --all >"$WORK/a.csv"
"$TOOL" --catalogue "$CAT" --cases "$WORK/stages-semicolon.csv" --format csv --all >"$WORK/b.csv"
"$TOOL" --catalogue "$CAT" --cases "$WORK/stages.json" --format csv --all >"$WORK/c.csv"
cmp -s "$WORK/a.csv" "$WORK/b.csv" || fail "the semicolon file gives another list"
cmp -s "$WORK/a.csv" "$WORK/c.csv" || fail "the JSON file gives another list"
# --all lists every combination: a header and 544 rows.
[ "$(wc -l <"$WORK/a.csv")" -eq 545 ] || fail "--all lists $(wc -l <"$WORK/a.csv") lines"
# CRLF line ends, as RFC 4180 has them.
[ "$(grep -c $'\r$' "$WORK/a.csv")" -eq 545 ] || fail "not every CSV line ends in CRLF"
end

begin "one case from the command line equals a file of one case"
printf 'name,M,N,f\ncommand line,300,100,2\n' >"$WORK/one.csv"
"$TOOL" --catalogue "$CAT" --cases "$WORK/one.csv" --format csv --sfmin 2 --sfmax 3 >"$WORK/a.csv"
"$TOOL" --catalogue "$CAT" --moment 300 --load 100 --deflection 2 --format csv --sfmin 2 \
    --sfmax 3 >"$WORK/b.csv"
cmp -s "$WORK/a.csv" "$WORK/b.csv" || fail "the two lists differ"
[ "$(wc -l <"$WORK/a.csv")" -gt 10 ] || fail "the band lists too little to compare"
end

begin "imperial units"
# 100 kips*ft/ft is 444.97 kNm/m: the imperial run lists what the metric one does for the
# converted loads, with the properties in imperial units.
run --catalogue "$CAT" --moment 100 --load 0 --deflection 0 --units imperial --format json
expect_rc 0
expect_out_has '"units": "imperial"'
grep -q '"M": 100' "$WORK/out" || fail "the case is not given back in kips*ft/ft"
run --catalogue "$CAT" --moment 99999 --load 0 --deflection 0 --units imperial
expect_rc 1
expect_err_has "--moment: above the limit (0 < Bending moment =< 4651.9)"
end

begin "nothing passes"
run --catalogue "$CAT" --moment 20000 --load 0 --deflection 0
expect_rc 0
expect_out_has ": 0 combinations"
run --catalogue "$CAT" --moment 20000 --load 0 --deflection 0 --format json
expect_rc 0
expect_out_has '"combinations": []'
end

begin "catalogue errors carry the window's words"
run --catalogue "$WORK/missing.daa" --moment 1 --load 2 --deflection 3
expect_rc 1
head -n1 "$WORK/err" | grep -qxF 'qvjx-design: Unable to find the file "QVN JX Data.daa" or corrupted file.' ||
    fail "first line: $(head -n1 "$WORK/err")"
expect_err_has "$WORK/missing.daa: cannot open the file"
head -c 1000 "$CAT" >"$WORK/damaged.daa"
run --catalogue "$WORK/damaged.daa" --moment 1 --load 2 --deflection 3
expect_rc 1
head -n1 "$WORK/err" | grep -qxF 'qvjx-design: "QVN JX Data.daa" file seems to be corrupted. Reinstall original file.' ||
    fail "first line: $(head -n1 "$WORK/err")"
expect_empty out
end

begin "bad cases files name file, line and field"
printf 'name,M,N,f\na,1,2,3\nb,1,x,3\n' >"$WORK/bad.csv"
run --catalogue "$CAT" --cases "$WORK/bad.csv"
expect_rc 1
expect_err_has "qvjx-design: $WORK/bad.csv:3: field \"N\": not a number: \"x\""
printf '[{"name": "a", "M": 1, "N": 2, "f": 3},\n {"name": "b",\n  "M": -1, "N": 2, "f": 3}]\n' >"$WORK/bad.json"
run --catalogue "$CAT" --cases "$WORK/bad.json"
expect_rc 1
expect_err_has "qvjx-design: $WORK/bad.json:3: field \"M\": a load case cannot be negative"
run --catalogue "$CAT" --cases "$WORK/nowhere.csv"
expect_rc 1
expect_err_has "$WORK/nowhere.csv: cannot read the file"
expect_empty out
end

begin "unknown names list the valid ones"
run --catalogue "$CAT" --moment 1 --load 2 --deflection 3 --grade-qv "S 999"
expect_rc 1
expect_err_has 'unknown king-pile grade "S 999"; the catalogue has "S 355 J2", "S 420 M", "S 460 M", "A 690"'
run --catalogue "$CAT" --moment 1 --load 2 --deflection 3 --sheet-piles "JX 12,JX 99"
expect_rc 1
expect_err_has 'unknown sheet pile "JX 99"; the catalogue has "ALL", "JX 12"'
run --catalogue "$CAT" --moment 1 --load 2 --deflection 3 --sfmin 7
expect_rc 1
expect_err_has "1 =< Sfmin =< 5"
end

begin "--output only when the run succeeds"
run "${SUBSET[@]}" --cases "$WORK/stages.csv" --format csv --output "$WORK/result.csv"
expect_rc 0
expect_empty out
cmp -s "$WORK/result.csv" "$EXPECTED/subset.csv" || fail "the output file differs from stdout's"
run --catalogue "$CAT" --cases "$WORK/bad.csv" --output "$WORK/result.csv"
expect_rc 1
cmp -s "$WORK/result.csv" "$EXPECTED/subset.csv" || fail "a failed run changed the output file"
run --catalogue "$CAT" --cases "$WORK/bad.csv" --output "$WORK/never.csv"
[ ! -e "$WORK/never.csv" ] || fail "a failed run created the output file"
run --catalogue "$CAT" --moment 1 --load 2 --deflection 3 --output "$WORK/no/such/dir/x"
expect_rc 1
expect_err_has "$WORK/no/such/dir/x: "
left=$(find "$WORK" -name '*.tmp*' | head -n 5)
[ -z "$left" ] || fail "temporary files left behind: $left"
end

# A design saved by the program: its loads, band, grades, filters and sort order are used.
write_design() { # FILE GRADE-QV [UNITS]
    cat >"$1" <<DESIGN
{
  "format": "qvjx-design",
  "version": 1,
  "catalogue": {"file": "QVN JX Data.daa", "combinations": 544, "sha256": ""},
  "units": "${3:-metric}",
  "design-mode": "sfmin",
  "catalogue-mode": "catalogue",
  "built-up": {"king-pile": "", "thickness": "", "solution": "", "intermediary": ""},
  "moment": {"text": "300", "value": 300},
  "load": {"text": "100", "value": 100},
  "deflection": {"text": "2", "value": 2},
  "sfmin": {"text": "2.00", "value": 2},
  "sfmax": {"text": "3.00", "value": 3},
  "grades": {"king-piles": "$2", "connectors": "S 390 GP", "sheet-piles": "S 355 GP"},
  "filters": {"king-piles": "QVN 575", "solution": "ALL", "sheet-piles": ["ALL"]},
  "sort": "wel-desc",
  "selected": null,
  "lengths": {"QVN": {"text": "0", "value": 0}, "WT": {"text": "0", "value": 0},
              "YP": {"text": "0", "value": 0}, "JX": {"text": "0", "value": 0}},
  "wall": {"mode": "wall-length", "length": {"text": "0", "value": 0},
           "systems": {"text": "0", "value": 0}}
}
DESIGN
}

begin "a design file"
write_design "$WORK/Wall A.qvjx" "S 420 M"
run --catalogue "$CAT" --design "$WORK/Wall A.qvjx" --format csv
expect_rc 0
expect_empty err
"$TOOL" --catalogue "$CAT" --moment 300 --load 100 --deflection 2 --sfmin 2 --sfmax 3 \
    --grade-qv "S 420 M" --grade-wtyp "S 390 GP" --grade-jx "S 355 GP" --king-pile "QVN 575" \
    --sort wel-desc --format csv | sed 's/command line/Wall A/g' >"$WORK/by-options.csv"
expect_out_is_file "$WORK/by-options.csv"
[ "$(wc -l <"$WORK/out")" -gt 3 ] || fail "the design lists too little to compare"
# An option overrides the file.
run --catalogue "$CAT" --design "$WORK/Wall A.qvjx" --format csv --king-pile "QVN 775" --all
grep -q '^QVN 775' "$WORK/out" || fail "--king-pile did not override the file's filter"
grep -q '^QVN 575' "$WORK/out" && fail "the file's filter is still applied"
# A grade the catalogue lacks is said, and the default used, as the window does.
write_design "$WORK/Wall B.qvjx" "S 999"
run --catalogue "$CAT" --design "$WORK/Wall B.qvjx"
expect_rc 0
expect_err_has 'Steel grade of the king piles "S 999": not in the catalogue, "S 355 J2" used'
# The design's unit system, unless --units says otherwise.
write_design "$WORK/Wall D.qvjx" "S 420 M" imperial
run --catalogue "$CAT" --design "$WORK/Wall D.qvjx" --format json
expect_rc 0
expect_out_has '"units": "imperial"'
run --catalogue "$CAT" --design "$WORK/Wall D.qvjx" --format json --units metric
expect_out_has '"units": "metric"'
printf '{"format": "something else"}' >"$WORK/Wall C.qvjx"
run --catalogue "$CAT" --design "$WORK/Wall C.qvjx"
expect_rc 1
expect_err_has "$WORK/Wall C.qvjx: "
expect_empty out
end

begin "manual page"
if command -v man >/dev/null; then
    MANWIDTH=80 man --warnings -E UTF-8 -l "$MAN_PAGE" >"$WORK/man.txt" 2>"$WORK/man.err" ||
        fail "man cannot show the page"
    [ ! -s "$WORK/man.err" ] || fail "warnings: $(head -c 400 "$WORK/man.err")"
    grep -q "EXIT STATUS" "$WORK/man.txt" || fail "no EXIT STATUS section"
    # Every option of --help is in the manual page.
    "$TOOL" --help | grep -oE -- '--[a-z-]+' | sort -u >"$WORK/help-options"
    while read -r option; do
        grep -qF -- "$option" "$WORK/man.txt" || fail "the manual page lacks $option"
    done <"$WORK/help-options"
else
    echo "man is not installed; the manual page is not checked"
fi
end

finish
