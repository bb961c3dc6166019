/*
 * Checks the document layer on a small test catalogue. MakeDocument builds the start-up state.
 * SearchCombinations fills ShownCombinations from the filters, the design mode and the loads, and
 * picks a line; Selected, SelectedIndex and ComputeSafetyFactors then read the combination behind
 * that line from the combination tables. After a grade index is set, ApplyGradeRules locks lists,
 * restores saved choices and re-derives yields, and ResetGrades puts every list back to its first
 * grade. SwitchUnits converts the input texts and lengths without searching, and DesignReportInput
 * gathers a report's texts from the same document state.
 */
#include "document/Document.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "TestCatalogues.h"
#include "catalogue/CombinationTables.h"
#include "catalogue/SteelGrades.h"
#include "design/InputRules.h"
#include "design/SafetyFactors.h"
#include "design/SfBand.h"
#include "text/Cp1252.h"
#include "text/Trim.h"
#include "units/UnitSwitch.h"

namespace qvjx {
namespace {

// The one number format, built from '.', passed to every call that makes or reads text, so that
// texts such as "1.50" compare the same in every test.
constexpr NumberFormat kPoint{'.'};

// A document on a small test catalogue, metric, as start-up leaves it: every filter "ALL", the
// first grade of each list, the combination mode.
Document MakeDocument() {
    Document doc;
    doc.catalogue = testing::MakeCatalogue();
    doc.combinations = BuildCombinationTables(doc.catalogue);
    doc.MetricUnits = true;
    // The sheet-pile filter has one entry more than the JX names, because entry 0 stands for
    // "ALL"; choosing only entry 0 lists every sheet pile.
    doc.filters.sheetPiles.assign(doc.catalogue.JXNames.size() + 1, false);
    doc.filters.sheetPiles[0] = true;
    // Sets each grade list to its first item and fills the design yields from it, as the unit and
    // grade tests rely on.
    ResetGrades(doc, kPoint);
    // A moment of 300 and a deflection of 2, the same values as the first and third input texts
    // used by the unit and report tests.
    doc.design.loads = {300, 100, 2};
    return doc;
}

// Compares listed combinations as a set, so that tests of which combinations pass ignore the sort
// order and the order in which filters were combined.
std::set<std::int32_t> Listed(const Document& doc) {
    return {doc.ShownCombinations.begin(), doc.ShownCombinations.end()};
}

// With every filter on "ALL" and the default loads, the search lists every combination and selects
// its first line.
TEST(DocumentSearch, ListsEveryCombinationAndSelectsTheFirstLine) {
    Document doc = MakeDocument();
    ASSERT_TRUE(SearchCombinations(doc));
    EXPECT_EQ(static_cast<std::int32_t>(doc.ShownCombinations.size()),
              doc.combinations.CombinationCount);
    // `selected` is a line of the shown list, not a combination number; SelectedIndex turns the
    // line into the combination number stored on it.
    ASSERT_EQ(doc.selected, std::optional<std::size_t>(0));
    EXPECT_EQ(doc.SelectedIndex(), doc.ShownCombinations[0]);
    // Selected reads each property at the combination number `n`, not at the list line, so a
    // sorted list still shows the right values.
    const SelectedCombination s = doc.Selected();
    const auto n = static_cast<std::size_t>(doc.ShownCombinations[0]);
    EXPECT_EQ(s.section.SelectedWelQV, doc.combinations.CombProps[CombProp::WelQV][n]);
    EXPECT_EQ(s.Ix, doc.combinations.CombProps[CombProp::Ix][n]);
    EXPECT_EQ(s.WidthNom, doc.combinations.CombProps[CombProp::WidthNom][n]);
    // Names are stored in the catalogue's CP1252 bytes and reach the selection as UTF-8.
    EXPECT_EQ(s.fullName, Cp1252ToUtf8(doc.combinations.CombinationNames[n].view()));
    EXPECT_TRUE(doc.searchRun);
}

TEST(DocumentSearch, NothingSelectedWhenNothingPassesOrThePageIsOff) {
    Document doc = MakeDocument();
    doc.designMode = DesignMode::Sfmin;
    doc.design.loads = {1e6, 1e6, 100}; // no combination carries this
    // A failed search returns false, leaves the list empty and selects nothing; Selected then
    // gives zeros and empty names, and the safety factors come out as 0 instead of reading a
    // missing line.
    EXPECT_FALSE(SearchCombinations(doc));
    EXPECT_TRUE(doc.ShownCombinations.empty());
    EXPECT_FALSE(doc.selected);
    const SelectedCombination none = doc.Selected();
    EXPECT_EQ(none.section.SelectedWelQV, 0);
    EXPECT_EQ(none.name, "");
    EXPECT_EQ(doc.ComputeSafetyFactors().SfMinResult, 0);

    // With the design page off the list is filled, but the design keeps checking the built-up
    // system: nothing on the list is selected for it.
    Document off = MakeDocument();
    // The search still returns true and fills the list here, but leaves `selected` empty and
    // `showsBuiltUp` set.
    off.designPageEnabled = false;
    off.showsBuiltUp = true;
    EXPECT_TRUE(SearchCombinations(off));
    EXPECT_FALSE(off.selected);
    EXPECT_TRUE(off.showsBuiltUp);
}

TEST(DocumentSearch, SeveralSheetPilesListWhatEachListsAlone) {
    // Lists what a search finds with only the sheet-pile entry `entry` chosen, all other entries
    // off.
    const auto alone = [](std::size_t entry) {
        Document doc = MakeDocument();
        doc.filters.sheetPiles.assign(doc.filters.sheetPiles.size(), false);
        doc.filters.sheetPiles[entry] = true;
        SearchCombinations(doc);
        return Listed(doc);
    };
    Document both = MakeDocument();
    both.filters.sheetPiles.assign(both.filters.sheetPiles.size(), false);
    // Entries 1 and 3 together must list exactly the union of what each lists alone.
    both.filters.sheetPiles[1] = both.filters.sheetPiles[3] = true;
    SearchCombinations(both);
    std::set<std::int32_t> expected = alone(1);
    const std::set<std::int32_t> third = alone(3);
    // Both single lists must be non-empty, otherwise the union check could pass without testing
    // anything.
    ASSERT_FALSE(expected.empty());
    ASSERT_FALSE(third.empty());
    expected.insert(third.begin(), third.end());
    EXPECT_EQ(Listed(both), expected);

    // No sheet pile chosen: a search that finds nothing.
    Document none = MakeDocument();
    none.filters.sheetPiles.assign(none.filters.sheetPiles.size(), false);
    // With no entry chosen, not even "ALL", nothing can pass the filter and the search reports
    // failure.
    EXPECT_FALSE(SearchCombinations(none));
}

TEST(DocumentSearch, TheSfminBandListsExactlyTheCombinationsWithinIt) {
    Document doc = MakeDocument();
    // Gets one combination's Sfmin by showing and selecting only that combination in a copy, so
    // the document under test keeps its own list.
    const auto factorOf = [&doc](std::int32_t c) {
        Document one = doc;
        one.ShownCombinations = {c};
        one.selected = 0;
        return one.ComputeSafetyFactors().SfMinResult;
    };
    // A band from the second to the third quarter of the factors the catalogue gives.
    std::vector<long double> all;
    for (std::int32_t c = 0; c < doc.combinations.CombinationCount; ++c) {
        all.push_back(factorOf(c));
    }
    std::sort(all.begin(), all.end());
    // For 8 combinations, `low` is the third smallest factor (index 2) and `high` the seventh
    // (index 6).
    const long double low = all[all.size() / 4];
    const long double high = all[all.size() * 3 / 4];
    ASSERT_LT(low, high);
    doc.designMode = DesignMode::Sfmin;
    doc.design.SfMinRequired = low;
    doc.design.SfMaxRequired = high;
    SearchCombinations(doc);
    const std::set<std::int32_t> listed = Listed(doc);
    int passing = 0;
    for (std::int32_t c = 0; c < doc.combinations.CombinationCount; ++c) {
        const long double sf = factorOf(c);
        // The band is inclusive at both ends, so the two combinations that set `low` and `high`
        // must be listed.
        const bool inBand = sf >= low && sf <= high;
        passing += inBand;
        EXPECT_EQ(listed.count(c) == 1, inBand) << "combination " << c << ", Sfmin " << double(sf);
    }
    // The band must leave some combinations in and some out, so the check tells a working filter
    // from one that lists all or nothing.
    EXPECT_GT(passing, 0);
    EXPECT_LT(passing, doc.combinations.CombinationCount);
}

TEST(DocumentSearch, TheSortOrderAppliesToTheWholeList) {
    Document doc = MakeDocument();
    // Sort order 1 is mass ascending, checked against the Mass100 column of each listed
    // combination.
    doc.filters.sortOrder = 1; // mass ascending
    SearchCombinations(doc);
    const auto& mass = doc.combinations.CombProps[CombProp::Mass100];
    EXPECT_TRUE(std::is_sorted(doc.ShownCombinations.begin(), doc.ShownCombinations.end(),
                               [&mass](std::int32_t a, std::int32_t b) {
                                   return mass[static_cast<std::size_t>(a)] <
                                          mass[static_cast<std::size_t>(b)];
                               }));
    doc.filters.sortOrder = 0;
    // Sort order 0 re-sorts the present list without searching, by ascending combination number.
    SortShownCombinations(doc);
    EXPECT_TRUE(std::is_sorted(doc.ShownCombinations.begin(), doc.ShownCombinations.end()));
}

TEST(DocumentFilters, KingPileAndFormTextsComeFromTheChosenItems) {
    Document doc = MakeDocument();
    // Item 0 of both filters gives "ALL"; item n gives the (n-1)th name with blanks trimmed, so
    // king pile 1 reads name 0 and form 2 reads name 1.
    EXPECT_EQ(KingPileFilterText(doc), "ALL");
    EXPECT_EQ(FormFilterText(doc), "ALL");
    doc.filters.kingPile = 1;
    doc.filters.form = 2;
    EXPECT_EQ(KingPileFilterText(doc),
              std::string(TrimBlanks(doc.catalogue.KingPileFilterNames[0].view())));
    EXPECT_EQ(FormFilterText(doc), std::string(TrimBlanks(doc.catalogue.FormNames[1].view())));
    // An item beyond the list (a damaged state) switches the filter off instead of reading past.
    doc.filters.kingPile = 1000;
    EXPECT_EQ(KingPileFilterText(doc), "ALL");
}

TEST(DocumentFilters, SheetPileChoices) {
    // One click on the sheet-pile list: the mode before, what the list reports as chosen, the
    // entry clicked (-1 for none), and the choice and mode expected after.
    struct Case {
        const char* what;
        bool multipleBefore;
        std::vector<bool> chosen;
        int clicked;
        std::vector<bool> expected;
        bool multipleAfter;
    };
    const Case cases[] = {
        {"ALL chosen with others: ALL alone",
         true,
         {true, true, false, true},
         0,
         {true, false, false, false},
         false},
        {"another entry after ALL: a multiple choice starts with it",
         false,
         {false, false, true, false},
         2,
         {false, false, true, false},
         true},
        {"the clicked entry is added when the list dropped it",
         false,
         {false, true, false, false},
         3,
         {false, true, false, true},
         true},
        {"within a multiple choice the list's choice stands",
         true,
         {false, true, false, true},
         1,
         {false, true, false, true},
         true},
        {"a click outside the list adds nothing",
         false,
         {false, false, false, false},
         -1,
         {false, false, false, false},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SearchFilters f;
        f.sheetPilesMultiple = c.multipleBefore;
        // ChooseSheetPiles rewrites `sheetPiles` and `sheetPilesMultiple` in place from the list's
        // choice and the clicked entry.
        ChooseSheetPiles(f, c.chosen, c.clicked);
        EXPECT_EQ(f.sheetPiles, c.expected);
        EXPECT_EQ(f.sheetPilesMultiple, c.multipleAfter);
    }
}

// ---- Grades ---------------------------------------------------------------------------------

int ItemOf(const Document& doc, GradeList list, const std::string& grade) {
    // Finds the first item whose text contains the grade name, since items are formatted texts; -1
    // if no item has it.
    const auto items = GradeItems(doc, list, kPoint);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].find(grade) != std::string::npos) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

TEST(DocumentGrades, AnA690KingPileHoldsTheOtherListsAndGivesTheirChoiceBack) {
    Document doc = MakeDocument();
    const int qvA690 = ItemOf(doc, GradeList::QV, "A 690");
    const int wtypA690 = ItemOf(doc, GradeList::WTYP, "A 690");
    const int jxA690 = ItemOf(doc, GradeList::JX, "A 690");
    ASSERT_GE(qvA690, 0);
    doc.grades.JX = 1; // the user's connector grade
    // Applying the rules to the JX list records the user's choice in SavedGradeIndexJX, which is
    // given back when a lock ends.
    ApplyGradeRules(doc, GradeList::JX, kPoint);
    EXPECT_EQ(doc.grades.SavedGradeIndexJX, 1);

    doc.grades.QV = qvA690;
    // An "A 690" king pile moves the sheet-pile and connector grades to their "A 690" items, locks
    // both, disables the JX list and takes the connector yield from the metric column 0.
    ApplyGradeRules(doc, GradeList::QV, kPoint);
    EXPECT_EQ(doc.grades.WTYP, wtypA690);
    EXPECT_EQ(doc.grades.JX, jxA690);
    EXPECT_TRUE(doc.grades.lockedWTYP);
    EXPECT_TRUE(doc.grades.lockedJX);
    EXPECT_FALSE(doc.grades.jxListEnabled);
    EXPECT_EQ(doc.design.fy.FyJX, doc.catalogue.GradeFyJX[0][static_cast<std::size_t>(jxA690)]);

    doc.grades.QV = 0;
    // Leaving "A 690" unlocks both lists; the connector gets its saved item 1 back, while the
    // sheet pile returns to its first item.
    ApplyGradeRules(doc, GradeList::QV, kPoint);
    EXPECT_EQ(doc.grades.WTYP, 0);
    EXPECT_EQ(doc.grades.JX, 1);
    EXPECT_FALSE(doc.grades.lockedWTYP);
    EXPECT_FALSE(doc.grades.lockedJX);
    EXPECT_TRUE(doc.grades.jxListEnabled);
    EXPECT_EQ(doc.design.fy.FyJX, doc.catalogue.GradeFyJX[0][1]);
}

TEST(DocumentGrades, AnA690SheetPileTakesTheKingPileToA690) {
    Document doc = MakeDocument();
    doc.grades.WTYP = ItemOf(doc, GradeList::WTYP, "A 690");
    ApplyGradeRules(doc, GradeList::WTYP, kPoint);
    EXPECT_EQ(doc.grades.QV, ItemOf(doc, GradeList::QV, "A 690"));
    EXPECT_TRUE(doc.grades.lockedWTYP);
    EXPECT_EQ(doc.grades.JX, ItemOf(doc, GradeList::JX, "A 690"));
}

TEST(DocumentGrades, OnlyTheListWithAnA690GradeIsHeld) {
    Document doc = MakeDocument();
    // Drops the last JX grade, "A 690" according to the comment on this line, and its yields in
    // both unit columns, then resets the grades so that no index points past the shorter list.
    doc.catalogue.GradeNamesJX.erase(doc.catalogue.GradeNamesJX.end() - 1); // no "A 690"
    doc.catalogue.GradeFyJX[0].pop_back();
    doc.catalogue.GradeFyJX[1].pop_back();
    ResetGrades(doc, kPoint);
    doc.grades.JX = 1;
    ApplyGradeRules(doc, GradeList::JX, kPoint);
    doc.grades.QV = ItemOf(doc, GradeList::QV, "A 690");
    ApplyGradeRules(doc, GradeList::QV, kPoint);
    // Only lists that have an "A 690" item are moved and locked; the connector list keeps item 1
    // and stays enabled.
    EXPECT_TRUE(doc.grades.lockedWTYP);
    EXPECT_FALSE(doc.grades.lockedJX);
    EXPECT_TRUE(doc.grades.jxListEnabled);
    EXPECT_EQ(doc.grades.JX, 1);
}

TEST(DocumentGrades, YieldsOfTheImperialListsAreStoredInMegapascals) {
    Document doc = MakeDocument();
    doc.MetricUnits = false;
    ResetGrades(doc, kPoint);
    // The program's own factor (6.89714), not the exact one: the catalogue's ksi values are
    // made from it.
    EXPECT_NEAR(doc.design.fy.FyQV, doc.catalogue.GradeFyQV[1][0] * 6.89714, 1e-9);
    // The imperial column must differ from the metric one, or the check above could not tell which
    // column was read.
    EXPECT_NE(doc.catalogue.GradeFyQV[1][0], doc.catalogue.GradeFyQV[0][0]);
    // An empty list chooses nothing and yields nothing.
    doc.catalogue.GradeNamesWTYP.clear();
    ResetGrades(doc, kPoint);
    // An empty list gives index -1 and a yield of 0 instead of reading item 0.
    EXPECT_EQ(doc.grades.WTYP, -1);
    EXPECT_EQ(doc.design.fy.FyWTYP, 0);
}

// ---- Unit switch --------------------------------------------------------------------------------

TEST(DocumentUnits, ASwitchConvertsTheInputsWithoutSearching) {
    Document doc = MakeDocument();
    SearchCombinations(doc);
    doc.selected = 3;
    const auto listed = doc.ShownCombinations;
    doc.texts = {"300", "100", "2", "1.50", "10.00"};
    doc.elementLengths.LengthQV = 12.5;
    doc.grades.QV = 1;
    ApplyGradeRules(doc, GradeList::QV, kPoint);

    // Switching to imperial rewrites each text in the new unit, reads the values back from those
    // texts, converts the element lengths and resets the grades to the first of the new lists.
    const ElementLengthTexts lengths = SwitchUnits(doc, false, kPoint);
    EXPECT_FALSE(doc.MetricUnits);
    EXPECT_EQ(doc.texts.moment, QuantityTextAfterSwitch(Quantity::Moment, 300, false, kPoint));
    EXPECT_EQ(doc.texts.deflection,
              QuantityTextAfterSwitch(Quantity::Deflection, 2, false, kPoint));
    // The value is what the box reads back from its new text, not the old value unchanged.
    EXPECT_EQ(doc.design.loads.DesignMoment,
              ReadQuantity(Quantity::Moment, doc.texts.moment, false, kPoint).value);
    EXPECT_NE(doc.design.loads.DesignMoment, 300);
    EXPECT_EQ(lengths.QV, SwitchElementLengths({12.5, 0, 0, 0}, false, kPoint).QV);
    EXPECT_EQ(doc.elementLengths.LengthQV, lengths.lengths.LengthQV);
    EXPECT_EQ(doc.grades.QV, 0); // grades reset
    // Nothing searched: the list and its selection are as they were.
    EXPECT_EQ(doc.ShownCombinations, listed);
    EXPECT_EQ(doc.selected, std::optional<std::size_t>(3));

    SwitchUnits(doc, true, kPoint);
    // Switching back gives the original texts and values exactly, with no rounding drift from the
    // round trip.
    EXPECT_EQ(doc.texts.moment, "300");
    EXPECT_EQ(doc.design.loads.DesignMoment, 300);
}

// ---- The report's view --------------------------------------------------------------------------

TEST(DocumentReport, TheReportReadsTheDocument) {
    Document doc = MakeDocument();
    SearchCombinations(doc);
    doc.texts = {"300", "100", "2", "1.50", "10.00"};
    doc.grades.QV = 1;
    ApplyGradeRules(doc, GradeList::QV, kPoint);
    doc.ComputeSafetyFactors();
    doc.wall.totalText = "25.5";
    doc.grades.jxShown = false;

    // Most report fields are texts already made for the window: the selected name and stiffness,
    // the input texts with their unit labels, the grade item in UTF-8, and the factor labels from
    // FactorLabels.
    const TextReportInput in = DesignReportInput(doc, kPoint);
    EXPECT_EQ(in.combinationName, doc.Selected().fullName);
    EXPECT_EQ(in.SelectedIx, doc.Selected().Ix);
    EXPECT_EQ(in.moment, "300");
    EXPECT_EQ(in.momentUnit, UnitLabels(true).moment);
    EXPECT_EQ(in.gradeQV, Cp1252ToUtf8(GradeItems(doc, GradeList::QV, kPoint)[1]));
    EXPECT_FALSE(in.jxGradeVisible);
    const FactorLabelTexts labels = FactorLabels(doc.design.factors, kPoint);
    EXPECT_EQ(in.sfMin, labels.Min);
    EXPECT_EQ(in.sfQV, labels.QV);
    EXPECT_TRUE(in.combinationMode);
    EXPECT_EQ(in.totalWallLength, "25.5");
    // The wall length unit follows MetricUnits, "m" here.
    EXPECT_EQ(in.totalWallUnit, "m");

    // When the built-up system is shown, the report names it from BuiltUpCombinationName instead
    // of the selected list line.
    doc.showsBuiltUp = true;
    doc.BuiltUpCombinationName = "QV 575 A-12 / JX 12";
    EXPECT_EQ(DesignReportInput(doc, kPoint).combinationName, "QV 575 A-12 / JX 12");
}

} // namespace
} // namespace qvjx
