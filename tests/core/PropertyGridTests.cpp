/*
 * Checks the pure text functions behind the combination property grid and the selection labels.
 * These are the header and unit rows, the value rows for one combination in metric or imperial
 * with either separator, and the placeholder row. Also covered are the column hints, the code
 * taken from a combination name, and the caption, width and index texts. The value tests build a
 * one-combination table with OneCombination and mostly compare a whole eight-column Row, so a
 * shifted or swapped column fails. The grid order (Wel QVN, Wel YPWT, Ix, Ax, width, then the 60,
 * 80 and 100 percent masses) differs from the order of the CombProps slots the helper fills.
 */
#include "design/PropertyGrid.h"

#include <gtest/gtest.h>
#include <string>

namespace qvjx {
namespace {

// Decimal separators handed to the formatters; the kComma cases check that the separator replaces
// the point in every formatted column.
constexpr NumberFormat kPoint{'.'};
constexpr NumberFormat kComma{','};

using Row = std::array<std::string, kPropertyColumns>;

// One combination per test; the values are chosen so that the metric and imperial texts
// are easy to check by hand.
CombinationTables OneCombination(double inertia, double welQV, double welWTYP, double area,
                                 double mass60, double mass80, double mass100, double width) {
    CombinationTables t;
    // With a count of one, index 0 is the only valid combination, so index 1 in the empty-row test
    // lies just past the end.
    t.CombinationCount = 1;
    t.CombinationNames.push_back(String35::FromBytes("QVN 1000-12 / JX 12"));
    // Every slot from 1 to kCombPropCount gets one zero entry, so slots the test does not set
    // still hold a value at index 0; slot 0 is left as it is.
    for (int p = 1; p <= kCombPropCount; ++p) {
        t.CombProps[p].assign(1, 0.0);
    }
    // Slot 1 is inertia, 2 and 3 the two moduli, 4 the area, 5 to 7 the 60, 80 and 100 percent
    // masses, and 11 the nominal width.
    t.CombProps[1][0] = inertia;
    t.CombProps[2][0] = welQV;
    t.CombProps[3][0] = welWTYP;
    t.CombProps[4][0] = area;
    t.CombProps[5][0] = mass60;
    t.CombProps[6][0] = mass80;
    t.CombProps[7][0] = mass100;
    t.CombProps[11][0] = width;
    // The stored system width (not the nominal one) must not leak into the grid.
    t.CombProps[9][0] = 9.999;
    return t;
}

// Header and unit rows are fixed texts, independent of any table.
TEST(PropertyGridTest, HeaderAndUnits) {
    EXPECT_EQ(PropertyGridHeader(), (Row{"Wel(QVN)", "Wel(YPWT)", "    Ix sys", "    Ax sys",
                                         "   Width b", "     g 60%", "     g 80%", "    g 100%"}));
    // Padded to ten characters, ³ and ² counting as one.
    EXPECT_EQ(PropertyGridUnits(true),
              (Row{"     cm\u00B3/m", "     cm\u00B3/m", "     cm4/m", "     cm\u00B2/m",
                   "         m", "     kg/m\u00B2", "     kg/m\u00B2", "     kg/m\u00B2"}));
    EXPECT_EQ(PropertyGridUnits(false),
              (Row{"    in\u00B3/ft", "    in\u00B3/ft", "    in4/ft", "    in\u00B2/ft",
                   "        ft", "    lb/ft\u00B2", "    lb/ft\u00B2", "    lb/ft\u00B2"}));
}

TEST(PropertyGridTest, MetricValues) {
    // 1999.5 and 215.25 are exact binary halves and go to the even neighbour.
    const CombinationTables t =
        OneCombination(123456.7, 2345.4, 1999.5, 215.25, 150.04, 180.06, 210, 1.7);
    // Each column has its own precision in a ten-wide field: 123456.7 prints as 123457, 215.25 as
    // 215.2, width 1.7 as 1.70, and mass 180.06 as 180.1.
    EXPECT_EQ(PropertyGridValues(t, 0, true, kPoint),
              (Row{"      2345", "      2000", "   123457", "     215.2", "      1.70",
                   "     150.0", "     180.1", "     210.0"}));
}

TEST(PropertyGridTest, ImperialValues) {
    const CombinationTables t =
        OneCombination(136558.158, 5376, 2688.15735, 211.6663, 48.83, 97.66, 146.49, 3.048);
    // The inputs are picked so that the converted values come out round: 5376 gives 100,0,
    // 136558.158 gives 1000,0, 211.6663 gives 10,00, 3.048 m gives 10,00 ft, and the masses give
    // 10, 20 and 30.
    EXPECT_EQ(PropertyGridValues(t, 0, false, kComma),
              (Row{"     100,0", "      50,0", "   1000,0", "     10,00", "     10,00",
                   "     10,00", "     20,00", "     30,00"}));
}

TEST(PropertyGridTest, NoPartialMassesWithoutSheetPile) {
    // A 60 percent mass of 0 or 0.01 dashes both partial masses but not the full one; 70.25 is an
    // exact binary quarter and rounds to even, 70.2.
    for (double mass60 : {0.0, 0.01}) {
        const CombinationTables t = OneCombination(1000, 100, 100, 10, mass60, 5, 70.25, 1);
        const Row row = PropertyGridValues(t, 0, true, kPoint);
        EXPECT_EQ(row[5], "        --") << mass60;
        EXPECT_EQ(row[6], "        --") << mass60;
        EXPECT_EQ(row[7], "      70.2") << mass60;
    }
    // Here 0.011 prints even though it converts and rounds to 0.00, so the dash is chosen from the
    // stored value, not from the printed text.
    const CombinationTables t = OneCombination(1000, 100, 100, 10, 0.011, 5, 70, 1);
    const Row row = PropertyGridValues(t, 0, false, kPoint);
    EXPECT_EQ(row[5], "      0.00");
    EXPECT_EQ(row[6], "      1.02");
}

TEST(PropertyGridTest, EmptyRowAndCombinationsOutsideTheTables) {
    const Row empty{"        --", "        --", "       --",  "        --",
                    "        --", "        --", "        --", "        --"};
    EXPECT_EQ(PropertyGridEmptyValues(), empty);
    const CombinationTables t = OneCombination(1, 1, 1, 1, 1, 1, 1, 1);
    // An index equal to the count, or a negative one, gives the placeholder row instead of reading
    // the tables.
    EXPECT_EQ(PropertyGridValues(t, 1, true, kPoint), empty);
    EXPECT_EQ(PropertyGridValues(t, -1, true, kPoint), empty);
}

TEST(PropertyGridHintTest, ColumnTextAfterTheCommonPart) {
    const std::string common = "Properties of the selected QVN/JX combination | ";
    EXPECT_EQ(PropertyGridHint(0),
              common + "Equivalent section modulus refering to the QVN flange");
    EXPECT_EQ(PropertyGridHint(1),
              common + "Equivalent section modulus refering to the YP/WT connectors");
    EXPECT_EQ(PropertyGridHint(2), common + "Moment of inertia of the QVN/JX system");
    EXPECT_EQ(PropertyGridHint(3), common + "Section area of the QVN/JX system (only QVN)");
    EXPECT_EQ(PropertyGridHint(4), common + "System width");
    EXPECT_EQ(PropertyGridHint(5), common + "Weight of combination with len(JX) = 0.6*len(QVN)");
    EXPECT_EQ(PropertyGridHint(6), common + "Weight of combination with len(JX) = 0.8*len(QVN)");
    EXPECT_EQ(PropertyGridHint(7), common + "Weight of combination with len(JX) = 1.0*len(QVN)");
    // Indices outside 0 to 7 get only the common part, with no column text appended.
    EXPECT_EQ(PropertyGridHint(-1), common);
    EXPECT_EQ(PropertyGridHint(8), common);
}

TEST(SolutionCodeTest, FirstKnownMarkerInTheFirstThirtyCharacters) {
    struct Case {
        std::string name;
        const char* code;
    };
    // The markers include the dash, so "JX 12" alone matches nothing, and "-C2" is not one of them
    // while "-C1" and "-C23" are.
    const Case cases[] = {
        {"QVN 1000-12 / JX 12", "12"},
        {"QVN 1000-14 / JX 12", "14"},
        {"QVN 1000-24 / JX 12", "24"},
        {"QVN 1000-26 / JX 12", "26"},
        {"QVN 1000-C1 / JX 12", "C1"},
        {"QVN 1000-C23 / JX 12", "C23"},
        // Markers are tried in a fixed order, not by position.
        {"QVN 1000-26 / JX-12", "12"},
        {"QVN 1000-C23-14", "14"},
        {"QVN 1000-C2 / JX 12", ""},
        {"QVN 1000 / JX 12", ""},
        {"", ""},
        // "-14" ending at character 30 counts, one further does not.
        {std::string(27, 'x') + "-14", "14"},
        {std::string(28, 'x') + "-14", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SolutionCode(c.name), c.code) << c.name;
    }
}

TEST(SelectionTextsTest, CaptionWidthAndIndexHint) {
    EXPECT_EQ(SystemPropertiesCaption("QVN 1000-12 / JX 12"),
              " System Properties: QVN 1000-12 / JX 12  ");
    // A non-empty name is followed by two blanks; an empty one adds nothing after the colon and
    // blank.
    EXPECT_EQ(SystemPropertiesCaption(""), " System Properties: ");

    // Ten wide, with three decimals for metres; in imperial, 3.048 m becomes 10.00 ft with two
    // decimals.
    EXPECT_EQ(SystemWidthText(1.71, true, kPoint), "     1.710");
    EXPECT_EQ(SystemWidthText(1.71, true, kComma), "     1,710");
    EXPECT_EQ(SystemWidthText(3.048, false, kPoint), "     10.00");

    EXPECT_EQ(ListIndexHint(3), " Index of selected item: 3 ");
    // The index is printed as it is, a negative one included.
    EXPECT_EQ(ListIndexHint(-1), " Index of selected item: -1 ");
}

} // namespace
} // namespace qvjx
