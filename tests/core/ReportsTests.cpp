/*
 * Checks TextReportLines, which turns a TextReportInput snapshot of the design window into the
 * lines of the printable report. It also checks ExportLines, which writes the listed combinations
 * of a CombinationTables as a fixed-width table. Both are compared as whole files: File joins the
 * lines with CR LF, so a wrong, missing or extra line fails with the full text shown. Expected
 * reports are built from the block helpers with Concat. Variants start from BaseInput and
 * BaseReport and change only what they test. Several tests patch or erase BaseReport lines by
 * index, so adding or removing a line in any block shifts those indices.
 */
#include "reports/Export.h"
#include "reports/TextReport.h"

#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

#include "product/Product.h"

namespace qvjx {
namespace {

constexpr NumberFormat kPoint{'.'};
constexpr NumberFormat kComma{','};

using Lines = std::vector<std::string>;

// The bytes the caller writes: every line ended by CR LF.
std::string File(const Lines& lines) {
    // Every line, the last included, gets CR LF, so a missing final line ending also fails the
    // comparison.
    std::string out;
    for (const std::string& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

// Blocks are appended in the order given; an empty block adds nothing.
Lines Concat(std::initializer_list<Lines> blocks) {
    Lines out;
    for (const Lines& b : blocks) {
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

// ================================================================ text report

// A design as the window would show it: metric, JX grade list visible, combination mode and a
// computed material list with every row filled.
TextReportInput BaseInput() {
    TextReportInput in;
    // With 20 title characters before it, this text already takes the title past 50, so Head's
    // first line shows no padding.
    in.versionText = "Version 3.1.0 (demo catalogue 2024)"; // 35 characters
    in.date = "24.05.2024";
    in.combinationName = "QVN 1200-14 / JX 16 - 24";
    // These four are the only numbers the report formats itself; see MetricSections for how each
    // one is rounded.
    in.SelectedWelQV = 2500.4;
    in.SelectedWelWTYP = 1834.6;
    in.SelectedAx = 163.27;
    in.SelectedIx = 75012.4;
    in.metric = true;
    in.moment = "350";
    in.momentUnit = "kNm/m";
    in.load = "120";
    in.loadUnit = "kN/m";
    in.deflection = "25";
    in.deflectionUnit = "mm";
    in.gradeQV = "S 430 GP";
    in.gradeWTYP = "A 690";
    in.gradeJX = "S 355 GP";
    in.jxGradeVisible = true;
    in.sfQV = "1.85";
    in.sfWTYP = "2.10";
    in.sfJX = "3.02";
    in.sfMin = "1.85";
    in.sfminText = "1.50";
    in.combinationMode = true;
    // Nine rows of eight cells: rows 0 and 1 are headings, 2 is the QVN, 3 the first connector, 4
    // to 7 the optional elements, and 8 the totals, with the grand total in cell [8][7].
    in.grid = {{
        {"Sections", "Weight", "Length", "Weight", "Pieces/", "Pieces/", "Total", "Grand Total"},
        {"", "kg/m", "  m", "metric t", "system", "wall", "metric t", "metric t"},
        {"QVN 1200-14", "285.0", "12.00", "3.420", "1", "20", "68.40", "68.40"},
        {"WTD 180", "32.1", "12.00", "0.385", "1", "20", "7.70", ""},
        {"WTU 180", "32.1", "12.00", "0.385", "1", "20", "7.70", ""},
        {"YP 60", "15.0", "11.50", "0.173", "2", "40", "6.90", ""},
        {"YP 70", "16.2", "11.50", "0.186", "1", "20", "3.73", ""},
        {"JX 16", "110.3", "11.00", "1.213", "2", "38", "46.11", ""},
        {"", "", "", "", "", "", "", "140.26"},
    }};
    in.totalWallLength = "20.00";
    in.totalWallUnit = "m";
    in.fmt = kPoint;
    return in;
}

// The expected report of BaseInput, block by block, so that a test swaps only the block it
// is about and still compares the whole file.
Lines Head() {
    return {
        " QVN JX Stresses.   Version 3.1.0 (demo catalogue 2024)",
        "",
        "Combined steel wall design report                   24.05.2024",
        "_________________________________________________________________________",
        "",
        "Computed with QVN JX Stresses - demo data, not for real designs",
        "_________________________________________________________________________",
        "",
        "",
        "QVN 1200-14 / JX 16 - 24",
        "",
        "",
    };
}

// 2500.4 rounds to 2500, 1834.6 to 1835, 163.27 to 163.3 (one decimal), and 75012.4 to 75012.
Lines MetricSections() {
    return {
        "Equivalent section modulus Wel of QVN :     2500 cm\xB3/m",
        "",
        "Equivalent section modulus Wel of connectors WT/YP :     1835 cm\xB3/m",
        "",
        "Steel area Ax of QVN :           163.3 cm\xB2/m",
        "",
        "Moment of inertia of system :    75012 cm4/m",
        "",
    };
}

Lines Inputs() {
    return {
        "Bending moment :                   350 kNm/m", "",
        "Compression load :                 120 kN/m",  "",
        "Deflection:                         25 mm",    "",
        "Steel grade QVN:              S 430 GP",       "",
        "Steel grade WT/YP:               A 690",       "",
    };
}

// Printed only while jxGradeVisible is set.
Lines JxGrade() { return {"Steel grade JX:               S 355 GP", ""}; }

Lines QvWtypFactors() {
    return {
        "Safety factor of QVN :            1.85",
        "",
        "Safety factor of WT/YP :          2.10",
        "",
    };
}

// Dropped together with JxGrade when the JX grade list is hidden.
Lines JxFactor() { return {"Safety factor of JX :             3.02", ""}; }

// No empty line follows this line, because it ends the file when the material list is suppressed.
Lines MinimumFactor() { return {"Minimum safety factor :           1.85"}; }

Lines MaterialList() {
    return {
        "",
        "",
        "MATERIAL LIST",
        "",
        "",
        "   Sections     Weight     Length     Weight"
        "    Pieces/    Pieces/      Total  Grand Tot",
        "                  kg/m          m   metric t"
        "     system       wall   metric t   metric t",
        "",
        "  QVN 1200-      285.0      12.00      3.420"
        "          1         20      68.40      68.40",
        "",
        "    WTD 180       32.1      12.00      0.385"
        "          1         20       7.70           ",
        "",
        "    WTU 180       32.1      12.00      0.385"
        "          1         20       7.70           ",
        "",
        "      YP 60       15.0      11.50      0.173"
        "          2         40       6.90           ",
        "",
        "      YP 70       16.2      11.50      0.186"
        "          1         20       3.73           ",
        "",
        "      JX 16      110.3      11.00      1.213"
        "          2         38      46.11           ",
        "",
        "                                            "
        "                                      140.26",
        "",
        "",
        "",
        "Total wall length:            20.00 m",
    };
}

Lines BaseReport() {
    return Concat({Head(), MetricSections(), Inputs(), JxGrade(), QvWtypFactors(), JxFactor(),
                   MinimumFactor(), MaterialList()});
}

TEST(TextReportTest, MetricReportWithMaterialList) {
    EXPECT_EQ(File(TextReportLines(BaseInput())), File(BaseReport()));
}

// Only the section properties are converted. Moment, load and deflection are printed as typed,
// even in kN/m and mm. The hidden grade list drops both JX lines, Sfmin mode prints the typed
// requirement, and the placeholder grand total ends the file there.
TEST(TextReportTest, ImperialSfminModeWithoutJxGradeOrMaterialList) {
    TextReportInput in = BaseInput();
    in.metric = false;
    in.SelectedWelQV = 2000;
    in.SelectedWelWTYP = 1500;
    in.moment = "258.1";
    in.momentUnit = "kip.ft/ft";
    in.jxGradeVisible = false;
    in.combinationMode = false;
    in.grid[8][7] = kNoValue;

    const Lines expected =
        Concat({Head(),
                {
                    "Equivalent section modulus Wel of QVN :     37.2 in\xB3/ft",
                    "",
                    "Equivalent section modulus Wel of connectors WT/YP :     27.9 in\xB3/ft",
                    "",
                    "Steel area Ax of QVN :            7.71 in\xB2/ft",
                    "",
                    "Moment of inertia of system :    549.3 in4/ft",
                    "",
                    "Bending moment :                 258.1 kip.ft/ft",
                    "",
                    "Compression load :                 120 kN/m",
                    "",
                    "Deflection:                         25 mm",
                    "",
                    "Steel grade QVN:              S 430 GP",
                    "",
                    "Steel grade WT/YP:               A 690",
                    "",
                    "Safety factor of QVN :            1.85",
                    "",
                    "Safety factor of WT/YP :          2.10",
                    "",
                    "Required safety factor :          1.50",
                }});
    EXPECT_EQ(File(TextReportLines(in)), File(expected));
}

// The four section properties are the only numbers the report formats itself; the unit
// system picks the directive and factor, the user's separator replaces the point.
struct SectionCase {
    // Each case supplies only the section block; every other block of the report stays as in
    // BaseReport.
    const char* name;
    bool metric;
    NumberFormat fmt;
    double wel, welWTYP, ax, ix;
    Lines expected;
};

class TextReportSectionTest : public ::testing::TestWithParam<SectionCase> {};

TEST_P(TextReportSectionTest, WholeReport) {
    const SectionCase& c = GetParam();
    TextReportInput in = BaseInput();
    in.metric = c.metric;
    in.fmt = c.fmt;
    in.SelectedWelQV = c.wel;
    in.SelectedWelWTYP = c.welWTYP;
    in.SelectedAx = c.ax;
    in.SelectedIx = c.ix;
    const Lines expected = Concat({Head(), c.expected, Inputs(), JxGrade(), QvWtypFactors(),
                                   JxFactor(), MinimumFactor(), MaterialList()});
    EXPECT_EQ(File(TextReportLines(in)), File(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Units, TextReportSectionTest,
    ::testing::Values(
        SectionCase{"MetricComma",
                    true,
                    kComma,
                    2500.4,
                    1834.6,
                    163.27,
                    75012.4,
                    {
                        "Equivalent section modulus Wel of QVN :     2500 cm\xB3/m",
                        "",
                        "Equivalent section modulus Wel of connectors WT/YP :     1835 cm\xB3/m",
                        "",
                        "Steel area Ax of QVN :           163,3 cm\xB2/m",
                        "",
                        "Moment of inertia of system :    75012 cm4/m",
                        "",
                    }},
        // Values wider than the field push the unit right; nothing is cut.
        SectionCase{"MetricWide",
                    true,
                    kPoint,
                    123456789,
                    0,
                    1234567.8,
                    0.4,
                    {
                        "Equivalent section modulus Wel of QVN : 123456789 cm\xB3/m",
                        "",
                        "Equivalent section modulus Wel of connectors WT/YP :        0 cm\xB3/m",
                        "",
                        "Steel area Ax of QVN :        1234567.8 cm\xB2/m",
                        "",
                        "Moment of inertia of system :        0 cm4/m",
                        "",
                    }},
        SectionCase{"ImperialPoint",
                    false,
                    kPoint,
                    2000,
                    1834.6,
                    163.27,
                    75000,
                    {
                        "Equivalent section modulus Wel of QVN :     37.2 in\xB3/ft",
                        "",
                        "Equivalent section modulus Wel of connectors WT/YP :     34.1 in\xB3/ft",
                        "",
                        "Steel area Ax of QVN :            7.71 in\xB2/ft",
                        "",
                        "Moment of inertia of system :    549.2 in4/ft",
                        "",
                    }},
        SectionCase{"ImperialComma",
                    false,
                    kComma,
                    2500,
                    1500,
                    21.16663,
                    136.558158,
                    {
                        "Equivalent section modulus Wel of QVN :     46,5 in\xB3/ft",
                        "",
                        "Equivalent section modulus Wel of connectors WT/YP :     27,9 in\xB3/ft",
                        "",
                        "Steel area Ax of QVN :            1,00 in\xB2/ft",
                        "",
                        "Moment of inertia of system :      1,0 in4/ft",
                        "",
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// The title keeps the first 40 characters of the version caption and pads to 50; characters
// count in the written code page, so the cut must come after the conversion.
struct VersionCase {
    const char* name;
    const char* version;
    const char* line;
};

class TextReportVersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(TextReportVersionTest, TitleLine) {
    TextReportInput in = BaseInput();
    in.versionText = GetParam().version;
    Lines expected = BaseReport();
    expected[0] = GetParam().line;
    EXPECT_EQ(File(TextReportLines(in)), File(expected));
}

// The title line is padded to 50 characters: 20 fixed characters, then the version padded to 30,
// so "3.1" gets 27 blanks. A version of 40 characters gives 60 with no padding. Longer versions
// are cut at 40 written characters, so the UTF-8 "ü" counts as one and "X" is the character
// dropped.
INSTANTIATE_TEST_SUITE_P(
    Versions, TextReportVersionTest,
    ::testing::Values(
        // The text every window shows, from the generated header: 55 characters, unpadded.
        VersionCase{"TheProgramsOwn", kVersionText,
                    " QVN JX Stresses.    Beta Version 2.2.4. February 2017 "},
        VersionCase{"Short", "3.1", " QVN JX Stresses.   3.1                           "},
        VersionCase{"Empty", "", " QVN JX Stresses.                                 "},
        VersionCase{"Exactly40", "Version 3.1.0 (demo catalogue 2024) 1234",
                    " QVN JX Stresses.   Version 3.1.0 (demo catalogue 2024) 1234"},
        VersionCase{"CutAt40", "Version 3.1.0 (demo catalogue 2024) 12345678",
                    " QVN JX Stresses.   Version 3.1.0 (demo catalogue 2024) 1234"},
        // 39 ASCII characters, then "ü" (two bytes in UTF-8, one written) and "X".
        VersionCase{"CutCountsWrittenBytes", "Version 3.1.0 (demo catalogue 2024) 123\xC3\xBCX",
                    " QVN JX Stresses.   Version 3.1.0 (demo catalogue 2024) 123\xFC"},
        VersionCase{"UnrepresentableBecomesSubstitute", "3.1 \xE2\x86\x92 demo",
                    " QVN JX Stresses.   3.1 ? demo                    "}),
    [](const auto& info) { return std::string(info.param.name); });

// The factor texts are right-aligned in eight characters; a longer text is printed whole, and an
// empty one prints as eight blanks.
TEST(TextReportTest, ResultCaptionsRightAlignedInEightNeverCut) {
    TextReportInput in = BaseInput();
    in.sfQV = ">100";
    in.sfWTYP = "N/A";
    in.sfJX = "123456789.25";
    in.sfMin = "";
    const Lines expected = Concat({Head(),
                                   MetricSections(),
                                   Inputs(),
                                   JxGrade(),
                                   {
                                       "Safety factor of QVN :            >100",
                                       "",
                                       "Safety factor of WT/YP :           N/A",
                                       "",
                                       "Safety factor of JX :         123456789.25",
                                       "",
                                       "Minimum safety factor :               ",
                                   },
                                   MaterialList()});
    EXPECT_EQ(File(TextReportLines(in)), File(expected));
}

// Grades are converted to the code page first, then cut to eleven: "S 460 GP (h" is eleven
// characters. "S 355" is short and is only right-aligned.
TEST(TextReportTest, GradeTextsCutToElevenBeforeRightAligning) {
    TextReportInput in = BaseInput();
    in.gradeQV = "S 460 GP (high strength)";
    // "ü" is two UTF-8 bytes: a cut before converting would lose the "-".
    in.gradeWTYP = "X 355 G\xC3\xBCte-extra";
    in.gradeJX = "S 355";
    const Lines expected = Concat({Head(),
                                   MetricSections(),
                                   {
                                       "Bending moment :                   350 kNm/m",
                                       "",
                                       "Compression load :                 120 kN/m",
                                       "",
                                       "Deflection:                         25 mm",
                                       "",
                                       "Steel grade QVN:              S 460 GP (h",
                                       "",
                                       "Steel grade WT/YP:            X 355 G\xFCte-",
                                       "",
                                       "Steel grade JX:                  S 355",
                                       "",
                                   },
                                   QvWtypFactors(),
                                   JxFactor(),
                                   MinimumFactor(),
                                   MaterialList()});
    EXPECT_EQ(File(TextReportLines(in)), File(expected));
}

// Texts copied from the controls are UTF-8 and written in the code page: "²" and "·" become
// one byte each, a character the code page lacks becomes "?".
TEST(TextReportTest, ControlTextsWrittenInCodePage) {
    // Dates, names and unit texts are all converted, and the fields keep their width in written
    // bytes, so "1?200" right-aligns like any five-character text.
    TextReportInput in = BaseInput();
    in.combinationName = "QVN 1200\xE2\x86\x92JX 16 \xC2\xB2";
    in.momentUnit = "kN\xC2\xB7m/m";
    in.load = "1\xE2\x80\x89"
              "200"; // thin space: not in the code page
    in.date = "24\xE2\x80\x93"
              "05"; // en dash: byte 0x96
    Lines expected = BaseReport();
    expected[2] = "Combined steel wall design report                        24\x96"
                  "05";
    expected[9] = "QVN 1200?JX 16 \xB2";
    expected[20] = "Bending moment :                   350 kN\xB7m/m";
    expected[22] = "Compression load :               1?200 kN/m";
    EXPECT_EQ(File(TextReportLines(in)), File(expected));
}

TEST(TextReportTest, HiddenJxGradeListDropsBothJxLines) {
    TextReportInput in = BaseInput();
    in.jxGradeVisible = false;
    const Lines expected = Concat(
        {Head(), MetricSections(), Inputs(), QvWtypFactors(), MinimumFactor(), MaterialList()});
    EXPECT_EQ(File(TextReportLines(in)), File(expected));
}

// The last factor line follows the design mode: the computed minimum when a combination is
// selected, the typed requirement in Sfmin mode; the other text must not leak in.
struct ModeCase {
    // combinationMode selects which factor text is printed; line is the factor line expected in
    // that mode.
    const char* name;
    bool combinationMode;
    const char* line;
};

class TextReportModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(TextReportModeTest, FactorLineBeforeMaterialList) {
    TextReportInput in = BaseInput();
    in.combinationMode = GetParam().combinationMode;
    // Two different texts, so the one the mode does not select would show if it leaked; "4,5" goes
    // through unchanged with a point format, because control texts are not reformatted.
    in.sfMin = "1.23";
    in.sfminText = "4,5";
    const Lines expected = Concat({Head(),
                                   MetricSections(),
                                   Inputs(),
                                   JxGrade(),
                                   QvWtypFactors(),
                                   JxFactor(),
                                   {GetParam().line},
                                   MaterialList()});
    EXPECT_EQ(File(TextReportLines(in)), File(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TextReportModeTest,
    ::testing::Values(ModeCase{"Combination", true, "Minimum safety factor :           1.23"},
                      ModeCase{"Sfmin", false, "Required safety factor :           4,5"}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the placeholder in the grand-total cell suppresses the list; an empty cell (a list
// never computed) and placeholders in other cells do not.
TEST(TextReportMaterialListTest, PlaceholderGrandTotalEndsFileAtFactorLine) {
    TextReportInput in = BaseInput();
    // The grand-total cell holds exactly " ---- ", blanks included.
    in.grid[8][7] = " ---- ";
    const Lines expected = Concat({Head(), MetricSections(), Inputs(), JxGrade(), QvWtypFactors(),
                                   JxFactor(), MinimumFactor()});
    EXPECT_EQ(File(TextReportLines(in)), File(expected));
}

TEST(TextReportMaterialListTest, OtherGrandTotalTextsKeepTheList) {
    struct Case {
        const char* cell;
        const char* row8;
    };
    for (const Case& c : {
             // An empty cell prints as blanks; "----" and " ---- x" differ from the placeholder
             // and are printed as ordinary cells.
             Case{"", "                                            "
                      "                                            "},
             Case{"----", "                                            "
                          "                                        ----"},
             Case{" ---- x", "                                            "
                             "                                      ---- x"},
         }) {
        TextReportInput in = BaseInput();
        in.grid[8][7] = c.cell;
        in.grid[2][7] = " ---- ";
        Lines expected = BaseReport();
        expected[47] = "  QVN 1200-      285.0      12.00      3.420"
                       "          1         20      68.40      ---- ";
        expected[59] = c.row8;
        EXPECT_EQ(File(TextReportLines(in)), File(expected)) << '"' << c.cell << '"';
    }
}

// Rows 4 to 7 hold the optional elements; one whose name cell prints blank is left out with
// its empty line. The test is on the printed (cut) cell, so a name starting with nine blanks
// counts as blank. Rows 2, 3 and 8 stay whatever they hold.
struct BlankRowCase {
    // rows are the grid rows whose name cell is overwritten with cell; droppedLines are the
    // BaseReport lines the case expects to be removed.
    const char* name;
    std::vector<std::size_t> rows;
    const char* cell;
    std::vector<std::size_t> droppedLines; // indices into BaseReport(), descending
};

class TextReportBlankRowTest : public ::testing::TestWithParam<BlankRowCase> {};

TEST_P(TextReportBlankRowTest, WholeReport) {
    const BlankRowCase& c = GetParam();
    TextReportInput in = BaseInput();
    for (const std::size_t r : c.rows) {
        in.grid[r][0] = c.cell;
    }
    Lines expected = BaseReport();
    // Erasing from the highest index down keeps the lower indices still valid.
    for (const std::size_t i : c.droppedLines) {
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Rows 2 and 3 are kept with a blank name cell.
    if (!c.rows.empty() && c.rows.front() == 2) {
        expected[47] = "                 285.0      12.00      3.420"
                       "          1         20      68.40      68.40";
        expected[49] = "                  32.1      12.00      0.385"
                       "          1         20       7.70           ";
    }
    EXPECT_EQ(File(TextReportLines(in)), File(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TextReportBlankRowTest,
    ::testing::Values(BlankRowCase{"Row4Empty", {4}, "", {52, 51}},
                      BlankRowCase{"Row5Blanks", {5}, "    ", {54, 53}},
                      BlankRowCase{"Row6NineBlanksThenText", {6}, "         YP 70", {56, 55}},
                      BlankRowCase{"Row7Empty", {7}, "", {58, 57}},
                      BlankRowCase{
                          "AllOptionalRows", {4, 5, 6, 7}, "", {58, 57, 56, 55, 54, 53, 52, 51}},
                      BlankRowCase{"Rows2And3Kept", {2, 3}, "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextReportMaterialListTest, CellsConvertedThenCutToNine) {
    TextReportInput in = BaseInput();
    in.grid[0][7] = "Grand Total";
    // Five written characters, right-aligned to the same width as "kg/m" plus one.
    in.grid[1][1] = "kg/m\xC2\xB2"; // 6 UTF-8 bytes, 5 written
    in.grid[2][0] = "Gr\xC3\xB6\xC3\x9F"
                    "e-1234";    // 10 characters, 12 UTF-8 bytes
    in.grid[3][1] = "123456789"; // exactly nine: kept whole
    // Ten characters, cut to "123456789" like the nine-character cell above it.
    in.grid[3][2] = "1234567890";
    Lines expected = BaseReport();
    expected[45] = "                 kg/m\xB2          m   metric t"
                   "     system       wall   metric t   metric t";
    expected[47] = "  Gr\xF6\xDF"
                   "e-123      285.0      12.00      3.420"
                   "          1         20      68.40      68.40";
    expected[49] = "    WTD 180  123456789  123456789      0.385"
                   "          1         20       7.70           ";
    EXPECT_EQ(File(TextReportLines(in)), File(expected));
}

// ================================================================ export

// Tables filled by hand; the columns the export does not read stay empty.
CombinationTables MakeTables(std::initializer_list<const char*> names, std::vector<double> inertia,
                             std::vector<double> wel, std::vector<double> mass) {
    // CombinationCount follows the number of names even when a property vector is shorter, which
    // the index test relies on.
    CombinationTables t;
    for (const char* n : names) {
        t.CombinationNames.push_back(String35::FromBytes(n));
    }
    t.CombinationCount = static_cast<std::int32_t>(t.CombinationNames.size());
    t.CombProps[1] = std::move(inertia);
    t.CombProps[2] = std::move(wel);
    t.CombProps[7] = std::move(mass);
    return t;
}

// The unit row carries a third unit for the inertia column that the heading row does not name;
// data rows hold Wel, the 100 percent mass (slot 7) and the inertia, in that order.
const Lines kMetricHeadings = {
    "--- QVN / JX Combination ----   Wel(QVN)    Weight",
    "                                 [cm3/m]        [kg/m2]   [cm4/m]",
    "",
};
const Lines kImperialHeadings = {
    "--- QVN / JX Combination ----   Wel(QVN)    Weight",
    "                                [in3/ft]       [lb/ft2]  [in4/ft]",
    "",
};

// Three combinations with distinct values in every column, shared by the ExportTest cases.
class ExportTest : public ::testing::Test {
protected:
    // Each property is distinct, so a swapped column shows.
    const CombinationTables tables =
        MakeTables({"QVN 1200-14 / JX 16 - 24", "QVN 575 A-C1", "QVN 775 B-12 / JX 12"},
                   {75000, 120000.5, 98765.4}, {2500, 4321.6, 3000.04}, {180.24, 99.94, 205});
};

TEST_F(ExportTest, EmptyListGivesHeadingsAndOneEmptyLine) {
    // An empty list prints only the headings, whose third line is the empty one.
    EXPECT_EQ(File(ExportLines(tables, {}, true, kPoint)), File(kMetricHeadings));
    EXPECT_EQ(File(ExportLines(tables, {}, false, kPoint)), File(kImperialHeadings));
}

// Rows follow the listed order, not the table order. Wel rounds to whole numbers (4321.6 gives
// 4322), weight to one decimal (99.94 gives 99.9), and inertia 120000.5 goes to the even
// neighbour, 120000.
TEST_F(ExportTest, MetricInListOrder) {
    const std::vector<std::int32_t> listed = {0, 2, 1};
    const Lines expected = Concat({kMetricHeadings,
                                   {
                                       "QVN 1200-14 / JX 16 - 24              2500     180.2"
                                       "     75000",
                                       "QVN 775 B-12 / JX 12                  3000     205.0"
                                       "     98765",
                                       "QVN 575 A-C1                          4322      99.9"
                                       "    120000",
                                   }});
    EXPECT_EQ(File(ExportLines(tables, listed, true, kPoint)), File(expected));
}

// The imperial widths are the same, with one decimal for Wel and inertia and two for weight:
// 4321.6 gives 80.4, 99.94 gives 20.47, and 120000.5 gives 878.8.
TEST_F(ExportTest, ImperialUsesTheProgramFactors) {
    const std::vector<std::int32_t> listed = {0, 1};
    // 180.24 / 4.883 = 36.912 (the printed table's 4.882445 would give 36.916).
    const Lines expected = Concat({kImperialHeadings,
                                   {
                                       "QVN 1200-14 / JX 16 - 24              46.5     36.91"
                                       "     549.2",
                                       "QVN 575 A-C1                          80.4     20.47"
                                       "     878.8",
                                   }});
    EXPECT_EQ(File(ExportLines(tables, listed, false, kPoint)), File(expected));
}

TEST_F(ExportTest, CommaSeparator) {
    const std::vector<std::int32_t> listed = {0};
    EXPECT_EQ(File(ExportLines(tables, listed, true, kComma)),
              File(Concat({kMetricHeadings,
                           {"QVN 1200-14 / JX 16 - 24              2500     180,2     75000"}})));
    EXPECT_EQ(File(ExportLines(tables, listed, false, kComma)),
              File(Concat({kImperialHeadings,
                           {"QVN 1200-14 / JX 16 - 24              46,5     36,91     549,2"}})));
}

// Names are catalogue bytes and go out unchanged; one longer than the column is not cut.
TEST(ExportNamesTest, LongNamePushesValuesRight) {
    // The name column is 32 wide and each value field is 10. A 35-character name therefore moves
    // "2500" three places right, and the two catalogue bytes in "JX \xB2\xFC" each count as one
    // character.
    const CombinationTables t = MakeTables(
        {"QVN 1200-14 / JX 16 - 24 extra long", "12345678901234567890123456789012", "JX \xB2\xFC"},
        {75000, 1, 2}, {2500, 3, 4}, {180.24, 5, 6});
    const std::vector<std::int32_t> listed = {0, 1, 2};
    const Lines expected = Concat({kMetricHeadings,
                                   {
                                       "QVN 1200-14 / JX 16 - 24 extra long      2500     180.2"
                                       "     75000",
                                       "12345678901234567890123456789012         3       5.0"
                                       "         1",
                                       "JX \xB2\xFC                                    4       6.0"
                                       "         2",
                                   }});
    EXPECT_EQ(File(ExportLines(t, listed, true, kPoint)), File(expected));
}

// Lines of the list that are not combinations, or a damaged index, must not be looked up.
TEST(ExportIndicesTest, IndicesOutsideTheTablesAreSkipped) {
    // The mass column is one short: the third name has no complete record.
    const CombinationTables t = MakeTables({"A", "B", "C"}, {10, 20, 30}, {1, 2, 3}, {4, 5});
    // Index 2 has no mass entry, 3 is past the names, and the negative and extreme values are out
    // of range, so all of these are skipped. The duplicate 1 prints B twice.
    const std::vector<std::int32_t> listed = {-1, 1, 3, 2, 0, 2147483647, -2147483647 - 1, 1};
    const Lines expected = Concat({kMetricHeadings,
                                   {
                                       "B                                        2       5.0"
                                       "        20",
                                       "A                                        1       4.0"
                                       "        10",
                                       "B                                        2       5.0"
                                       "        20",
                                   }});
    EXPECT_EQ(File(ExportLines(t, listed, true, kPoint)), File(expected));
    // Empty tables leave every index out of range, so only the headings remain.
    EXPECT_EQ(File(ExportLines(CombinationTables{}, listed, true, kPoint)), File(kMetricHeadings));
}

} // namespace
} // namespace qvjx
