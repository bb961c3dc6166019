/*
 * Tests the built-up system code. It covers the intermediary radio list and its column count, how
 * the system name is composed, and the substring look-up of king-pile and sheet-pile entries in
 * that name. It also checks the result's display texts and per-metre stored values, the results
 * that cannot be computed, and how a built-up choice replaces the selected catalogue line and its
 * safety factors. Most tests share the Tables() data, whose distinct values reveal a column read
 * from the wrong entry.
 */
#include "builtup/BuiltUp.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "design/DesignState.h"
#include "design/SafetyFactors.h"
#include "document/Document.h"
#include "text/NumberFormat.h"

namespace qvjx {
namespace {

// The display tests run with both separators; only the decimal character changes.
constexpr NumberFormat kPoint{'.'};
constexpr NumberFormat kComma{','};

// The arguments follow the field order of BuiltUpKingEntry. sectionArea defaults to 0, which
// BuiltUpKingPileArea treats as having no area.
BuiltUpKingEntry King(const char* name, double fibre, double connectorFibre, double area,
                      std::int32_t inertia, std::int32_t width, double sectionArea = 0) {
    return {String11::FromBytes(name), fibre, connectorFibre, area, inertia, width, sectionArea};
}

BuiltUpIntermediaryEntry Sheet(const char* name, double height, std::int32_t inertia,
                               std::int32_t width) {
    return {String11::FromBytes(name), height, inertia, width};
}

// Every value differs from the others, so a column taken from the wrong place shows:
//   "575 A" + "JX 12": I = 80000 + 20000 = 100000 cm⁴, b = (1000 + 500) / 1000 = 1.5 m,
//                      lever arms 25 cm (king pile), 20 cm (connector), 16 cm (320 / 20).
//   "775 B" + "JX 13": I = 250000 + 50000 = 300000 cm⁴, b = (1250 + 750) / 1000 = 2.0 m,
//                      lever arms 40 cm, 50 cm, 22.5 cm (450 / 20).
// "575" and "JX 1" come first and match too; the entries after them must win.
BuiltUpTables Tables() {
    BuiltUpTables t;
    // "575" also occurs in every name under test, so the look-up must let the later "575 A" supply
    // the values.
    t.King = {King("575", 111, 222, 33, 4444, 555), King("575 A", 250, 200, 300, 80000, 1000),
              King("775 B", 400, 500, 412.5, 250000, 1250)};
    t.Intermediary = {Sheet("JX 1", 99, 7777, 88), Sheet("JX 12", 320, 20000, 500),
                      Sheet("JX 13", 450, 50000, 750)};
    return t;
}

// The name ComposeBuiltUpName builds from the choices " 575", " A", "12" and " JX 12".
const std::string kInitialName = "QV 575 A-12 / JX 12";

// ---- The intermediary radio group --------------------------------------------------------

TEST(BuiltUpListTest, ColumnsKeepTheItemsInAtMostThreeRows) {
    const struct {
        int count;
        int columns;
    } cases[] = {{0, 0}, {1, 1}, {3, 1}, {4, 2}, {7, 3}, {9, 3}, {10, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(IntermediaryColumns(c.count), c.columns) << c.count << " items";
    }
}

TEST(BuiltUpListTest, ItemsAreTheNamesAfterOneBlankAsUtf8) {
    BuiltUpTables t;
    // The second name holds the Windows-1252 byte C4, which must come out as UTF-8 C3 84. The
    // trailing blank of the third name is kept.
    t.Intermediary = {Sheet("JX 12", 1, 1, 1), Sheet("JX\xC4 9", 1, 1, 1),
                      Sheet("JX 28 ", 1, 1, 1)};
    EXPECT_EQ(IntermediaryItems(t),
              (std::vector<std::string>{" JX 12", " JX\xC3\x84 9", " JX 28 "}));

    EXPECT_TRUE(IntermediaryItems(BuiltUpTables{}).empty());
}

// ---- Name and caption --------------------------------------------------------------------

TEST(BuiltUpNameTest, ConcatenatesTheItemTextsAsTheyStand) {
    EXPECT_EQ(ComposeBuiltUpName(" 575", " A", "12", " JX 12"), kInitialName);
    EXPECT_EQ(ComposeBuiltUpName(" 975", " D", "26", " JX 28"), "QV 975 D-26 / JX 28");
    // An intermediary group without items.
    EXPECT_EQ(ComposeBuiltUpName(" 575", " A", "12", ""), "QV 575 A-12 /");
}

TEST(BuiltUpNameTest, CaptionHasThreeBlanksBeforeAndOneAfter) {
    EXPECT_EQ(BuiltUpPropertiesCaption(kInitialName), "   QV 575 A-12 / JX 12 ");
}

TEST(BuiltUpNameTest, InitialSelectionFromTheTablesFindsItsEntries) {
    const BuiltUpTables t = Tables();
    const std::vector<std::string> items = IntermediaryItems(t);
    // Item 1 is " JX 12" (item 0 is " JX 1"), which reproduces kInitialName exactly.
    const std::string name = ComposeBuiltUpName(" 575", " A", "12", items.at(1));
    EXPECT_EQ(name, kInitialName);
    const BuiltUpSystem s = ComputeBuiltUp(t, name);
    ASSERT_TRUE(s.valid);
    // 80000 + 20000 comes from "575 A" and "JX 12", not from the earlier matching "575" and "JX
    // 1".
    EXPECT_EQ(s.I, 100000);
    EXPECT_EQ(s.b, 1.5L);
}

// ---- Look-up -----------------------------------------------------------------------------

// Entry i of the list under test carries an inertia of 1000 x (i + 1) and the other list an
// inertia of 0, so the total inertia tells which entry supplied the values.
struct LookupCase {
    const char* what;
    std::vector<const char*> names;
    int supplier; // index of the entry that supplies the values, -1: none matches
};

void CheckSupplier(const LookupCase& c, const BuiltUpSystem& s) {
    SCOPED_TRACE(c.what);
    if (c.supplier < 0) {
        EXPECT_FALSE(s.valid);
        EXPECT_EQ(s.I, 0);
    } else {
        ASSERT_TRUE(s.valid);
        // The other list contributes an inertia of 0, so the total is exactly the supplier's 1000
        // x (index + 1).
        EXPECT_EQ(s.I, 1000 * (c.supplier + 1));
    }
}

TEST(BuiltUpLookupTest, KingEntryFoundAnywhereInTheNameLastMatchWins) {
    // King names are searched in the whole name, including its sheet-pile part. "12 / JX 12 "
    // fails only because of its trailing blank.
    const LookupCase cases[] = {
        {"at the start", {"QV"}, 0},
        {"in the middle", {"A-12"}, 0},
        {"at the end, in the sheet-pile part", {" JX 12"}, 0},
        {"later entry wins", {"575", "575 A"}, 1},
        {"later entry wins even when less specific", {"575 A", "575"}, 1},
        {"a later entry that does not match changes nothing", {"575 A", "775"}, 0},
        {"case-sensitive", {"575 a"}, -1},
        {"case-sensitive prefix", {"qv"}, -1},
        {"an empty name matches nothing", {""}, -1},
        {"a trailing blank the name lacks", {"12 / JX 12 "}, -1},
        {"no entries", {}, -1},
    };
    for (const auto& c : cases) {
        BuiltUpTables t;
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            // The king inertias are 1000, 2000 and so on, while the single sheet pile below has
            // inertia 0.
            t.King.push_back(King(c.names[i], 250, 200, 300, 1000 * std::int32_t(i + 1), 1000));
        }
        t.Intermediary = {Sheet("JX 12", 320, 0, 500)};
        CheckSupplier(c, ComputeBuiltUp(t, kInitialName));
    }
}

TEST(BuiltUpLookupTest, IntermediaryEntryFoundAnywhereInTheNameLastMatchWins) {
    const LookupCase cases[] = {
        {"later entry wins", {"JX 1", "JX 12"}, 1},
        {"later entry wins even when less specific", {"JX 12", "JX 1"}, 1},
        {"a later entry that does not match changes nothing", {"JX 12", "JX 13"}, 0},
        {"in the king-pile part", {"575"}, 0},
        {"case-sensitive", {"jx 12"}, -1},
        {"another sheet pile", {"JX 13"}, -1},
        {"an empty name matches nothing", {"JX 12", ""}, 0},
    };
    for (const auto& c : cases) {
        BuiltUpTables t;
        t.King = {King("575 A", 250, 200, 300, 0, 1000)};
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            t.Intermediary.push_back(Sheet(c.names[i], 320, 1000 * std::int32_t(i + 1), 500));
        }
        CheckSupplier(c, ComputeBuiltUp(t, kInitialName));
    }
}

// The window's name is UTF-8, the table names are Windows-1252: "Ä" is C3 84 in the one and
// C4 in the other. The later entry holds the bytes C3 84 ("Ã„" in Windows-1252); it matches
// only if the name is wrongly compared as UTF-8 bytes.
TEST(BuiltUpLookupTest, ComparesTheNameAsWindows1252) {
    BuiltUpTables t;
    t.King = {King("575 A", 250, 200, 300, 0, 1000)};
    // The first entry matches only if the UTF-8 name is converted back to Windows-1252. The second
    // holds C3 84 and would match only if the raw UTF-8 bytes were compared.
    t.Intermediary = {Sheet("JX\xC4 12", 320, 1000, 500), Sheet("\xC3\x84", 320, 2000, 500)};
    const std::string name = ComposeBuiltUpName(" 575", " A", "12", IntermediaryItems(t).at(0));
    EXPECT_EQ(name, "QV 575 A-12 / JX\xC3\x84 12");
    const BuiltUpSystem s = ComputeBuiltUp(t, name);
    ASSERT_TRUE(s.valid);
    // 1000 shows the first entry supplied the values; 2000 would mean the raw bytes matched.
    EXPECT_EQ(s.I, 1000);
}

// The material list weighs the king pile of the entry the computation takes, by its own
// section area: not by Area (connectors included), and not by an earlier matching entry.
TEST(BuiltUpLookupTest, KingPileSectionAreaOfTheLastMatchingEntry) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* what;
        std::vector<BuiltUpKingEntry> king;
        std::string name;
        std::optional<double> area;
    } cases[] = {
        {"last match wins",
         {King("575", 250, 200, 300, 1, 1000, 11), King("575 A", 250, 200, 300, 1, 1000, 120)},
         kInitialName,
         120.0},
        {"no sheet pile needed",
         {King("575 A", 250, 200, 300, 1, 1000, 120)},
         "QV 575 A-12 / JX 99",
         120.0},
        {"compared as Windows-1252",
         {King("575\xC4", 250, 200, 300, 1, 1000, 95)},
         "QV 575\xC3\x84-12 / JX 12",
         95.0},
        {"no entry matches",
         {King("775 A", 250, 200, 300, 1, 1000, 160)},
         kInitialName,
         std::nullopt},
        {"the last match has no section area",
         {King("575 A", 250, 200, 300, 1, 1000, 120), King("575", 250, 200, 300, 1, 1000, 0)},
         kInitialName,
         std::nullopt},
        {"negative", {King("575 A", 250, 200, 300, 1, 1000, -120)}, kInitialName, std::nullopt},
        {"not a number", {King("575 A", 250, 200, 300, 1, 1000, nan)}, kInitialName, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BuiltUpTables t;
        t.King = c.king;
        t.Intermediary = {Sheet("JX 12", 320, 20000, 500)};
        // The result is nullopt when no entry matches, or when the last match's section area is
        // zero, negative or NaN. An earlier match with a valid area does not stand in. The "JX 99"
        // case shows that only a king-pile match is needed.
        EXPECT_EQ(BuiltUpKingPileArea(t, c.name), c.area);
    }
}

// ---- Results -----------------------------------------------------------------------------

struct DisplayCase {
    const char* what;
    std::string name;
    bool metric;
    NumberFormat fmt;
    BuiltUpTexts expected;
};

TEST(BuiltUpResultTest, DisplayTextsInBothUnitSystems) {
    // The expected decimals per field are fixed. Metric Ax has one decimal and Ix and Wx none;
    // imperial Ax has two and Ix and Wx one. Both JX mass texts are "N/A" in every case here.
    const DisplayCase cases[] = {
        // b = 1.5; Ax 300 / 1.5 = 200; Ix 100000 / 1.5 = 66666.7; Wx 100000 / 25 / 1.5 =
        // 2666.7 and 100000 / 20 / 1.5 = 3333.3.
        {"metric",
         kInitialName,
         true,
         kPoint,
         {" System width b = 1.50 m", "200.0", "66667", "2667", "3333", "N/A", "N/A"}},
        // 1.5 / 0.304799 = 4.9213; 300 / (1.5 x 21.16663) = 9.4488;
        // 100000 / (1.5 x 136.558158) = 488.19; 2666.67 / 53.763147 = 49.600;
        // 3333.33 / 53.763147 = 62.000.
        {"imperial",
         kInitialName,
         false,
         kPoint,
         {" System width b = 4.92 ft", "9.45", "488.2", "49.6", "62.0", "N/A", "N/A"}},
        {"metric, decimal comma",
         kInitialName,
         true,
         kComma,
         {" System width b = 1,50 m", "200,0", "66667", "2667", "3333", "N/A", "N/A"}},
        {"imperial, decimal comma",
         kInitialName,
         false,
         kComma,
         {" System width b = 4,92 ft", "9,45", "488,2", "49,6", "62,0", "N/A", "N/A"}},
        // b = 2; Ax 412.5 / 2 = 206.25 exactly, the half goes to even; Ix 300000 / 2;
        // Wx 300000 / 40 / 2 = 3750 and 300000 / 50 / 2 = 3000.
        {"metric, other entries",
         "QV 775 B-24 / JX 13",
         true,
         kPoint,
         {" System width b = 2.00 m", "206.2", "150000", "3750", "3000", "N/A", "N/A"}},
        // 2 / 0.304799 = 6.5617; 412.5 / (2 x 21.16663) = 9.7441;
        // 300000 / (2 x 136.558158) = 1098.43; 3750 / 53.763147 = 69.750;
        // 3000 / 53.763147 = 55.800.
        {"imperial, other entries",
         "QV 775 B-24 / JX 13",
         false,
         kPoint,
         {" System width b = 6.56 ft", "9.74", "1098.4", "69.8", "55.8", "N/A", "N/A"}},
    };
    const BuiltUpTables t = Tables();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The system is computed from the name alone; only the formatting differs between cases
        // with the same name.
        const BuiltUpTexts got = BuiltUpDisplayTexts(ComputeBuiltUp(t, c.name), c.metric, c.fmt);
        EXPECT_EQ(got.widthStatus, c.expected.widthStatus);
        EXPECT_EQ(got.Ax, c.expected.Ax);
        EXPECT_EQ(got.Ix, c.expected.Ix);
        EXPECT_EQ(got.SxQV, c.expected.SxQV);
        EXPECT_EQ(got.SxWTYP, c.expected.SxWTYP);
        EXPECT_EQ(got.massJX60, c.expected.massJX60);
        EXPECT_EQ(got.massJX100, c.expected.massJX100);
    }
}

TEST(BuiltUpResultTest, StoredValuesArePerMetreOfWall) {
    const BuiltUpTables t = Tables();
    // Worked example for "575 A" with "JX 12": I = 100000, b = 1.5. The king pile gives 100000 x
    // 10 / 250 / 1.5 = 2666.67 = 1e6 / 375. The sheet pile gives 100000 x 20 / 320 / 1.5 = 4166.67
    // = 2e6 / 480.
    struct {
        const char* name;
        // Wx = I x 10 / e / b and, at the sheet pile, I x 20 / h / b, as fractions.
        double welQV, welWTYP, welJX, ax, width;
    } cases[] = {
        {"QV 575 A-12 / JX 12", 1e6 / 375, 1e6 / 300, 2e6 / 480, 200, 1.5},
        {"QV 775 B-24 / JX 13", 3e6 / 800, 3e6 / 1000, 6e6 / 900, 206.25, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BuiltUpSystem s = ComputeBuiltUp(t, c.name);
        ASSERT_TRUE(s.valid);
        // EXPECT_DOUBLE_EQ allows a few ULPs, so the fractions need not match bit for bit.
        EXPECT_DOUBLE_EQ(s.section.SelectedWelQV, c.welQV);
        EXPECT_DOUBLE_EQ(s.section.SelectedWelWTYP, c.welWTYP);
        EXPECT_DOUBLE_EQ(s.section.SelectedWelJX, c.welJX);
        EXPECT_DOUBLE_EQ(s.section.SelectedAx, c.ax);
        EXPECT_DOUBLE_EQ(s.SelectedWidthSys, c.width);
    }
}

// Two 32-bit inertias or widths at their limit must add up, not wrap around.
TEST(BuiltUpResultTest, LargestTableValuesAddUpWithoutOverflow) {
    // Both sums are kMax + kMax = 4294967294. Divided by 1000, the width becomes 4294967.294 m.
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    BuiltUpTables t;
    t.King = {King("575 A", 250, 200, 300, kMax, kMax)};
    t.Intermediary = {Sheet("JX 12", 320, kMax, kMax)};
    const BuiltUpSystem s = ComputeBuiltUp(t, kInitialName);
    ASSERT_TRUE(s.valid);
    EXPECT_EQ(s.I, 4294967294.0L);
    EXPECT_EQ(s.b, 4294967.294L);
    const BuiltUpTexts texts = BuiltUpDisplayTexts(s, true, kPoint);
    // Eight significant digits: 4294967.294 and 4294967294 / 4294967.294 = 1000.
    EXPECT_EQ(texts.widthStatus, " System width b = 4294967.30 m");
    EXPECT_EQ(texts.Ix, "1000");
}

// ---- Results that cannot be computed -----------------------------------------------------

void ExpectNotAvailable(const BuiltUpSystem& s) {
    // Every stored value must be zero, and every text must be "N/A" in both unit systems.
    EXPECT_FALSE(s.valid);
    EXPECT_EQ(s.section.SelectedWelQV, 0);
    EXPECT_EQ(s.section.SelectedWelWTYP, 0);
    EXPECT_EQ(s.section.SelectedWelJX, 0);
    EXPECT_EQ(s.section.SelectedAx, 0);
    EXPECT_EQ(s.SelectedWidthSys, 0);
    for (const bool metric : {true, false}) {
        SCOPED_TRACE(metric ? "metric" : "imperial");
        const BuiltUpTexts texts = BuiltUpDisplayTexts(s, metric, kComma);
        EXPECT_EQ(texts.widthStatus, " System width b = N/A");
        EXPECT_EQ(texts.Ax, "N/A");
        EXPECT_EQ(texts.Ix, "N/A");
        EXPECT_EQ(texts.SxQV, "N/A");
        EXPECT_EQ(texts.SxWTYP, "N/A");
        EXPECT_EQ(texts.massJX60, "N/A");
        EXPECT_EQ(texts.massJX100, "N/A");
    }
}

// The cases cover a missing match on either side, a summed width of zero or below (0, 500 - 500,
// -1000 + 500), a zero fibre or sheet height, a NaN area, and a modulus that overflows.
TEST(BuiltUpNotAvailableTest, MissingEntriesOrUnusableValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const BuiltUpKingEntry king = King("575 A", 250, 200, 300, 80000, 1000);
    const BuiltUpIntermediaryEntry sheet = Sheet("JX 12", 320, 20000, 500);
    const struct {
        const char* what;
        BuiltUpTables tables;
    } cases[] = {
        {"empty tables, as shipped", {}},
        {"no intermediary matches", {{king}, {Sheet("JX 13", 320, 20000, 500)}}},
        {"no king pile matches", {{King("775 B", 250, 200, 300, 80000, 1000)}, {sheet}}},
        {"king pile only", {{king}, {}}},
        {"system width 0",
         {{King("575 A", 250, 200, 300, 80000, 0)}, {Sheet("JX 12", 320, 20000, 0)}}},
        {"widths cancel out",
         {{King("575 A", 250, 200, 300, 80000, 500)}, {Sheet("JX 12", 320, 20000, -500)}}},
        {"negative system width", {{King("575 A", 250, 200, 300, 80000, -1000)}, {sheet}}},
        {"king-pile fibre 0", {{King("575 A", 0, 200, 300, 80000, 1000)}, {sheet}}},
        {"connector fibre 0", {{King("575 A", 250, 0, 300, 80000, 1000)}, {sheet}}},
        {"sheet-pile height 0", {{king}, {Sheet("JX 12", 0, 20000, 500)}}},
        {"area not a number", {{King("575 A", 250, 200, nan, 80000, 1000)}, {sheet}}},
        // 1e-310 mm is a finite double, but the modulus it gives is too large for one.
        {"modulus beyond a double", {{King("575 A", 1e-310, 200, 300, 80000, 1000)}, {sheet}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectNotAvailable(ComputeBuiltUp(c.tables, kInitialName));
    }
}

// The built-up values replace those of the catalogue combination that was selected before,
// and the safety factors computed from them follow. The line's name, solution, Ix and nominal
// width stay.
struct BuiltUpSafetyChainTest : testing::Test {
    // One catalogue line whose Wel, Ax, Ix and widths all differ, so each value replaced or kept
    // by the built-up system can be told apart.
    Document doc;
    void SetUp() override {
        doc.design.loads = {100, 40, 0};
        doc.design.fy = {355, 355, 270};
        CombinationTables& t = doc.combinations;
        t.CombinationCount = 1;
        t.CombinationNames = {String35::FromBytes("QVN 575 A-12 / JX 12")};
        // Every column is zeroed first, so only the properties set below are non-zero; the columns
        // are indexed by CombProp.
        for (auto& column : t.CombProps) {
            column.assign(1, 0.0);
        }
        t.CombProps[CombProp::WelQV][0] = 4000;
        t.CombProps[CombProp::WelWTYP][0] = 5000;
        t.CombProps[CombProp::WelJX][0] = 2000;
        t.CombProps[CombProp::Ax][0] = 200;
        t.CombProps[CombProp::Ix][0] = 123456;
        t.CombProps[CombProp::WidthSys][0] = 1.8;
        t.CombProps[CombProp::WidthNom][0] = 1.75;
        // With one shown row and selected = 0, Selected() reads this catalogue line.
        doc.ShownCombinations = {0};
        doc.selected = 0;
        doc.builtUpTables = Tables();
    }
    // The built-up system of the initial choices replaces the line.
    SelectedCombination ChooseBuiltUp(const BuiltUpTables& tables) {
        doc.builtUpTables = tables;
        // These choices compose kInitialName. The tables and choices must be set before
        // ComputeBuiltUpDesign, which writes its result into the selected line.
        doc.builtUpChoices = {" 575", " A", "12", " JX 12"};
        ComputeBuiltUpDesign(doc);
        return doc.Selected();
    }
    FactorLabelTexts Labels() { return FactorLabels(doc.ComputeSafetyFactors(), kPoint); }
    static void ExpectCatalogueSelectionKept(const SelectedCombination& s) {
        EXPECT_EQ(s.Ix, 123456);
        EXPECT_EQ(s.WidthNom, 1.75);
        EXPECT_EQ(s.name, "QVN 575 A-12 / JX 12");
        EXPECT_EQ(s.solution, "12");
    }
};

// Before any built-up choice, the selected line holds the catalogue values unchanged.
TEST_F(BuiltUpSafetyChainTest, TheLineBeforeTheBuiltUpSystem) {
    const SelectedCombination s = doc.Selected();
    EXPECT_EQ(s.section.SelectedWelQV, 4000);
    EXPECT_EQ(s.WidthSys, 1.8);
    ExpectCatalogueSelectionKept(s);
    EXPECT_EQ(doc.ShownName(), "QVN 575 A-12 / JX 12");
}

TEST_F(BuiltUpSafetyChainTest, NoMatchStoresZerosAndEveryFactorIsNotAvailable) {
    // Empty tables match nothing. The stored zeros then make every safety factor "N/A", while the
    // catalogue name, solution, Ix and nominal width stay.
    const SelectedCombination s = ChooseBuiltUp(BuiltUpTables{});
    EXPECT_EQ(s.section.SelectedWelQV, 0);
    EXPECT_EQ(s.section.SelectedWelWTYP, 0);
    EXPECT_EQ(s.section.SelectedWelJX, 0);
    EXPECT_EQ(s.section.SelectedAx, 0);
    EXPECT_EQ(s.WidthSys, 0);
    ExpectCatalogueSelectionKept(s);

    const FactorLabelTexts t = Labels();
    EXPECT_EQ(t.QV, "N/A");
    EXPECT_EQ(t.WTYP, "N/A");
    EXPECT_EQ(t.JX, "N/A");
    EXPECT_EQ(t.Min, "N/A");
}

TEST_F(BuiltUpSafetyChainTest, FactorsOfTheBuiltUpSystem) {
    const SelectedCombination s = ChooseBuiltUp(Tables());
    EXPECT_EQ(s.WidthSys, 1.5);
    ExpectCatalogueSelectionKept(s);
    // ShownName follows the built-up name, while Selected().name keeps the catalogue one.
    EXPECT_EQ(doc.ShownName(), kInitialName);

    // Axial 40 / 200 x 10 = 2 MPa; bending 100 x 1000 / 2666.67 = 37.5 at the king pile,
    // 30 at the connectors, 24 at the sheet pile (bending only):
    // 355 / 39.5 = 8.987, 355 / 32 = 11.094, 270 / 24 = 11.25.
    const FactorLabelTexts t = Labels();
    EXPECT_EQ(t.QV, "8.99");
    EXPECT_EQ(t.WTYP, "11.09");
    EXPECT_EQ(t.JX, "11.25");
    // Min is the smallest of the three factors, here the king pile's 8.99.
    EXPECT_EQ(t.Min, "8.99");
}

} // namespace
} // namespace qvjx
