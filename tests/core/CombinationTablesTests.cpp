/*
 * Builds combination tables from small catalogues and checks the counts, block starts, names and
 * property rows that BuildCombinationTables derives. MakeCatalogue supplies shaped catalogues with
 * generated names and sizes. HandCatalogue supplies one combination whose numbers can be followed
 * by hand. Every test builds a table from a catalogue and then reads CombProps[p][n], where p is a
 * property row from 1 to 12 and n is a combination index. Row 0 is left empty. CountCombinations
 * and CheckDerivable are exercised directly where a refused catalogue must yield no tables and
 * huge counts must not overflow.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestCatalogues.h"
#include "catalogue/CombinationTables.h"

namespace qvjx {
namespace {

using testing::CatalogueShape;
using testing::MakeCatalogue;
using testing::SyncCounts;

// One system (k = 0) with one JX section whose results can be worked out by hand.
Catalogue HandCatalogue(double sysWidth = 850.0) {
    Catalogue c = MakeCatalogue({{1}, {1}, 1, 1, 1, 0});
    // The blanks around the names are kept in the catalogue so the first test can show that a
    // combined name is built from trimmed parts: " QVN 575 A-12 " and "JX 18  " give "QVN 575 A-12
    // / JX 18".
    c.SystemNames[0] = String16::FromBytes(" QVN 575 A-12 ");
    c.JXNames[0] = String16::FromBytes("JX 18  ");
    c.SysInertia[0] = 30000.0;
    c.JXInertia[0] = 10000.0;
    // The combined width is (SysWidth + JXWidth) / 1000. The default of 850 gives 1.25 m, and the
    // 600 that later tests pass gives (600 + 400) / 1000 = 1 m, so those tests see sums that are
    // not divided.
    c.SysWidth[0] = sysWidth;
    c.SysNominalWidth[0] = 1100.0;
    c.JXWidth[0] = 400.0;
    c.SysDistFlange[0] = 400.0;
    c.SysDistFlange2[0] = 320.0;
    c.SysDistConnector[0] = 500.0;
    c.SysAreaKingPile[0] = 200.0;
    c.SysAreaScaled1[0] = 100.0;
    c.SysAreaScaled2[0] = 50.0;
    // A fixed area of 0 keeps the king pile area counted once, so a100 = 100 + 200 + 50 = 350 (see
    // the fixed-area test for the cases that double it).
    c.SysAreaFixed[0] = 0.0;
    c.JXArea[0] = 100.0;
    c.JXHeight[0] = 400.0;
    return c;
}

TEST(CombinationTables, PropertiesOfOneCombinationWorkedOutByHand) {
    // w = (850 + 400) / 1000 = 1.25 m; I = 40000 / 1.25 = 32000 cm4/m.
    const CombinationTables t = BuildCombinationTables(HandCatalogue());
    // ASSERT rather than EXPECT, because the name and property checks below index combination 0.
    ASSERT_EQ(t.CombinationCount, 1);
    EXPECT_EQ(t.CombinationNames[0].view(), "QVN 575 A-12 / JX 18");
    // Slot 0 is never compared, since property row 0 holds no values. The three moduli divide the
    // same 32000 by SysDistFlange (400), SysDistConnector (500) and SysDistFlange2 (320) and scale
    // by 10. Row 11 uses the nominal width 1100 instead of SysWidth.
    const double expected[13] = {
        0,
        32000,                      // Ix
        800,                        // 32000 / 400 x 10
        640,                        // 32000 / 500 x 10
        350 / 1.25,                 // a100 = 100 + 200 + 50
        (60 + 290) * 0.785 / 1.25,  // a60 = 60 + 200 + 30
        (80 + 320) * 0.785 / 1.25,  // a80 = 80 + 200 + 40
        (100 + 350) * 0.785 / 1.25, //
        32000 / 20.0,               // JX height 400 mm -> 20 cm half height
        1.25,                       // b sys.
        1000,                       // 32000 / 320 x 10
        1.5,                        // (1100 + 400) / 1000
        200,                        // one QVN section
    };
    // EXPECT_DOUBLE_EQ allows the few-ulp difference between the table's division order and the
    // literal expressions above.
    for (int p = 1; p <= 12; ++p) {
        EXPECT_DOUBLE_EQ(t.CombProps[p][0], expected[p]) << "CombProps[" << p << "]";
    }
}

TEST(CombinationTables, CountsAndBlockStartsFollowTheGroups) {
    // The default catalogue gives 14 systems for each of 3 JX sections (42 combinations), followed
    // by 10 stand-alone systems at 42 to 51, for 52 in all.
    const CombinationTables t = BuildCombinationTables(MakeCatalogue());
    EXPECT_EQ(t.SystemsPerJX, 14);
    EXPECT_EQ(t.GroupSectionTotal, 5);
    EXPECT_EQ(t.CombinationCount, 52);
    // JXCombinationStart holds one start per JX block plus a final entry, 42, where the
    // stand-alone combinations begin.
    EXPECT_EQ(t.JXCombinationStart, (std::vector<std::int32_t>{0, 14, 28, 42}));
    ASSERT_EQ(t.CombinationNames.size(), 52u);
    EXPECT_EQ(t.CombinationNames[0].view(), "SYS 0 / JX 12");
    EXPECT_EQ(t.CombinationNames[13].view(), "SYS 13 / JX 12");
    EXPECT_EQ(t.CombinationNames[14].view(), "SYS 0 / JX 14");
    EXPECT_EQ(t.CombinationNames[41].view(), "SYS 13 / JX 16");
    // A stand-alone combination is named after its system alone, with no " / JX" part.
    EXPECT_EQ(t.CombinationNames[42].view(), "SYS 14"); // first stand-alone
    EXPECT_EQ(t.CombinationNames[51].view(), "SYS 23");
    for (int p = 1; p <= 12; ++p) {
        EXPECT_EQ(t.CombProps[p].size(), 52u) << p;
    }
    // Only rows 1 to 12 are sized to the combination count.
    EXPECT_TRUE(t.CombProps[0].empty());
}

TEST(CombinationTables, SingleGroupYieldsItsCombinations) {
    // There are 6 systems for each of the 2 JX blocks (starts 0 and 6), and 3 further combinations
    // begin at 12, so the count is 12 + 3 = 15.
    const CombinationTables t = BuildCombinationTables(MakeCatalogue({{3}, {2}, 2, 3, 2, 0}));
    EXPECT_EQ(t.SystemsPerJX, 6);
    EXPECT_EQ(t.GroupSectionTotal, 3);
    EXPECT_EQ(t.CombinationCount, 2 * 6 + 1 * 3);
    EXPECT_EQ(t.JXCombinationStart, (std::vector<std::int32_t>{0, 6, 12}));
}

TEST(CombinationTables, NoStandAloneFormsMeansTheLastBlockStartIsTheCount) {
    // With no stand-alone forms, every one of the 42 combinations lies in a JX block, so the final
    // block start coincides with the count.
    const CombinationTables t = BuildCombinationTables(MakeCatalogue({{2, 3}, {4, 2}, 3, 4, 4}));
    EXPECT_EQ(t.CombinationCount, 42);
    EXPECT_EQ(t.JXCombinationStart.back(), t.CombinationCount);
}

TEST(CombinationTables, StandAloneCombinationsHaveNoJXProperties) {
    Catalogue c = MakeCatalogue();
    c.SystemNames[14] = String16::FromBytes(" SYS 14 ");
    const CombinationTables t = BuildCombinationTables(c);
    // Combinations 42 to 51 are the stand-alone ones. Rows 5, 6 and 8 are zero for them, while
    // widths and areas still come from the system alone.
    for (int n = 42; n < 52; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(t.CombProps[5][n], 0.0);
        EXPECT_EQ(t.CombProps[6][n], 0.0);
        EXPECT_EQ(t.CombProps[8][n], 0.0);
        // Maps combination n back to its system index: n = 42 is system 14, and n = 51 is system
        // 23.
        const int k = n - 42 + 14;
        // The expected widths assume the test catalogue's system widths grow by 1 for each system
        // index, so system 14 gives 0.714 m.
        const double w = (700.0 + k) / 1000.0;
        EXPECT_DOUBLE_EQ(t.CombProps[9][n], w);
        EXPECT_DOUBLE_EQ(t.CombProps[11][n], (710.0 + k) / 1000.0);
        EXPECT_GT(t.CombProps[7][n], 0.0);
        // Row 7 is 0.785 times row 4 here, because no JX area enters the stand-alone sum.
        EXPECT_DOUBLE_EQ(t.CombProps[7][n], 0.785 * t.CombProps[4][n]);
    }
    // Stand-alone names are taken as stored, blanks included.
    EXPECT_EQ(t.CombinationNames[42].view(), " SYS 14 ");
}

// With w = 1 m, a100 = 150 + king pile area + fixed. The cases show that a fixed area of magnitude
// 0.0049 or less keeps the pile counted once (200), while 0.006 or 80, of either sign, counts it
// twice (400). Row 12 stays 200 either way.
TEST(CombinationTables, FixedAreaDecidesWhetherTheKingPileCountsTwice) {
    const struct {
        double fixed;
        double kingPileArea; // m1 in a100 = 100 + m1 + 50 + fixed
    } cases[] = {
        {0.0, 200.0},    {0.004, 200.0},  {0.006, 400.0}, {-0.004, 200.0},
        {-0.006, 400.0}, {0.0049, 200.0}, {80.0, 400.0},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.fixed);
        Catalogue c = HandCatalogue(600.0); // w = 1 m
        c.SysAreaFixed[0] = tc.fixed;
        const CombinationTables t = BuildCombinationTables(c);
        EXPECT_DOUBLE_EQ(t.CombProps[4][0], 150.0 + tc.kingPileArea + tc.fixed);
        EXPECT_EQ(t.CombProps[12][0], 200.0);
    }
}

TEST(CombinationTables, SectionModuliGoToTheNearestMultipleOfFive) {
    // With w = 1 and a distance of 10 mm a modulus equals the inertia sum.
    const struct {
        double modulus;
        double rounded;
    } cases[] = {
        {1012.4, 1010}, {1012.5, 1010}, {1012.6, 1015}, {1017.5, 1020},   {1018, 1020},
        {22.5, 20},     {27.5, 30},     {1005, 1005},   {1002.5, 1000},   {1007.5, 1010},
        {1025, 1025},   {1032.5, 1030}, {1037.4, 1035}, {-1012.6, -1015}, {-22.5, -20},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.modulus);
        // With w = 1 m, JXInertia 0 and every distance 10, a modulus is I / 1 / 10 × 10 = I, so
        // the rounding alone is visible.
        Catalogue c = HandCatalogue(600.0);
        c.SysInertia[0] = tc.modulus;
        c.JXInertia[0] = 0.0;
        c.SysDistFlange[0] = 10.0;
        c.SysDistFlange2[0] = 10.0;
        c.SysDistConnector[0] = 10.0;
        const CombinationTables t = BuildCombinationTables(c);
        EXPECT_EQ(t.CombProps[2][0], tc.rounded);
        EXPECT_EQ(t.CombProps[3][0], tc.rounded);
        EXPECT_EQ(t.CombProps[10][0], tc.rounded);
    }
}

// Unlike the moduli, inertia ties round away from zero: 1015 goes to 1020, 1025 to 1030, and -1015
// to -1020. The case 1024.9 gives inertia 1020 but modulus 1025, because the modulus rounds the
// unrounded 1024.9 to the nearest five.
TEST(CombinationTables, InertiaGoesToTheNearestTenHalvesAwayFromZero) {
    const struct {
        double inertia;
        double rounded;
        double modulus; // from the unrounded inertia with a distance of 10 mm
    } cases[] = {{1015, 1020, 1015},
                 {1025, 1030, 1025},
                 {1024.9, 1020, 1025},
                 {1035, 1040, 1035},
                 {-1015, -1020, -1015}};
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.inertia);
        Catalogue c = HandCatalogue(600.0);
        c.SysInertia[0] = tc.inertia;
        c.JXInertia[0] = 0.0;
        c.SysDistFlange[0] = 10.0;
        const CombinationTables t = BuildCombinationTables(c);
        EXPECT_EQ(t.CombProps[1][0], tc.rounded);
        // The JX modulus uses the rounded inertia: 400 mm height -> 20 cm.
        EXPECT_DOUBLE_EQ(t.CombProps[8][0], tc.rounded / 20.0);
        // The other moduli use the unrounded one.
        EXPECT_EQ(t.CombProps[2][0], tc.modulus);
    }
}

// A JX name containing "dummy" sets widths 9 and 11 to 1, so Ix stays 30000 + 10000 = 40000 and
// a100 stays 350.
TEST(CombinationTables, DummySheetPileUsesUnitWidths) {
    Catalogue c = HandCatalogue();
    c.JXNames[0] = String16::FromBytes("JX dummy 1");
    const CombinationTables t = BuildCombinationTables(c);
    EXPECT_EQ(t.CombProps[9][0], 1.0);
    EXPECT_EQ(t.CombProps[11][0], 1.0);
    EXPECT_EQ(t.CombProps[1][0], 40000.0); // not divided by 1.25
    EXPECT_DOUBLE_EQ(t.CombProps[4][0], 350.0);

    c.JXNames[0] = String16::FromBytes("JX Dummy 1"); // the test is case-sensitive
    EXPECT_EQ(BuildCombinationTables(c).CombProps[9][0], 1.25);
}

// String16 holds 16 characters, so two full names and the 3-character separator give the longest
// possible combined name, 35 characters.
TEST(CombinationTables, LongestNamesFillAll35Characters) {
    // Two trimmed 16-character names and " / " make exactly 35 characters.
    Catalogue c = HandCatalogue();
    c.SystemNames[0] = String16::FromBytes("ABCDEFGHIJKLMNOP");
    c.JXNames[0] = String16::FromBytes("QRSTUVWXYZ012345");
    const CombinationTables t = BuildCombinationTables(c);
    EXPECT_EQ(t.CombinationNames[0].view(), "ABCDEFGHIJKLMNOP / QRSTUVWXYZ012345");
}

// KingPileConnector1 of 9 makes CheckDerivable report a refusal, and BuildCombinationTables then
// returns an empty table instead of partial results.
TEST(CombinationTables, RefusedCatalogueYieldsNoTables) {
    Catalogue c = MakeCatalogue();
    c.KingPileConnector1[0] = 9;
    ASSERT_TRUE(CheckDerivable(c).has_value());
    const CombinationTables t = BuildCombinationTables(c);
    EXPECT_EQ(t.CombinationCount, 0);
    EXPECT_TRUE(t.CombinationNames.empty());
}

// 32767 sections and forms in each of two groups give 2 × 32767² systems per JX, which exceeds 32
// bits. The counts are therefore compared as 64-bit values, and CheckDerivable still refuses the
// catalogue, reporting block 24.
TEST(CombinationTables, CountsNeverOverflowOnHugeGroupCounts) {
    Catalogue c = MakeCatalogue();
    c.GroupSectionCounts = {32767, 32767};
    c.GroupFormCounts = {32767, 32767};
    const CombinationCounts counts = CountCombinations(c);
    EXPECT_EQ(counts.SystemsPerJX, 2LL * 32767 * 32767);
    EXPECT_EQ(counts.CombinationCount, 3LL * 2 * 32767 * 32767 + 2LL * 2 * 32767);
    ASSERT_TRUE(CheckDerivable(c).has_value());
    EXPECT_EQ(CheckDerivable(c)->block, 24);
}

} // namespace
} // namespace qvjx
