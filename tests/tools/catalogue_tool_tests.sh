#!/usr/bin/env bash
# Runs qvjx-catalogue the way the build and a catalogue maintainer do, and checks exit
# codes, messages and output. Every failed check prints the case and what differed.
#
#   catalogue_tool_tests.sh PATH/TO/qvjx-catalogue PATH/TO/demo-catalogue.json

set -u

if [ $# -ne 2 ]; then
    echo "usage: $0 QVJX_CATALOGUE DEMO_SOURCE" >&2
    exit 2
fi
# Absolute, since some cases run from another folder.
TOOL=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
DEMO_SOURCE=$2

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

source "$(dirname "${BASH_SOURCE[0]}")/tool_checks.sh"

expect_err_is() {
    local actual
    actual=$(cat "$WORK/err")
    if [ "$actual" != "$1" ]; then
        fail "stderr is '$actual', expected '$1'"
    fi
}
expect_no_leftovers() { # directory
    local left
    left=$(find "$1" -name '*.tmp*' | head -n 5)
    if [ -n "$left" ]; then
        fail "temporary files left behind: $left"
    fi
}

# A source small enough to work the listing out by hand: one king pile, one JX form "-1"
# whose system has a combined width of exactly 1 m, one stand-alone form "-C" with a width of
# 1.25 m and two king piles (its fixed area is not 0). One key a line, so that variant()
# can swap single tables.
cat >"$WORK/tiny.json" <<'EOF'
{
"SectionNames": ["Section 1"],
"SectionValues1": [1], "SectionValues2": [2], "SectionValues3": [3],
"SectionValues4": [4], "SectionValues5": [5],
"GradeNamesQV": ["S 355"], "GradeFyQV": [[355], [51.5]],
"GradeNamesWTYP": ["S 390"], "GradeFyWTYP": [[390], [56.5]],
"GradeNamesJX": ["A 690"], "GradeFyJX": [[345], [50]],
"FormNames": ["-1", "-C"],
"JXFormCount": 1,
"KingPileFilterNames": ["QVN 1", "QVN 1 A"],
"GroupSectionCounts": [1], "GroupAuxCounts": [2], "GroupFormCounts": [1],
"KingPileNames": ["QVN 1 A"],
"KingPileConnector1": [0],
"KingPileConnector2": [1],
"KingPileConnector3": [1],
"ConnectorNames": ["WT 1", "WT 2"], "ConnectorMass": [20, 30],
"JXNames": ["JX Ä1"],
"JXHeight": [400], "JXArea": [50], "JXInertia": [10000], "JXWidth": [500], "JXMass": [39.25],
"SystemNames": ["QVN 1 A-1", "QVN 1 A-C"],
"SysDistFlange": [250, 200],
"SysDistFlange2": [240, 150],
"SysDistConnector": [400, 320],
"SysAreaKingPile": [100, 100],
"SysAreaScaled1": [10, 5],
"SysAreaScaled2": [20, 0],
"SysAreaFixed": [0, 40],
"SysInertia": [90000, 100000],
"SysWidth": [500, 1250],
"SysNominalWidth": [400, 1200]
}
EOF

# The tiny source with the line that starts with "KEY": replaced by TEXT.
variant() { # KEY TEXT OUTPUT
    local key=$1 text=$2 out=$3
    awk -v key="\"$key\":" -v text="$text" \
        'index($0, key) == 1 { print text; next } { print }' "$WORK/tiny.json" >"$out"
    if cmp -s "$WORK/tiny.json" "$out"; then
        echo "test script error: no line starts with \"$key\":" >&2
        exit 2
    fi
}

# ---------------------------------------------------------------------------------------
begin "--help prints the usage on stdout"
for flag in --help -h; do
    run "$flag"
    expect_rc 0
    expect_empty err
    grep -q '^usage: qvjx-catalogue build SOURCE.json -o FILE$' "$WORK/out" ||
        fail "$flag: no usage line on stdout"
done
end

begin "usage errors exit 2 with the usage on stderr"
while IFS= read -r args; do
    eval "set -- $args"
    (cd "$WORK" && "$TOOL" "$@" >"$WORK/out" 2>"$WORK/err")
    rc=$?
    if [ "$rc" -ne 2 ]; then
        fail "args '$args': exit status $rc, expected 2"
    fi
    grep -q '^usage: ' "$WORK/err" || fail "args '$args': no usage text on stderr"
    expect_empty out
done <<'EOF'

frobnicate
build
build tiny.json
build tiny.json -o
build -o never.daa
build tiny.json other.json -o never.daa
build tiny.json -o never.daa -o never2.daa
build tiny.json --force -o never.daa
list
list a.daa b.daa
info
info a.daa b.daa
--help extra
EOF
if ls "$WORK"/never* >/dev/null 2>&1; then
    fail "a usage error wrote a file"
fi
end

# ---------------------------------------------------------------------------------------
DEMO="$WORK/demo.daa"

begin "build the demo catalogue"
run build "$DEMO_SOURCE" -o "$DEMO"
expect_rc 0
expect_empty out
expect_empty err
[ -s "$DEMO" ] || fail "no catalogue written"
expect_no_leftovers "$WORK"
end

begin "building again gives the same bytes"
run build "$DEMO_SOURCE" -o "$WORK/demo2.daa"
expect_rc 0
cmp -s "$DEMO" "$WORK/demo2.daa" || fail "two builds of the same source differ"
run build "$DEMO_SOURCE" -o "$WORK/demo2.daa"
expect_rc 0
cmp -s "$DEMO" "$WORK/demo2.daa" || fail "building over an existing file changed the result"
end

begin "info on the demo catalogue"
cat >"$WORK/expected" <<'EOF'
SectionCount=7
HeaderValue1=0
HeaderValue2=0
HeaderValue3=0
GradeCountQV=4
GradeCountWTYP=4
GradeCountJX=5
KingPileCount=16
ConnectorCount=6
JXCount=8
KingPileGroupCount=4
FilterSectionCount=16
FormCount=6
JXFormCount=4
SystemCount=96
GroupSectionTotal=16
SystemsPerJX=64
CombinationCount=544
JXCombinationStart=0,64,128,192,256,320,384,448,512
EOF
run info "$DEMO"
expect_rc 0
expect_empty err
expect_out_is_file "$WORK/expected"
end

begin "list on the demo catalogue"
run list "$DEMO"
expect_rc 0
expect_empty err
lines=$(wc -l <"$WORK/out")
[ "$lines" -eq 544 ] || fail "$lines lines, expected 544"
bad=$(awk -F'\t' -v num='^-?[0-9]+(\\.[0-9]+)?(e[-+][0-9]+)?$' '
    NF != 14 { print NR ": " NF " fields"; exit }
    $1 != NR - 1 { print NR ": index " $1; exit }
    { for (i = 3; i <= 14; ++i) if ($i !~ num) { print NR ": field " i " is " $i; exit } }
' "$WORK/out")
[ -z "$bad" ] || fail "malformed line $bad"
# The JX systems in catalogue order for every JX, then the stand-alone systems.
: >"$WORK/expected"
for jx in 12 14 16 18 20 22 25 28; do
    for group in 575 775 975 1075; do
        for section in A B C D; do
            for form in -12 -14 -24 -26; do
                echo "QVN $group $section$form / JX $jx" >>"$WORK/expected"
            done
        done
    done
done
for group in 575 775 975 1075; do
    for section in A B C D; do
        for form in -C1 -C23; do
            echo "QVN $group $section$form" >>"$WORK/expected"
        done
    done
done
cut -f2 "$WORK/out" >"$WORK/names"
diff -u "$WORK/expected" "$WORK/names" >"$WORK/diff" ||
    { fail "combination names differ:"; head -n 20 "$WORK/diff"; }
end

# ---------------------------------------------------------------------------------------
TINY="$WORK/tiny.daa"

begin "list of a catalogue worked out by hand"
run build "$WORK/tiny.json" -o "$TINY"
expect_rc 0
expect_empty err
run list "$TINY"
expect_rc 0
expect_empty err
printf '%s\n' \
    "0	QVN 1 A-1 / JX Ä1	100000	4000	2500	130	116.18000000000001	128.74000000000001	141.30000000000001	5000	1	4165	0.90000000000000002	100" \
    "1	QVN 1 A-C	80000	4000	2500	196	0	0	153.86000000000001	0	1.25	5335	1.2	100" \
    >"$WORK/expected"
expect_out_is_file "$WORK/expected"
run info "$TINY"
expect_rc 0
grep -qx 'CombinationCount=2' "$WORK/out" || fail "info lacks CombinationCount=2"
grep -qx 'JXCombinationStart=0,1' "$WORK/out" || fail "info lacks JXCombinationStart=0,1"
grep -qx 'FilterSectionCount=1' "$WORK/out" || fail "info lacks FilterSectionCount=1"
end

# ---------------------------------------------------------------------------------------
begin "damaged and missing catalogue files exit 1"
size=$(wc -c <"$DEMO")
head -c $((size - 1)) "$DEMO" >"$WORK/short.daa"
head -c 1000 "$DEMO" >"$WORK/cut.daa"
: >"$WORK/empty.daa"
cp "$DEMO" "$WORK/header.daa"
# GradeCountQV is the fifth 16-bit word of the header.
printf '\310\000' | dd of="$WORK/header.daa" bs=1 seek=8 conv=notrunc status=none
while IFS='|' read -r file message; do
    for command in list info; do
        run "$command" "$WORK/$file"
        if [ "$rc" -ne 1 ]; then
            fail "$command $file: exit status $rc, expected 1"
        fi
        expect_empty out
        expected="qvjx-catalogue: $WORK/$file: $message"
        actual=$(cat "$WORK/err")
        case "$actual" in
        "$expected"*) ;;
        *) fail "$command $file: stderr is '$actual', expected it to start with '$expected'" ;;
        esac
    done
done <<'EOF'
short.daa|block 48 (SysNominalWidth): file ends after 767 of 768 bytes
cut.daa|block 21 (KingPileFilterNames): file ends after
empty.daa|header: file ends after 0 of 26 bytes
header.daa|header: GradeCountQV 200 is outside -128..127
missing.daa|cannot open the file
EOF
end

# ---------------------------------------------------------------------------------------
begin "malformed sources exit 1 naming the source and the fault"
n=0
while IFS='|' read -r key text message; do
    n=$((n + 1))
    source="$WORK/bad$n.json"
    variant "$key" "$text" "$source"
    run build "$source" -o "$WORK/bad$n.daa"
    if [ "$rc" -ne 1 ]; then
        fail "$key -> $text: exit status $rc, expected 1"
    fi
    expect_empty out
    actual=$(cat "$WORK/err")
    if [ "$actual" != "qvjx-catalogue: $source: $message" ]; then
        case "$message" in
        "byte "*) # nlohmann's own wording follows the position
            case "$actual" in
            "qvjx-catalogue: $source: $message"*) ;;
            *) fail "$key -> $text: stderr is '$actual', expected '... $message...'" ;;
            esac
            ;;
        *) fail "$key -> $text: stderr is '$actual', expected 'qvjx-catalogue: $source: $message'" ;;
        esac
    fi
    [ -e "$WORK/bad$n.daa" ] && fail "$key -> $text: a catalogue was written"
done <<'EOF'
JXNames|"JXNames": ["JX Ä1",|byte 692: parse error at line 18, column 11
JXNames|"JXNames": ["JX Ä1"], "SysWdth": [1],|"SysWdth": unknown key
SysWidth|"SysWidth": [500, "wide"],|"SysWidth"[1]: expected a number
JXNames|"JXNames": ["JX 12345678901234"],|"JXNames"[0]: "JX 12345678901234" is 17 bytes, more than 16
JXNames|"JXNames": ["JX Ω"],|"JXNames"[0]: "JX Ω" has "Ω", which Windows-1252 lacks
JXHeight|"JXHeight": [400], "JXArea": [50, 60], "JXInertia": [10000], "JXWidth": [500], "JXMass": [39.25],|"JXArea": has 2 entries, "JXNames" has 1
JXFormCount|"JXFormCount": 0,|the program would refuse this catalogue: block 37 (SystemCount): SystemCount 2 is below the 3 systems the groups and forms need
KingPileConnector2|"KingPileConnector2": [5],|the program would refuse this catalogue: block 27 (KingPileConnector2): king pile 0 names connector 5, outside 0..1
SysDistFlange|"SysDistFlange": [0, 200],|the program would refuse this catalogue: block 39 (SysDistFlange): system 0 has a distance of 0
EOF
end

begin "a failed build leaves the existing catalogue as it was"
cp "$DEMO" "$WORK/kept.daa"
variant SysWidth '"SysWidth": [500, "wide"],' "$WORK/badwidth.json"
run build "$WORK/badwidth.json" -o "$WORK/kept.daa"
expect_rc 1
variant JXFormCount '"JXFormCount": 0,' "$WORK/refused.json"
run build "$WORK/refused.json" -o "$WORK/kept.daa"
expect_rc 1
cmp -s "$DEMO" "$WORK/kept.daa" || fail "the existing catalogue was changed"
expect_no_leftovers "$WORK"
end

begin "unreadable source and unwritable output exit 1"
run build "$WORK/missing.json" -o "$WORK/never.daa"
expect_rc 1
expect_err_is "qvjx-catalogue: $WORK/missing.json: cannot read the file"
run build "$WORK/tiny.json" -o "$WORK/no/such/folder/x.daa"
expect_rc 1
expect_err_has "qvjx-catalogue: $WORK/no/such/folder/x.daa: "
mkdir "$WORK/a-folder"
run build "$WORK/tiny.json" -o "$WORK/a-folder"
expect_rc 1
expect_err_has "qvjx-catalogue: $WORK/a-folder: cannot replace the file"
[ -d "$WORK/a-folder" ] || fail "the folder in the way was removed"
expect_no_leftovers "$WORK"
end

finish
