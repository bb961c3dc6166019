/*
 * Checks the combination search, its name and safety-factor filters, the sorting of a shown list,
 * the list texts and the search blocks. Hand-built tables from MakeTables go through Search, which
 * hands a fresh list to SearchCombinations; that call appends the indices it finds to whatever
 * list it is given. SortShownCombinations then reorders such a list in place, and the text
 * functions format one entry or the caption. SearchBlocks turns a form and a sheet-pile selection
 * into index ranges over tables built from the test catalogue, ranges that bound a search.
 */
#include "design/Search.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <limits>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "TestCatalogues.h"
#include "catalogue/CombinationTables.h"
#include "design/InputRules.h"
#include "design/SafetyFactors.h"

namespace qvjx {
namespace {

constexpr NumberFormat kPoint{'.'};
constexpr NumberFormat kComma{','};
// A quiet NaN, used as a mass to check where the sort puts values that compare false with
// everything.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using Indices = std::vector<std::int32_t>;

// Tables filled by hand: one name per combination and the listed property columns; the
// columns not given stay zero.
struct Column {
    // Index into CombProps; the fixtures name 1 inertia, 2 WelQV, 3 WelWTYP, 4 Ax, 7 mass and 8
    // WelJX.
    int property;
    std::vector<double> values;
};
// CombinationCount follows the number of names. Every column is first sized to that count and
// zeroed; a listed column then replaces it whole, keeping its own length.
CombinationTables MakeTables(std::initializer_list<const char*> names,
                             std::initializer_list<Column> columns = {}) {
    CombinationTables t;
    for (const char* n : names) {
        t.CombinationNames.push_back(String35::FromBytes(n));
    }
    t.CombinationCount = static_cast<std::int32_t>(t.CombinationNames.size());
    // Columns are numbered from 1, so index 0 is left as a default-constructed table has it.
    for (int p = 1; p <= kCombPropCount; ++p) {
        t.CombProps[p].assign(t.CombinationNames.size(), 0.0);
    }
    for (const Column& c : columns) {
        t.CombProps[c.property] = c.values;
    }
    return t;
}

// The default block from 0 to the largest int covers the whole table, since the search keeps to
// the tables' size.
Indices Search(const CombinationTables& t, const SearchFilter& filter, int first = 0,
               int last = std::numeric_limits<int>::max()) {
    Indices shown;
    SearchCombinations(t, first, last, filter, shown);
    return shown;
}

// Every other filter field keeps its default; the Sfmin tests set mode, band, loads and yield
// strengths themselves.
SearchFilter NameFilter(std::string kingPile, std::string form) {
    SearchFilter f;
    f.kingPileText = std::move(kingPile);
    f.formText = std::move(form);
    return f;
}

// ---------------------------------------------------------------- filters

TEST(IsFilterOffTest, AnyCaseOfAllAnywhere) {
    // "ALL" in any letter case and anywhere in the text turns the filter off, so "Show All" and
    // "ALLE" both do.
    for (const char* on : {"ALL", "all", "aLl", "Show All", "ALLE"}) {
        EXPECT_TRUE(IsFilterOff(on)) << on;
    }
    // Letters spread by blanks and bytes outside ASCII, such as 0xC0, do not count as "ALL".
    for (const char* off : {"", "al", "QVN 1000", "-12", "A L L", "\xC0LL"}) {
        EXPECT_FALSE(IsFilterOff(off)) << off;
    }
}

class NameFilterTest : public ::testing::Test {
protected:
    // "QVN 1200 long-a " fills the first 16 characters, so its "-12" lies beyond the part
    // the form filter looks at.
    const CombinationTables tables = MakeTables({
        "QVN 1000-12 / JX 12",
        "QVN 1000-14 / JX 14",
        "QVN 1200-12 / JX 12",
        "qvn 1200-12 / JX 12",
        "QVN 1200 long-a / JX -12",
        "QVN 1400-C23",
    });
};

TEST_F(NameFilterTest, KingPileAnywhereFormInTheFirstSixteenCharacters) {
    struct Case {
        const char* kingPile;
        const char* form;
        Indices expected;
    };
    const Case cases[] = {
        {"ALL", "ALL", {0, 1, 2, 3, 4, 5}},
        {"QVN 1200", "All", {2, 4}}, // case-sensitive
        {"JX 14", "ALL", {1}},       // the king-pile text may match anywhere in the name
        {"ALL", "-12", {0, 2, 3}},
        {"1000", "-14", {1}},
        {"QVN 1200", "-12", {2}},
        {"QVN 1400", "-12", {}},
    };
    // Each case names both texts in the trace, so a failure shows which pair went wrong.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kingPile << " | " << c.form);
        EXPECT_EQ(Search(tables, NameFilter(c.kingPile, c.form)), c.expected);
    }
}

TEST_F(NameFilterTest, SearchesOnlyTheBlockAndAppends) {
    const SearchFilter all = NameFilter("ALL", "ALL");
    // Both bounds are inclusive: the block 2 to 3 yields two entries.
    EXPECT_EQ(Search(tables, all, 2, 3), (Indices{2, 3}));
    // A negative first is raised to 0; a first past last, past the end, or a last of -1 yields
    // nothing.
    EXPECT_EQ(Search(tables, all, -5, 1), (Indices{0, 1}));
    EXPECT_EQ(Search(tables, all, 4, 3), Indices{});
    EXPECT_EQ(Search(tables, all, 6, 20), Indices{});
    EXPECT_EQ(Search(tables, all, 0, -1), Indices{});

    Indices shown = {5};
    SearchCombinations(tables, 0, 1, all, shown);
    SearchCombinations(tables, 3, 3, all, shown);
    // Earlier entries stay in place and new ones follow in index order, without clearing or
    // sorting; index 5 remains first.
    EXPECT_EQ(shown, (Indices{5, 0, 1, 3}));
}

TEST(SearchCombinationsTest, NeverReadsPastTheTables) {
    CombinationTables t = MakeTables({"A", "B", "C", "D"});
    // A count below the number of names limits the search to the count.
    t.CombinationCount = 3;
    EXPECT_EQ(Search(t, NameFilter("ALL", "ALL")), (Indices{0, 1, 2}));

    // Names missing for the last combinations, property columns shorter still.
    t.CombinationCount = 10;
    // With the count above the four names, the search stops at the names.
    EXPECT_EQ(Search(t, NameFilter("ALL", "ALL")), (Indices{0, 1, 2, 3}));
    t.CombProps[8].resize(2);
    SearchFilter sfmin = NameFilter("ALL", "ALL");
    sfmin.mode = DesignMode::Sfmin;
    sfmin.SfMinRequired = 0;
    // The Sfmin pass reads property columns too, so it stops where column 8 ends, after two
    // entries.
    EXPECT_EQ(Search(t, sfmin), (Indices{0, 1}));

    // Default-constructed tables have no names and no count, and list nothing.
    EXPECT_EQ(Search(CombinationTables{}, NameFilter("ALL", "ALL")), Indices{});
}

// ---------------------------------------------------------------- safety-factor band

// M = 1000 and fy = 1000 make every factor Wel / 1000, exactly.
class SfminSearchTest : public ::testing::Test {
protected:
    const CombinationTables tables =
        MakeTables({"QVN 1000-12 / JX 12", "QVN 1000-12 / JX 12", "QVN 2000-12 / JX 12",
                    "QVN 1000-12 / JX 12", "QVN 1000-12 / JX 12", "QVN 1000-12 / JX 12"},
                   {
                       {2, {1000, 2000, 4000, 8000, 8000, 4000}},   // WelQV
                       {3, {16000, 16000, 16000, 16000, 16000, 0}}, // WelWTYP
                       {8, {0, 0, 0, 0, 4000, 0}},                  // WelJX
                       {4, {100, 100, 100, 100, 100, 100}},         // Ax
                   });
    // Minimum factors: 1, 2, 4, 8, 4 (from the sheet pile), unavailable.

    SearchFilter Band(long double low, long double high) const {
        SearchFilter f = NameFilter("ALL", "ALL");
        f.mode = DesignMode::Sfmin;
        f.SfMinRequired = low;
        f.SfMaxRequired = high;
        // Only the first load, the moment of the fixture comment, is non-zero, and all three yield
        // strengths are equal.
        f.loads = {1000, 0, 0};
        f.fy = {1000, 1000, 1000};
        return f;
    }
};

TEST_F(SfminSearchTest, ListsTheSmallestFactorWithinTheBandBoundsIncluded) {
    // Combinations 2 and 4 sit on the upper bound 4 and 1 on the lower bound 2, so both bounds are
    // inclusive.
    EXPECT_EQ(Search(tables, Band(2, 4)), (Indices{1, 2, 4}));
    EXPECT_EQ(Search(tables, Band(1, 100)), (Indices{0, 1, 2, 3, 4}));
    // No minimum lies between 4.5 and 7.5: 8 is above and 4 below.
    EXPECT_EQ(Search(tables, Band(4.5L, 7.5L)), Indices{});
    // The unset lower bound lists nothing, even with a wide upper bound.
    EXPECT_EQ(Search(tables, Band(SfBand::kMinUnset, 100)), Indices{});
}

TEST_F(SfminSearchTest, BandAndNameFiltersTogether) {
    SearchFilter f = Band(2, 4);
    f.kingPileText = "QVN 1000";
    // The king-pile text drops combination 2, named "QVN 2000", from the band's 1, 2 and 4.
    EXPECT_EQ(Search(tables, f), (Indices{1, 4}));

    // The combination mode ignores the band.
    f.mode = DesignMode::Combination;
    // Combination 5, whose factor is unavailable, is listed again once the band no longer applies.
    EXPECT_EQ(Search(tables, f), (Indices{0, 1, 3, 4, 5}));
}

TEST(SfminSearchBoundsTest, ComparesTheBandInExtendedPrecision) {
    const CombinationTables t =
        MakeTables({"QVN 1000-12 / JX 12"}, {{2, {4000}}, {3, {5000}}, {8, {2000}}, {4, {200}}});
    SearchFilter f;
    f.mode = DesignMode::Sfmin;
    f.loads = {300, 100, 5};
    f.fy = {355, 355, 355};
    const long double sf = ComputeSafetyFactors(f.loads, f.fy, {4000, 5000, 2000, 200}).SfMinResult;
    // The minimum must not fit a double exactly; otherwise a band compared in double would pass
    // these cases too.
    ASSERT_NE(static_cast<long double>(static_cast<double>(sf)), sf);

    f.SfMinRequired = f.SfMaxRequired = sf;
    EXPECT_EQ(Search(t, f), Indices{0});
    // A bound one extended step above the minimum excludes it, as does a maximum one step below.
    f.SfMinRequired = std::nextafter(sf, 10.0L);
    f.SfMaxRequired = 10;
    EXPECT_EQ(Search(t, f), Indices{});
    f.SfMinRequired = 1;
    f.SfMaxRequired = std::nextafter(sf, 0.0L);
    EXPECT_EQ(Search(t, f), Indices{});
}

// ---------------------------------------------------------------- sorting

// Three properties ordered differently, and masses that only tie once rounded to two
// decimals halves to even (0.125 -> 0.12).
class SortTest : public ::testing::Test {
protected:
    const CombinationTables tables =
        MakeTables({"A", "B", "C", "D"}, {
                                             {1, {10, 30, 40, 20}},         // inertia
                                             {2, {200, 400, 100, 300}},     // section modulus
                                             {7, {0.125, 0.12, 0.5, 0.05}}, // mass
                                         });

    Indices Sorted(int order) const {
        Indices shown = {3, 0, 2, 1};
        SortShownCombinations(tables, order, shown);
        return shown;
    }
};

TEST_F(SortTest, EachOrderSortsByItsPropertyKeepingTies) {
    // Ties (0 and 1 in mass) keep their current order in both directions.
    EXPECT_EQ(Sorted(0), (Indices{0, 1, 2, 3}));
    // Order 0 gives A to D, index and name order agreeing here. Order 1 ranks by mass rounded to
    // 0.05, 0.12, 0.12, 0.50; 0 and 1 tie and keep their order in {3, 0, 2, 1}.
    EXPECT_EQ(Sorted(1), (Indices{3, 0, 1, 2}));
    EXPECT_EQ(Sorted(2), (Indices{2, 0, 1, 3}));
    // Orders 3 and 4 go by section modulus (100, 200, 300, 400 for C, A, D, B), 5 and 6 by
    // inertia.
    EXPECT_EQ(Sorted(3), (Indices{2, 0, 3, 1}));
    EXPECT_EQ(Sorted(4), (Indices{1, 3, 0, 2}));
    EXPECT_EQ(Sorted(5), (Indices{0, 3, 1, 2}));
    EXPECT_EQ(Sorted(6), (Indices{2, 1, 3, 0}));
}

TEST_F(SortTest, UnknownOrdersLeaveTheListAlone) {
    // Orders outside 0 to 6 leave the list as it came; an empty list stays empty.
    for (int order : {-1, 7, 100}) {
        EXPECT_EQ(Sorted(order), (Indices{3, 0, 2, 1})) << order;
    }
    Indices empty;
    SortShownCombinations(tables, 2, empty);
    EXPECT_TRUE(empty.empty());
}

TEST(SortExtremeValuesTest, InfinitiesAndHugeValuesKeepTheirPlace) {
    CombinationTables t;
    t.CombinationCount = 7;
    t.CombProps[7] = {0.125, std::numeric_limits<double>::infinity(),
                      0.12,  -std::numeric_limits<double>::infinity(),
                      1e300, kNaN,
                      0.5};
    Indices ascending = {0, 1, 2, 3, 4, 5, 6};
    SortShownCombinations(t, 1, ascending);
    // Ascending: -inf, then 0.125 and 0.12 tied as 0.12 in their given order, 0.5, 1e300, +inf,
    // and NaN last.
    EXPECT_EQ(ascending, (Indices{3, 0, 2, 6, 4, 1, 5}));
    Indices descending = {0, 1, 2, 3, 4, 5, 6};
    SortShownCombinations(t, 2, descending);
    // Descending reverses the finite and infinite values but keeps the tie's order and NaN last.
    EXPECT_EQ(descending, (Indices{1, 4, 6, 0, 2, 3, 5}));
}

TEST(SortExtremeValuesTest, NotANumberGoesLastInBothDirections) {
    // Enough entries for the sort to merge runs, with NaN spread across them.
    constexpr int kCount = 200;
    CombinationTables t;
    t.CombinationCount = kCount;
    t.CombProps[7].resize(kCount);
    for (int i = 0; i < kCount; ++i) {
        // Every seventh entry from 3 on is NaN; the rest take values 0 to 22 with many repeats, so
        // ties occur across merged runs.
        t.CombProps[7][i] = i % 7 == 3 ? kNaN : static_cast<double>((i * 37) % 23);
    }
    for (int order : {1, 2}) {
        SCOPED_TRACE(order);
        Indices shown(kCount);
        std::iota(shown.begin(), shown.end(), 0);
        SortShownCombinations(t, order, shown);

        Indices seen = shown;
        std::sort(seen.begin(), seen.end());
        Indices all(kCount);
        std::iota(all.begin(), all.end(), 0);
        // The sorted list must be a permutation: no index lost or doubled.
        ASSERT_EQ(seen, all);

        const auto isNaN = [&](std::int32_t c) { return std::isnan(t.CombProps[7][c]); };
        const auto firstNaN = std::find_if(shown.begin(), shown.end(), isNaN);
        EXPECT_TRUE(std::all_of(firstNaN, shown.end(), isNaN));
        // Every NaN lies in one block at the end.
        EXPECT_EQ(std::count_if(shown.begin(), shown.end(), isNaN), shown.end() - firstNaN);
        // Ordered by value, equal values by index (the order they came in).
        const auto before = [&](std::int32_t a, std::int32_t b) {
            const double x = t.CombProps[7][a];
            const double y = t.CombProps[7][b];
            return x != y ? (order == 1 ? x < y : x > y) : a < b;
        };
        EXPECT_TRUE(std::is_sorted(shown.begin(), firstNaN, before));
    }
}

// ---------------------------------------------------------------- list texts

TEST(CombinationLineTest, PaddedNameTabAndModulus) {
    const CombinationTables t =
        MakeTables({"SYS 1 / JX 12", "Caf\xE9 / JX", "QVN 1200-12 long name / JX 123456"},
                   {{2, {2345.4, 1000, 5376}}});
    // The name is padded to 28 characters, then a tab and the modulus right-aligned in 10; the
    // metric value 2345.4 shows without decimals.
    EXPECT_EQ(CombinationLine(t, 0, true, kPoint),
              "SYS 1 / JX 12" + std::string(15, ' ') + "\t      2345");
    // Windows-1252 bytes stay bytes and count one character each.
    EXPECT_EQ(CombinationLine(t, 1, false, kComma),
              "Caf\xE9 / JX" + std::string(19, ' ') + "\t      18,6");
    // A long name is not cut.
    EXPECT_EQ(CombinationLine(t, 2, false, kPoint),
              "QVN 1200-12 long name / JX 123456\t     100.0");
}

TEST(CombinationGroupCaptionTest, CountAndUnitWhileTheListIsInUse) {
    // Count and padding together fill 20 characters, so "12" gets 18 blanks and "32768" 15; the
    // unit follows the metric flag.
    EXPECT_EQ(CombinationGroupCaption(12, true, true),
              " QVN / JX Comb.: 12" + std::string(18, ' ') + "Wel (cm\u00B3/m)  ");
    EXPECT_EQ(CombinationGroupCaption(32768, false, true),
              " QVN / JX Comb.: 32768" + std::string(15, ' ') + "Wel (in\u00B3/ft)  ");
    // A list not in use shows a count of 0 and no unit.
    EXPECT_EQ(CombinationGroupCaption(12, true, false), " QVN / JX Comb.: 0  ");
}

// ---------------------------------------------------------------- search blocks

class SearchBlocksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 14 systems per sheet pile, 3 sheet piles, 10 stand-alone systems.
        ASSERT_EQ(tables.JXCombinationStart, (std::vector<std::int32_t>{0, 14, 28, 42}));
        ASSERT_EQ(tables.CombinationCount, 52);
    }
    static constexpr int kJXForms = 4;
    const CombinationTables tables = BuildCombinationTables(testing::MakeCatalogue());
};

using Blocks = std::vector<std::pair<int, int>>;
// Plain pairs compare with EXPECT_EQ and print in a failure message.
Blocks Pairs(const std::vector<BlockRange>& blocks) {
    Blocks pairs;
    for (const BlockRange& b : blocks) {
        pairs.emplace_back(b.first, b.last);
    }
    return pairs;
}

TEST_F(SearchBlocksTest, BlocksFollowFormAndSheetPileSelection) {
    struct Case {
        const char* what;
        int formIndex;
        std::vector<bool> selected;
        Blocks expected;
    };
    // Entry 0 of the selection stands for all sheet piles, and entry k for sheet pile k, the block
    // from JXCombinationStart[k-1]; entries past the three sheet piles are ignored.
    const Case cases[] = {
        {"stand-alone form", 5, {false, true, false, false}, {{42, 51}}},
        {"last JX form", 4, {false, false, true, false}, {{14, 27}}},
        {"ALL sheet piles", 0, {true, true, false, true}, {{0, 51}}},
        {"several sheet piles", 2, {false, true, false, true}, {{0, 13}, {28, 41}}},
        {"entries beyond the sheet piles", 1, {false, false, true, false, true, true}, {{14, 27}}},
        {"nothing selected", 1, {false, false, false, false}, {}},
        {"empty list", 1, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Pairs(SearchBlocks(tables, kJXForms, c.formIndex, c.selected)), c.expected);
    }
}

TEST(SearchBlocksEmptyTest, EmptyTablesGiveNothingToSearch) {
    const CombinationTables empty;
    for (const auto& b : SearchBlocks(empty, 4, 5, {true})) {
        // Empty tables may still return blocks, but each one is empty, first past last.
        EXPECT_GT(b.first, b.last);
    }
    for (const auto& b : SearchBlocks(empty, 4, 0, {true, true})) {
        EXPECT_GT(b.first, b.last);
    }
    // With no sheet pile selected there is no block at all.
    EXPECT_TRUE(SearchBlocks(empty, 4, 1, {false, true}).empty());
}

} // namespace
} // namespace qvjx
