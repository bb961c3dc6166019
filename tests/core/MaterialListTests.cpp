/*
 * Tests for the material list, a grid of section rows with masses, piece counts and totals.
 * FillMaterialListSections reads a combination name against a catalogue and writes each section's
 * name, mass per length and pieces per system into rows 2 to 7. UpdateMaterialList then fills
 * lengths, piece masses, pieces per wall and totals into that same grid from the typed fields and
 * stored lengths, and returns marks and the mass per area. The fixture's List helper runs the two
 * steps in that order, as the window does. Expected cells are compared as exact formatted strings,
 * so padding and decimal places are part of every check.
 */
#include "materials/MaterialList.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TestCatalogues.h"
#include "text/NumberFormat.h"

namespace qvjx {
namespace {

// Decimal-separator settings passed as the fmt argument. The comma one makes every formatted cell
// use ',' and changes which typed texts parse.
constexpr NumberFormat kPoint{'.'};
constexpr NumberFormat kComma{','};
// Converts lengths typed in feet into the metre lengths stored in ElementLengths for the imperial
// test.
constexpr double kMetresPerFoot = 0.304799;

using Row = std::array<std::string, kMaterialColumns>;
// Rows 2 to 8, the part of the grid the material list writes.
using Rows = std::array<Row, kMaterialRows - 2>;

// Unscoped, so these names convert to std::size_t and index Wall::fields and the mark arrays in
// the order QVN, WT, YP, JX.
enum : std::size_t { QVN, WT, YP, JX };

using enum LengthMark;

// Two king piles with connectors of their own, so that a row taken from the wrong king pile
// or the wrong connector slot shows. Blanks around names test the trimming; "jx 16" before
// "JX 16" and "JX 12" before "JX 120" test that the sheet pile is the exact, case-sensitive
// end of the combination name.
Catalogue MaterialCatalogue() {
    // Each king pile's three connector slots index into ConnectorNames and ConnectorMass. QVN 575
    // A uses slots 0, 1 and 2; QVN 775 B uses 3, 4 and 5.
    Catalogue c;
    c.KingPileNames = {String10::FromBytes("QVN 575 A"), String10::FromBytes("QVN 775 B ")};
    c.KingPileConnector1 = {0, 3};
    c.KingPileConnector2 = {1, 4};
    c.KingPileConnector3 = {2, 5};
    c.ConnectorNames = {String10::FromBytes("WTD 150"),     String10::FromBytes("WTU 150"),
                        String10::FromBytes("YP 50"),       String10::FromBytes("WTD 200  "),
                        String10::FromBytes("WTU 200\xC4"), String10::FromBytes(" YP 70 ")};
    // Masses in kg/m per connector index. Metric rows show them with two decimals, for example
    // 28.5 as "     28.50".
    c.ConnectorMass = {28.5, 31.25, 12.4, 35.1, 38.75, 16.2};
    c.JXNames = {String16::FromBytes(" JX 12 "), String16::FromBytes("jx 16"),
                 String16::FromBytes("JX 16"), String16::FromBytes("JX 120")};
    // Indexed like JXNames. The JX 16 row expects 140.80, the mass at index 2, which shows that
    // the lowercase "jx 16" at index 1 is passed over.
    c.JXMass = {121.6, 99.9, 140.8, 180.3};
    testing::SyncCounts(c);
    return c;
}

// King-pile masses of 157, 235.5 and 196.25 kg/m (x 0.785).
CombinationTables MaterialTables() {
    CombinationTables t;
    // One king-pile area per combination index 0 to 2. Combination 1 gives 300 x 0.785 = 235.5
    // kg/m, the mass expected for QVN 775 B.
    t.CombProps[kCombPropCount] = {200, 300, 250};
    return t;
}

// Builds an expected row holding only the cells FillMaterialListSections writes: name, mass per
// length and pieces per system. Every other column stays an empty string.
Row Section(std::string name, std::string mass, std::string piecesPerSystem) {
    Row row;
    row[0] = std::move(name);
    row[1] = std::move(mass);
    row[4] = std::move(piecesPerSystem);
    return row;
}

// Compares grid rows 2 to 8 with expected[0] to expected[6]. The offset of 2 skips the two header
// rows. An empty Row in expected requires every cell to be empty.
void ExpectRows(const MaterialGrid& grid, const Rows& expected) {
    for (std::size_t r = 0; r < expected.size(); ++r) {
        EXPECT_EQ(grid[r + 2], expected[r]) << "row " << r + 2;
    }
}

// Converts a metric expected cell to the kComma format. One character is swapped for one, so the
// padding widths stay correct.
std::string WithComma(std::string text) {
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// A grid with only the header rows set. It is the starting grid for Fill and the reference for
// rows 0 and 1.
MaterialGrid Headers(bool metric) {
    MaterialGrid grid;
    SetMaterialListHeaders(grid, metric);
    return grid;
}

// What one update is given besides the grid: the fields as typed and the lengths stored from
// them, for a wall of `systems` systems and `wall` metres.
struct Wall {
    // Column 2 and the row masses are computed from these texts. In the CommaSeparator test,
    // "20.00" does not parse under kComma, so the row shows 0,00 even though the stored length is
    // 20.
    std::array<std::string, 4> fields; // QVN, WT, YP, JX
    // The marks and LengthsValid are judged from these stored lengths. The row-length cases alter
    // only the fields and still expect LengthsValid.
    ElementLengths lengths;
    // Becomes NbOfSystems. Zero or a negative count leaves pieces per wall and every total as
    // kNoValue.
    int systems = 10;
    // Becomes LengthTotalWall. The mass per area divides by this length times the QVN length, and
    // zero or a negative length gives " -- ".
    double wall = 17.2;
};

// Each test gets a fresh catalogue and tables. The damaged-catalogue test reassigns catalogue
// itself between its cases.
class MaterialListTest : public ::testing::Test {
protected:
    Catalogue catalogue = MaterialCatalogue();
    CombinationTables tables = MaterialTables();

    // Takes the area from the tables through CatalogueKingPileArea. A combination outside the
    // tables therefore passes std::nullopt, which leaves the king pile's mass empty. Fill always
    // starts from a grid that holds only the headers.
    MaterialListSections Fill(std::string_view name, int combination, bool metric = true,
                              NumberFormat fmt = kPoint, bool catalogueMode = true) const {
        return FillMaterialListSections(catalogue, CatalogueKingPileArea(tables, combination), name,
                                        Headers(metric), catalogueMode, metric, fmt);
    }

    // The inputs as the window sets them after the selection: the fields the selection
    // enabled, the YP mark shown with its field.
    static MaterialListInputs Inputs(const MaterialListSections& sections, std::string name,
                                     const Wall& w, bool metric = true, NumberFormat fmt = kPoint) {
        MaterialListInputs in;
        in.combinationName = std::move(name);
        in.fieldTexts = w.fields;
        // A name without a solution code leaves these optionals empty. WT and JX then default to
        // enabled and YP to disabled.
        in.wtEnabled = sections.wtAndJxEnabled.value_or(true);
        in.ypEnabled = sections.ypEnabled.value_or(false);
        // LengthMarks overrides this afterwards to test a hidden YP mark while YP is enabled.
        in.ypMarkVisible = in.ypEnabled;
        in.lengths = w.lengths;
        in.NbOfSystems = w.systems;
        in.LengthTotalWall = w.wall;
        in.metric = metric;
        in.fmt = fmt;
        return in;
    }

    // The grid after the update, together with what the update returned.
    struct Listed {
        MaterialGrid grid;
        MaterialListUpdate update;
    };
    // Fill must come first: UpdateMaterialList writes into the grid the fill produced, and the
    // filled grid is then copied out.
    Listed List(const std::string& name, int combination, const Wall& w, bool metric = true,
                NumberFormat fmt = kPoint, bool catalogueMode = true) const {
        MaterialListSections sections = Fill(name, combination, metric, fmt, catalogueMode);
        const MaterialListUpdate update =
            UpdateMaterialList(sections.grid, Inputs(sections, name, w, metric, fmt));
        return {sections.grid, update};
    }
};

// Solution 12: QVN 20 m, WT 18 m, JX 15 m, 10 systems on 17.2 m of wall.
const std::string kName12 = "QVN 575 A-12 / JX 12";
// The fields and the stored lengths agree. The YP field is empty because solution 12 has no YP
// row.
const Wall kWall12{{"20", "18", "", "15"}, {20, 18, 0, 15}, 10, 17.2};
// Worked numbers: 157 kg/m x 20 m = 3.14 t per king pile, and 10 systems + 1 = 11 pieces give
// 34.540 t. The connectors have 11 pieces too, and the JX has 10. The king-pile row's subtotal is
// 34.540 + 5.643 + 6.1875 = 46.371. The grand total adds the JX's 18.240 to give 64.611.
const Rows kRows12 = {{
    {" QVN 575 A", "    157.00", "     20.00", "    3.1400", " 1", "     11", "    34.540",
     "    46.371"},
    {" WTD 150", "     28.50", "     18.00", "    0.5130", " 1", "     11", "     5.643", ""},
    {" WTU 150", "     31.25", "     18.00", "    0.5625", " 1", "     11", "     6.188", ""},
    {},
    {},
    {" JX 12", "    121.60", "     15.00", "    1.8240", " 1", "     10", "    18.240",
     "    18.240"},
    {"", "", "", "", "", "", "", "    64.611"},
}};

// ---------------------------------------------------------------- layout

TEST(MaterialListLayoutTest, HeadersInBothUnitSystems) {
    MaterialGrid grid;
    // The row is checked afterwards to show that SetMaterialListHeaders writes rows 0 and 1 only.
    grid[2][0] = "kept";
    SetMaterialListHeaders(grid, true);
    EXPECT_EQ(grid[0], (Row{"Sections", "Weight", "Length", "Weight", "Pieces/", "Pieces/", "Total",
                            "Grand Total"}));
    EXPECT_EQ(grid[1],
              (Row{"", "kg/m", "  m", "metric t", "system", "wall", "metric t", "metric t"}));
    EXPECT_EQ(grid[2][0], "kept");

    // Only the unit row changes with the unit system; the caption row stays the same.
    SetMaterialListHeaders(grid, false);
    EXPECT_EQ(grid[0], (Row{"Sections", "Weight", "Length", "Weight", "Pieces/", "Pieces/", "Total",
                            "Grand Total"}));
    EXPECT_EQ(grid[1], (Row{"", "lb/ft", "  ft", "net t", "system", "wall", "net t", "net t"}));
}

TEST(MaterialListLayoutTest, ColumnWidthsAndRowHeightScaleWithTheScreen) {
    using Widths = std::array<int, kMaterialColumns>;
    // At 96 the base values come back unchanged. The other cases scale them by the factor to 96,
    // so 120 gives 1.25, 144 gives 1.5 and 72 gives 0.75.
    EXPECT_EQ(MaterialListColumnWidths(96), (Widths{105, 65, 65, 65, 50, 50, 80, 85}));
    EXPECT_EQ(MaterialListRowHeight(96), 24);
    // 50 x 1.25 = 62.5 goes to the even 62; 131.25, 81.25 and 106.25 go down.
    EXPECT_EQ(MaterialListColumnWidths(120), (Widths{131, 81, 81, 81, 62, 62, 100, 106}));
    EXPECT_EQ(MaterialListRowHeight(120), 30);
    // 157.5, 97.5 and 127.5 go to the even neighbour above.
    EXPECT_EQ(MaterialListColumnWidths(144), (Widths{158, 98, 98, 98, 75, 75, 120, 128}));
    EXPECT_EQ(MaterialListRowHeight(144), 36);
    // 37.5 goes up to the even 38.
    EXPECT_EQ(MaterialListColumnWidths(72), (Widths{79, 49, 49, 49, 38, 38, 60, 64}));
    EXPECT_EQ(MaterialListRowHeight(72), 18);
    // 24.5 and 25.5: halves go to the even neighbour in the row height too.
    EXPECT_EQ(MaterialListRowHeight(98), 24);
    EXPECT_EQ(MaterialListRowHeight(102), 26);
}

// ---------------------------------------------------------------- sections

TEST_F(MaterialListTest, SectionsPiecesAndInputsOfEachSolution) {
    const Row kp575 = Section(" QVN 575 A", "    157.00", " 1");
    const Row wtd150 = Section(" WTD 150", "     28.50", " 1");
    const Row wtu150 = Section(" WTU 150", "     31.25", " 1");
    const Row wtd200 = Section(" WTD 200", "     35.10", " 1");
    const Row wtu200 = Section(" WTU 200\u00C4", "     38.75", " 1");
    const Row jx12 = Section(" JX 12", "    121.60", " 1");
    const auto withPieces = [](const Row& row, const char* pieces) {
        Row r = row;
        r[4] = pieces;
        return r;
    };
    const auto yp50 = [](const char* pieces) { return Section(" YP 50", "     12.40", pieces); };
    // The leading blank of the catalogue name " YP 70 " survives, so this row's name has two
    // leading blanks.
    const auto yp70 = [](const char* pieces) { return Section("  YP 70", "     16.20", pieces); };
    // Both solutions that use QVN 775 B in these cases, 26 and C23, have two king piles per
    // system.
    const Row kp775 = Section(" QVN 775 B", "    235.50", " 2");

    struct Case {
        std::string name;
        int combination;
        Rows rows;
        // Left empty where the name carries no solution code, as the outputs of
        // FillMaterialListSections are then.
        std::optional<bool> wtAndJx, yp, noJx;
        std::optional<double> addition;
    };
    // The code after the dash decides the rows. 12 gives WT only with addition 0.5. 14 adds two YP
    // 50 pieces in the first YP row. 24 gives two king piles with YP in the second YP row and
    // addition 1.0. 26 fills both YP rows. C1 and C23 have YP but no WT or JX. C1 writes its
    // pieces without the leading blank.
    const Case cases[] = {
        {kName12, 0, {kp575, wtd150, wtu150, {}, {}, jx12, {}}, true, false, false, 0.5},
        // The mass per length comes from the combination, not from the king pile.
        {"QVN 575 A-14 / JX 120",
         2,
         {Section(" QVN 575 A", "    196.25", " 1"),
          wtd150,
          wtu150,
          yp50(" 2"),
          {},
          Section(" JX 120", "    180.30", " 1"),
          {}},
         true,
         true,
         false,
         0.5},
        {"QVN 575 A-24 / JX 12",
         0,
         {withPieces(kp575, " 2"), wtd150, wtu150, {}, yp50(" 2"), jx12, {}},
         true,
         false,
         false,
         1.0},
        {"QVN 775 B-26 / JX 16",
         1,
         {kp775, wtd200, wtu200, yp70(" 2"), yp70(" 2"), Section(" JX 16", "    140.80", " 1"), {}},
         true,
         true,
         false,
         1.0},
        {"QVN 575 A-C1",
         0,
         {withPieces(kp575, "1"), yp50("1"), {}, {}, {}, {}, {}},
         false,
         false,
         true,
         0.0},
        {"QVN 775 B-C23", 1, {kp775, yp70(" 3"), {}, {}, {}, {}, {}}, false, false, true, 0.0},
        // No solution code: the inputs stay as they are, except YP, and nothing has pieces.
        {"QVN 575 A / JX 16",
         0,
         {withPieces(kp575, ""), {}, {}, {}, {}, Section(" JX 16", "    140.80", ""), {}},
         std::nullopt,
         false,
         false,
         std::nullopt},
        // Codes count in the first 16 characters only: "-14" ends at character 15 here...
        {"QVN 575 A XX-14 / JX 12",
         0,
         {kp575, wtd150, wtu150, yp50(" 2"), {}, jx12, {}},
         true,
         true,
         false,
         0.5},
        // ... and starts at character 16 here.
        {"QVN 575 A XXXXX-14 / JX 12",
         0,
         {withPieces(kp575, ""), {}, {}, {}, {}, withPieces(jx12, ""), {}},
         std::nullopt,
         false,
         false,
         std::nullopt},
    };
    // Every name here begins with a catalogue king pile, so each case expects it found and expects
    // the header rows untouched.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MaterialListSections s = Fill(c.name, c.combination);
        EXPECT_TRUE(s.kingPileFound);
        ExpectRows(s.grid, c.rows);
        EXPECT_EQ(s.grid[0], Headers(true)[0]);
        EXPECT_EQ(s.grid[1], Headers(true)[1]);
        EXPECT_EQ(s.wtAndJxEnabled, c.wtAndJx);
        EXPECT_EQ(s.ypEnabled, c.yp);
        EXPECT_EQ(s.noJxSections, c.noJx);
        EXPECT_EQ(s.LengthWallAddition, c.addition);
    }
}

TEST_F(MaterialListTest, ImperialMassesPerLengthInPoundsPerFoot) {
    // 235.5 kg/m / 1.488167 = 158.25 lb/ft, printed with the comma separator. The connector and JX
    // masses convert the same way.
    const MaterialListSections s = Fill("QVN 775 B-26 / JX 16", 1, false, kComma);
    const std::vector<std::string> expected = {"    158,25", "     23,59", "     26,04",
                                               "     10,89", "     10,89", "     94,61"};
    for (std::size_t r = 2; r < 8; ++r) {
        EXPECT_EQ(s.grid[r][1], expected[r - 2]) << "row " << r;
    }
    EXPECT_EQ(s.grid[1][1], "lb/ft");
}

TEST_F(MaterialListTest, NameWithoutAKnownKingPileLeavesEveryRowEmpty) {
    // Every data row starts filled, so the checks show which rows the fill clears.
    MaterialGrid stale = Headers(true);
    for (std::size_t r = 2; r < kMaterialRows; ++r) {
        stale[r].fill("stale");
    }
    for (const char* name :
         {"", "HEB 300-12 / JX 12", "qvn 575 a-12 / JX 12", "XXXXXXXXQVN 575 A-12 / JX 12"}) {
        SCOPED_TRACE(name);
        // Passes the area directly rather than through Fill, since no combination is involved.
        const MaterialListSections s =
            FillMaterialListSections(catalogue, 200.0, name, stale, true, true, kPoint);
        EXPECT_FALSE(s.kingPileFound);
        // Even without a king pile, the header rows come back exactly as given.
        EXPECT_EQ(s.grid[0], stale[0]);
        EXPECT_EQ(s.grid[1], stale[1]);
        ExpectRows(s.grid, Rows{});
        EXPECT_EQ(s.wtAndJxEnabled, std::nullopt);
        EXPECT_EQ(s.ypEnabled, std::nullopt);
        EXPECT_EQ(s.noJxSections, std::nullopt);
        EXPECT_EQ(s.LengthWallAddition, std::nullopt);
    }
    // A known king pile clears the stale rows it does not fill.
    const MaterialListSections s =
        FillMaterialListSections(catalogue, 200.0, "QVN 575 A-C1", stale, true, true, kPoint);
    EXPECT_TRUE(s.kingPileFound);
    // C1 fills only rows 2 and 3, so every row from 4 on must be blank again.
    for (std::size_t r = 4; r < kMaterialRows; ++r) {
        EXPECT_EQ(s.grid[r], Row{}) << "row " << r;
    }
}

TEST_F(MaterialListTest, BuiltUpWallHasNoSheetPileRow) {
    // catalogueMode false means a built-up wall. It has no JX row, but its WT rows and WT field
    // stay enabled.
    const MaterialListSections s = Fill(kName12, 0, true, kPoint, false);
    EXPECT_EQ(s.grid[7], Row{});
    EXPECT_EQ(s.grid[3][0], " WTD 150");
    EXPECT_EQ(s.wtAndJxEnabled, true);

    const Listed listed = List(kName12, 0, kWall12, true, kPoint, false);
    Rows expected = kRows12;
    expected[5] = {};
    expected[6][7] = "    46.371"; // the king piles and connectors alone
    ExpectRows(listed.grid, expected);
    EXPECT_EQ(listed.update.GrandTotalMass, 46.371);
    // 1000 x 46.371 t / (17.2 m x 20 m) = 134.8 kg per square metre.
    EXPECT_EQ(listed.update.weightPerArea, "     134.8");
}

// A built-up wall's king pile is the built-up one: its mass comes from the area the caller
// gives, never from a catalogue combination, while the name and the connectors stay the
// catalogue king pile's.
TEST_F(MaterialListTest, KingPileMassIsTheGivenSectionArea) {
    const struct {
        std::optional<double> area;
        bool metric;
        const char* mass;
    } cases[] = {{120.0, true, "     94.20"},  // 120 cm2 x 0.785
                 {120.0, false, "     63.30"}, // 94.2 / 1.488167 lb/ft
                 {std::nullopt, true, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mass);
        const MaterialListSections s = FillMaterialListSections(
            catalogue, c.area, kName12, Headers(c.metric), false, c.metric, kPoint);
        EXPECT_EQ(s.grid[2], Section(" QVN 575 A", c.mass, " 1"));
        EXPECT_EQ(s.grid[3][0], " WTD 150");
    }
    // Index 2 is the last of the three areas in MaterialTables, so -1 and 3 fall outside.
    EXPECT_EQ(CatalogueKingPileArea(tables, 2), 250.0);
    for (const std::int32_t outside : {-1, 3}) {
        EXPECT_EQ(CatalogueKingPileArea(tables, outside), std::nullopt) << outside;
    }
}

// A damaged catalogue must neither crash nor show a made-up section.
TEST_F(MaterialListTest, DamagedCatalogueLeavesTheAffectedRowsEmpty) {
    // Solution 26 uses all four connector rows, so each damage shows in exactly the rows that
    // depend on it. Row 7 stays JX 12 throughout.
    const std::string name = "QVN 575 A-26 / JX 12";
    const Row wtd150 = Section(" WTD 150", "     28.50", " 1");
    const Row wtu150 = Section(" WTU 150", "     31.25", " 1");
    const Row yp50 = Section(" YP 50", "     12.40", " 2");
    struct Case {
        const char* what;
        std::function<void(Catalogue&)> damage;
        Row row3, row4, row5, row6;
    };
    // Connector damage empties the whole row, name and pieces too. An index past six names, a
    // negative index, a missing slot, a missing mass or a count below the index each clear only
    // their own row. With no mass at index 2, both YP rows go.
    const Case cases[] = {
        {"WTD index past the table",
         [](Catalogue& c) { c.KingPileConnector1[0] = 6; },
         {},
         wtu150,
         yp50,
         yp50},
        {"negative WTU index",
         [](Catalogue& c) { c.KingPileConnector2[0] = -3; },
         wtd150,
         {},
         yp50,
         yp50},
        {"no YP slots", [](Catalogue& c) { c.KingPileConnector3.clear(); }, wtd150, wtu150, {}, {}},
        {"connector masses missing",
         [](Catalogue& c) { c.ConnectorMass.resize(2); },
         wtd150,
         wtu150,
         {},
         {}},
        {"connector count below the index",
         [](Catalogue& c) { c.ConnectorCount = 2; },
         wtd150,
         wtu150,
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset before each damage so that the cases do not pile up.
        catalogue = MaterialCatalogue();
        c.damage(catalogue);
        const MaterialListSections s = Fill(name, 0);
        EXPECT_EQ(s.grid[2][0], " QVN 575 A");
        EXPECT_EQ(s.grid[3], c.row3);
        EXPECT_EQ(s.grid[4], c.row4);
        EXPECT_EQ(s.grid[5], c.row5);
        EXPECT_EQ(s.grid[6], c.row6);
        EXPECT_EQ(s.grid[7][0], " JX 12");
    }

    // Counts beyond the name tables, and negative ones.
    catalogue = MaterialCatalogue();
    // Counts larger than the name tables: an unknown king pile is still not found, and an unknown
    // JX leaves the row's name empty.
    catalogue.KingPileCount = 100;
    catalogue.JXCount = 100;
    EXPECT_FALSE(Fill("QVN 999-12 / JX 99", 0).kingPileFound);
    EXPECT_EQ(Fill("QVN 575 A-12 / JX 99", 0).grid[7][0], "");
    // A negative count means no king pile is found, even for a name in the table.
    catalogue.KingPileCount = -1;
    EXPECT_FALSE(Fill(kName12, 0).kingPileFound);

    // A blank name would be found in every combination name.
    catalogue = MaterialCatalogue();
    // The blank entries point at QVN 775 B's connectors and carry a JX mass of 1.0. If a blank
    // matched, the rows would show WTD 200 or a 1.00 mass instead of the expected sections.
    catalogue.KingPileNames.insert(catalogue.KingPileNames.begin(), String10::FromBytes("   "));
    catalogue.KingPileConnector1.insert(catalogue.KingPileConnector1.begin(), 3);
    catalogue.KingPileConnector2.insert(catalogue.KingPileConnector2.begin(), 4);
    catalogue.KingPileConnector3.insert(catalogue.KingPileConnector3.begin(), 5);
    catalogue.JXNames.insert(catalogue.JXNames.begin(), String16::FromBytes(" "));
    catalogue.JXMass.insert(catalogue.JXMass.begin(), 1.0);
    testing::SyncCounts(catalogue);
    const MaterialListSections s = Fill(kName12, 0);
    EXPECT_EQ(s.grid[2][0], " QVN 575 A");
    EXPECT_EQ(s.grid[3][0], " WTD 150");
    EXPECT_EQ(s.grid[7][0], " JX 12");

    // A sheet pile without its mass.
    catalogue = MaterialCatalogue();
    // JX 120 sits at index 3, beyond the one mass left. The row keeps only its pieces, with name
    // and mass empty.
    catalogue.JXMass.resize(1);
    EXPECT_EQ(Fill("QVN 575 A-12 / JX 120", 0).grid[7], Section("", "", " 1"));

    // A combination outside the tables: the king pile is named, its mass unknown, and no
    // total may leave it out.
    catalogue = MaterialCatalogue();
    for (int combination : {-1, 3}) {
        SCOPED_TRACE(combination);
        const Listed listed = List(kName12, combination, kWall12);
        // The unknown mass leaves the weight, pieces per wall and total cells empty. The subtotal
        // becomes kNoValue, and the connector row is unaffected.
        EXPECT_EQ(listed.grid[2],
                  (Row{" QVN 575 A", "", "     20.00", "", " 1", "", "", std::string(kNoValue)}));
        EXPECT_EQ(listed.grid[3], kRows12[1]);
        EXPECT_EQ(listed.grid[8][7], kNoValue);
        EXPECT_EQ(listed.update.GrandTotalMass, std::nullopt);
        EXPECT_EQ(listed.update.weightPerArea, " -- ");
    }
}

// ---------------------------------------------------------------- update

TEST_F(MaterialListTest, Solution12Totals) {
    const Listed listed = List(kName12, 0, kWall12);
    ExpectRows(listed.grid, kRows12);
    const MaterialListUpdate& u = listed.update;
    EXPECT_TRUE(u.ran);
    EXPECT_TRUE(u.LengthsValid);
    // YP is Unchanged because solution 12 leaves YP disabled and its mark hidden.
    EXPECT_EQ(u.marks, (std::array{Ok, Ok, Unchanged, Ok}));
    EXPECT_EQ(u.GrandTotalMass, 64.611);
    // 1000 x 64.611 t / (17.2 m x 20 m)
    EXPECT_EQ(u.weightPerArea, "     187.8");
}

TEST_F(MaterialListTest, Solution26AllConnectorRows) {
    const std::string name = "QVN 775 B-26 / JX 16";
    // 7 systems of two king piles, plus two closing ones, give 16. The connectors have 7 + 1 = 8
    // pieces, the YP rows 16, and the JX 7.
    const Wall wall{{"24", "22.4", "12", "18.25"}, {24, 22.4, 12, 18.25}, 7, 12.6};
    const Listed listed = List(name, 1, wall);
    ExpectRows(listed.grid, {{
                                {" QVN 775 B", "    235.50", "     24.00", "    5.6520", " 2",
                                 "     16", "    90.432", "   112.997"},
                                {" WTD 200", "     35.10", "     22.40", "    0.7862", " 1",
                                 "      8", "     6.290", ""},
                                {" WTU 200\u00C4", "     38.75", "     22.40", "    0.8680", " 1",
                                 "      8", "     6.944", ""},
                                {"  YP 70", "     16.20", "     12.00", "    0.1944", " 2",
                                 "     16", "     3.110", ""},
                                // Between the two king piles the YP runs their full length.
                                {"  YP 70", "     16.20", "     24.00", "    0.3888", " 2",
                                 "     16", "     6.221", ""},
                                {" JX 16", "    140.80", "     18.25", "    2.5696", " 1",
                                 "      7", "    17.987", "    17.987"},
                                {"", "", "", "", "", "", "", "   130.984"},
                            }});
    EXPECT_EQ(listed.update.marks, (std::array{Ok, Ok, Ok, Ok}));
    // The subtotal is 90.432 + 6.290 + 6.944 + 3.110 + 6.221 = 112.997, and adding the JX's 17.987
    // gives 130.984. 1000 x 130.984 / (12.6 x 24) = 433.1.
    EXPECT_EQ(listed.update.GrandTotalMass, 130.984);
    EXPECT_EQ(listed.update.weightPerArea, "     433.1");
}

TEST_F(MaterialListTest, SolutionC23CountsNoClosingKingPile) {
    const std::string name = "QVN 775 B-C23";
    // The WT field still holds a length from an earlier selection; it is disabled and ignored.
    const Wall wall{{"16.4", "30", "", ""}, {16.4, 30, 0, 0}, 9, 11.3};
    // C23 counts 9 x 2 = 18 king piles and 9 x 3 = 27 YP pieces, with no closing piece. The YP row
    // takes the QVN length, 16.40, while the YP field is empty.
    const Listed listed = List(name, 1, wall);
    ExpectRows(listed.grid, {{
                                {" QVN 775 B", "    235.50", "     16.40", "    3.8622", " 2",
                                 "     18", "    69.520", "    76.694"},
                                {"  YP 70", "     16.20", "     16.40", "    0.2657", " 3",
                                 "     27", "     7.174", ""},
                                {},
                                {},
                                {},
                                {},
                                {"", "", "", "", "", "", "", "    76.694"},
                            }});
    EXPECT_TRUE(listed.update.LengthsValid);
    EXPECT_EQ(listed.update.marks, (std::array{Ok, Unchanged, Unchanged, Unchanged}));
    // 1000 x 76.694 / (11.3 m x 16.4 m) = 413.8.
    EXPECT_EQ(listed.update.weightPerArea, "     413.8");
}

TEST_F(MaterialListTest, ImperialPieceMassesInNetTons) {
    // The fields hold feet while the stored lengths are metres, as the window stores them.
    const Wall wall{{"65.6", "59.05", "", "49.2"},
                    {65.6 * kMetresPerFoot, 59.05 * kMetresPerFoot, 0, 49.2 * kMetresPerFoot},
                    10,
                    17.2};
    // 157 kg/m / 1.488167 = 105.50 lb/ft. 105.5 x 65.6 ft = 6920.8 lb, which over 2000 lb is
    // 3.4604 net t.
    const Listed listed = List(kName12, 0, wall, false);
    ExpectRows(listed.grid, {{
                                {" QVN 575 A", "    105.50", "     65.60", "    3.4604", " 1",
                                 "     11", "    38.064", "    51.103"},
                                {" WTD 150", "     19.15", "     59.05", "    0.5654", " 1",
                                 "     11", "     6.219", ""},
                                {" WTU 150", "     21.00", "     59.05", "    0.6200", " 1",
                                 "     11", "     6.820", ""},
                                {},
                                {},
                                {" JX 12", "     81.71", "     49.20", "    2.0101", " 1",
                                 "     10", "    20.101", "    20.101"},
                                {"", "", "", "", "", "", "", "    71.204"},
                            }});
    // 2000 lb x 71.204 / (56.43 ft x 65.6 ft)
    EXPECT_EQ(listed.update.weightPerArea, "     38.47");
}

TEST_F(MaterialListTest, CommaSeparator) {
    // Texts with a comma separator parse to the same lengths as kWall12, so every cell is kRows12
    // with commas.
    const Wall wall{{"20,00", "18", "", "15,0"}, {20, 18, 0, 15}, 10, 17.2};
    const Listed listed = List(kName12, 0, wall, true, kComma);
    Rows expected = kRows12;
    for (Row& row : expected) {
        for (std::string& cell : row) {
            cell = WithComma(cell);
        }
    }
    ExpectRows(listed.grid, expected);
    EXPECT_EQ(listed.update.GrandTotalMass, 64.611);
    EXPECT_EQ(listed.update.weightPerArea, "     187,8");

    // A point is not a separator there: the field counts as empty.
    Wall pointed = wall;
    pointed.fields[QVN] = "20.00";
    const Listed empty = List(kName12, 0, pointed, true, kComma);
    // The unparsed field shows as 0,00 and leaves the king pile's weight, the subtotal and the
    // grand total as kNoValue.
    EXPECT_EQ(empty.grid[2][2], "      0,00");
    EXPECT_EQ(empty.grid[2][3], kNoValue);
    EXPECT_EQ(empty.grid[8][7], kNoValue);
}

TEST_F(MaterialListTest, EmptyJxFieldLeavesNoTotals) {
    MaterialListSections s = Fill(kName12, 0);
    // A complete list first, so that every value the second update cannot compute was there.
    UpdateMaterialList(s.grid, Inputs(s, kName12, kWall12));
    Wall wall = kWall12;
    wall.fields[JX] = "";
    // A stored JX length of 0 marks JX No and makes the lengths invalid. That is why the king-pile
    // subtotal is lost too, although its own rows are still computed.
    wall.lengths.LengthJX = 0;
    const MaterialListUpdate u = UpdateMaterialList(s.grid, Inputs(s, kName12, wall));

    Rows expected = kRows12;
    expected[0][7] = kNoValue;
    expected[5] = {" JX 12", "    121.60", kNoValue, kNoValue, " 1", kNoValue, kNoValue, kNoValue};
    expected[6][7] = kNoValue;
    ExpectRows(s.grid, expected);
    EXPECT_FALSE(u.LengthsValid);
    EXPECT_EQ(u.marks, (std::array{Ok, Ok, Unchanged, No}));
    EXPECT_EQ(u.GrandTotalMass, std::nullopt);
    EXPECT_EQ(u.weightPerArea, " -- ");
}

// The stored lengths are valid here: only the cells of the row without a length lose their
// values, and with them the totals that include the row.
TEST_F(MaterialListTest, RowWithoutUsableLengthHasNoMasses) {
    struct Case {
        const char* what;
        std::size_t field;
        const char* text;
        std::vector<std::size_t> rows;
        const char* length;
        const char* subtotal;
    };
    // An empty QVN field shows 0.00, while an empty WT field shows kNoValue. A missing QVN row
    // loses the subtotal that includes it; a missing JX row keeps the 46.371 subtotal. 0.004
    // formats as 0.00 and counts as no length.
    const Case cases[] = {
        {"empty QVN field", QVN, "", {2}, "      0.00", kNoValue},
        {"empty WT field", WT, "", {3, 4}, kNoValue, kNoValue},
        {"WT of zero", WT, "0", {3, 4}, "      0.00", kNoValue},
        {"JX not a number", JX, "15 m", {7}, kNoValue, "    46.371"},
        {"JX of zero", JX, "0.00", {7}, "      0.00", "    46.371"},
        {"JX rounded to zero", JX, "0.004", {7}, "      0.00", "    46.371"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Wall wall = kWall12;
        wall.fields[c.field] = c.text;
        const Listed listed = List(kName12, 0, wall);
        for (std::size_t r : c.rows) {
            EXPECT_EQ(listed.grid[r][2], c.length) << "row " << r;
            EXPECT_EQ(listed.grid[r][3], kNoValue) << "row " << r;
            EXPECT_EQ(listed.grid[r][5], kNoValue) << "row " << r;
            EXPECT_EQ(listed.grid[r][6], kNoValue) << "row " << r;
        }
        // The grand total always includes the row without a length, so it is kNoValue in every
        // case.
        EXPECT_EQ(listed.grid[2][7], c.subtotal);
        EXPECT_EQ(listed.grid[7][7], c.field == JX ? kNoValue : "    18.240");
        EXPECT_EQ(listed.grid[8][7], kNoValue);
        EXPECT_TRUE(listed.update.LengthsValid);
        EXPECT_EQ(listed.update.weightPerArea, " -- ");
    }
}

TEST_F(MaterialListTest, NoSystemsNoPiecesPerWall) {
    // Piece weights still appear because they do not depend on the system count.
    for (int systems : {0, -1}) {
        SCOPED_TRACE(systems);
        Wall wall = kWall12;
        wall.systems = systems;
        const Listed listed = List(kName12, 0, wall);
        for (std::size_t r : {2, 3, 4, 7}) {
            EXPECT_EQ(listed.grid[r][3], kRows12[r - 2][3]) << "row " << r;
            EXPECT_EQ(listed.grid[r][5], kNoValue) << "row " << r;
            EXPECT_EQ(listed.grid[r][6], kNoValue) << "row " << r;
        }
        EXPECT_EQ(listed.grid[2][7], kNoValue);
        EXPECT_EQ(listed.grid[7][7], kNoValue);
        EXPECT_EQ(listed.grid[8][7], kNoValue);
        EXPECT_EQ(listed.update.GrandTotalMass, std::nullopt);
        EXPECT_EQ(listed.update.weightPerArea, " -- ");
    }
}

// A wall without length has no area to spread its mass over.
TEST_F(MaterialListTest, NoWallAreaNoMassPerArea) {
    for (bool metric : {true, false}) {
        // The grand total is still computed; only the division by the wall area is skipped.
        for (double length : {0.0, -5.0}) {
            SCOPED_TRACE(::testing::Message() << metric << " " << length);
            Wall wall = kWall12;
            wall.wall = length;
            const Listed listed = List(kName12, 0, wall, metric);
            EXPECT_TRUE(listed.update.GrandTotalMass.has_value());
            EXPECT_EQ(listed.update.weightPerArea, " -- ");
        }
    }
}

TEST_F(MaterialListTest, SolutionsWithoutCodeHaveNoPiecesPerWall) {
    const std::string name = "QVN 575 A / JX 16";
    const Listed listed = List(name, 0, kWall12);
    // With no pieces per system there is nothing to multiply by, so the piece weight stays and
    // every cell after it is kNoValue.
    EXPECT_EQ(listed.grid[2], (Row{" QVN 575 A", "    157.00", "     20.00", "    3.1400", "",
                                   kNoValue, kNoValue, kNoValue}));
    EXPECT_EQ(listed.grid[7], (Row{" JX 16", "    140.80", "     15.00", "    2.1120", "", kNoValue,
                                   kNoValue, kNoValue}));
    EXPECT_EQ(listed.grid[8][7], kNoValue);
}

TEST_F(MaterialListTest, LengthMarks) {
    struct Case {
        ElementLengths lengths; // QV, WT, YP, JX
        bool standAlone;        // C1: WT, YP and JX fields disabled
        bool ypMark;
        std::array<LengthMark, 4> marks; // QVN, WT, YP, JX
    };
    // QVN must be positive, or every visible mark is No. WT and JX may not exceed QVN, and YP may
    // not exceed JX. A WT, YP or JX of zero or less is No. A hidden YP mark and the C1 fields stay
    // Unchanged.
    const Case cases[] = {
        {{20, 18, 12, 15}, false, true, {Ok, Ok, Ok, Ok}},
        {{20, 20, 15, 15}, false, true, {Ok, Ok, Ok, Ok}}, // equal lengths are fine
        {{20, 20, 20, 20}, false, true, {Ok, Ok, Ok, Ok}},
        {{-1, 18, 12, 15}, false, true, {No, No, No, No}},
        {{0, 18, 12, 15}, false, false, {No, No, Unchanged, No}},
        {{-1, 18, 12, 15}, true, false, {No, No, Unchanged, No}},
        {{20, 21, 12, 15}, false, true, {Ok, No, Ok, Ok}},
        {{20, 18, 12, 19}, false, true, {Ok, Ok, Ok, No}},
        {{20, 22, 12, 21}, false, true, {Ok, No, Ok, No}}, // JX within WT, beyond QVN
        {{20, 18, 16, 15}, false, true, {Ok, Ok, No, Ok}}, // YP longer than JX
        {{20, 18, 16, 15}, false, false, {Ok, Ok, Unchanged, Ok}},
        {{20, 18, -1, 15}, false, true, {Ok, Ok, No, Ok}},
        {{20, 0, 0, 0}, false, true, {Ok, No, No, No}},
        {{20, 30, 40, 50}, true, false, {Ok, Unchanged, Unchanged, Unchanged}},
    };
    for (const Case& c : cases) {
        const ElementLengths& L = c.lengths;
        SCOPED_TRACE(::testing::Message()
                     << L.LengthQV << " " << L.LengthWT << " " << L.LengthYP << " " << L.LengthJX
                     << " C1 " << c.standAlone << " YP mark " << c.ypMark);
        const std::string name = c.standAlone ? "QVN 575 A-C1" : "QVN 575 A-14 / JX 12";
        MaterialListSections s = Fill(name, 0);
        Wall wall;
        wall.lengths = L;
        const std::array<double, 4> typed = {L.LengthQV, L.LengthWT, L.LengthYP, L.LengthJX};
        for (std::size_t f : {QVN, WT, YP, JX}) {
            // The texts are written from the lengths with two decimals, so the fields and the
            // stored lengths agree.
            wall.fields[f] = FormatFloat("%1.2f", typed[f], kPoint);
        }
        MaterialListInputs in = Inputs(s, name, wall);
        in.ypMarkVisible = c.ypMark;
        const MaterialListUpdate u = UpdateMaterialList(s.grid, in);

        // Valid exactly when no mark is No; an Unchanged mark does not count against validity.
        const bool valid = std::find(c.marks.begin(), c.marks.end(), No) == c.marks.end();
        EXPECT_EQ(u.marks, c.marks);
        EXPECT_EQ(u.LengthsValid, valid);
        // Invalid lengths give no totals; valid ones give all of them.
        EXPECT_EQ(s.grid[2][7] == kNoValue, !valid) << s.grid[2][7];
        EXPECT_EQ(s.grid[8][7] == kNoValue, !valid) << s.grid[8][7];
        EXPECT_EQ(u.GrandTotalMass.has_value(), valid);
        EXPECT_EQ(u.weightPerArea == " -- ", !valid) << u.weightPerArea;
    }
}

TEST_F(MaterialListTest, EmptyCombinationNameChangesNothing) {
    MaterialListSections s = Fill(kName12, 0);
    UpdateMaterialList(s.grid, Inputs(s, kName12, kWall12));
    const MaterialGrid before = s.grid;
    Wall wall = kWall12;
    // These changes would alter marks and pieces if the update ran, so an unchanged grid shows it
    // did nothing.
    wall.lengths.LengthQV = -1;
    wall.systems = 3;
    // An empty name stops the update before any cell is written: it reports not run and all four
    // marks Unchanged.
    const MaterialListUpdate u = UpdateMaterialList(s.grid, Inputs(s, "", wall));
    EXPECT_FALSE(u.ran);
    EXPECT_FALSE(u.LengthsValid);
    EXPECT_EQ(u.marks, (std::array{Unchanged, Unchanged, Unchanged, Unchanged}));
    EXPECT_EQ(u.GrandTotalMass, std::nullopt);
    EXPECT_EQ(s.grid, before);
}

} // namespace
} // namespace qvjx
