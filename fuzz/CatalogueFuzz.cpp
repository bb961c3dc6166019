// Feeds arbitrary bytes to the catalogue reader and, for every file it accepts, runs the work
// the program does with a freshly loaded catalogue: derivation of the combination tables,
// search in both modes, every sort order and the list lines. An accepted file must also
// survive a write and a second read unchanged, since the catalogue tool relies on that.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "Require.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/CombinationTables.h"
#include "catalogue/SteelGrades.h"
#include "design/Search.h"

namespace {

using namespace qvjx;

double FirstYield(const GradeYieldTable& t) { return t[0].empty() ? 0.0 : t[0].front(); }

void ExerciseGradeTexts(const Catalogue& c) {
    const NumberFormat comma{','};
    auto items = [&](const std::vector<String11>& names, const GradeYieldTable& fy) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            for (int unit = 0; unit < 2; ++unit) {
                const double y = i < fy[unit].size() ? fy[unit][i] : 0.0;
                const std::string text = GradeItemText(names[i].view(), y, comma);
                (void)IsA690Item(text);
            }
        }
    };
    items(c.GradeNamesQV, c.GradeFyQV);
    items(c.GradeNamesWTYP, c.GradeFyWTYP);
    items(c.GradeNamesJX, c.GradeFyJX);
}

void ExerciseSearch(const Catalogue& c, const CombinationTables& t) {
    SearchFilter filter;
    filter.loads = {120.0, 300.0, 1.5};
    filter.fy = {FirstYield(c.GradeFyQV), FirstYield(c.GradeFyWTYP), FirstYield(c.GradeFyJX)};

    std::vector<std::int32_t> shown;
    // Unfiltered, then filtered by a name the catalogue itself offers, then in the Sfmin mode.
    SearchCombinations(t, 0, t.CombinationCount - 1, filter, shown);
    Require(static_cast<long long>(shown.size()) == t.CombinationCount);
    if (!c.KingPileFilterNames.empty() && !c.FormNames.empty()) {
        filter.kingPileText = c.KingPileFilterNames.back().str();
        filter.formText = c.FormNames.front().str();
        SearchCombinations(t, -5, t.CombinationCount + 5, filter, shown);
    }
    filter.kingPileText.clear();
    filter.formText.clear();
    filter.mode = DesignMode::Sfmin;
    SearchCombinations(t, 0, t.CombinationCount - 1, filter, shown);

    for (std::int32_t index : shown) {
        Require(index >= 0 && index < t.CombinationCount);
    }
    for (int order = 0; order < static_cast<int>(kSortOrderTexts.size()); ++order) {
        SortShownCombinations(t, order, shown);
    }
    // The list is drawn a page at a time; the first and last lines cover every path.
    const NumberFormat point{'.'};
    for (std::size_t i = 0; i < shown.size(); i += std::max<std::size_t>(1, shown.size() / 16)) {
        (void)CombinationLine(t, shown[i], true, point);
        (void)CombinationLine(t, shown[i], false, point);
    }
    if (!shown.empty()) {
        (void)CombinationLine(t, shown.back(), false, point);
    }
    (void)CombinationGroupCaption(static_cast<int>(shown.size()), false, true);

    // Form list: "ALL", then each form; sheet-pile list: "ALL", then each JX section.
    std::vector<bool> sheetPiles(static_cast<std::size_t>(c.JXCount) + 1, false);
    for (std::size_t e = 1; e < sheetPiles.size(); e += 2) {
        sheetPiles[e] = true;
    }
    for (int form = 0; form <= c.FormCount && form < 64; ++form) {
        for (const BlockRange& b : SearchBlocks(t, c.JXFormCount, form, sheetPiles)) {
            SearchCombinations(t, b.first, b.last, filter, shown);
        }
    }
    sheetPiles.assign(sheetPiles.size(), false);
    sheetPiles.front() = true;
    (void)SearchBlocks(t, c.JXFormCount, 0, sheetPiles);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CatalogueReadResult read = ReadCatalogue(std::span<const std::uint8_t>(data, size));
    if (!read.ok()) {
        (void)read.error.Describe();
        return 0;
    }
    const Catalogue& c = *read.catalogue;

    const std::vector<std::uint8_t> written = WriteCatalogue(c);
    const CatalogueReadResult again = ReadCatalogue(written);
    // Bytes, not values, are compared: a NaN in a table never equals itself.
    Require(again.ok() && WriteCatalogue(*again.catalogue) == written);

    // The reader promises to refuse whatever the derivation cannot handle.
    Require(!CheckDerivable(c).has_value());
    const CombinationTables t = BuildCombinationTables(c);
    Require(t.CombinationCount == CountCombinations(c).CombinationCount);
    Require(static_cast<long long>(t.CombinationNames.size()) == t.CombinationCount);

    ExerciseGradeTexts(c);
    ExerciseSearch(c, t);
    return 0;
}
