#pragma once

// Search, filter and sort of the catalogue combinations, and the texts of the list.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/Catalogue.h"
#include "design/DesignState.h"
#include "design/SafetyFactors.h"
#include "text/NumberFormat.h"

namespace qvjx {

enum class DesignMode { Combination, Sfmin };

// How the Sfmin search decides the band: a double-precision pass confirmed in extended
// precision where it could differ (the same list, several times faster), or every candidate
// in extended precision, which the first is tested and measured against.
enum class SearchPrecision { DoubleFirst, ExtendedOnly };

struct SearchFilter {
    // Windows-1252 bytes of the selected filter items, blanks trimmed. A text that contains
    // "all" in any letter case switches its filter off.
    std::string kingPileText;
    std::string formText;
    DesignMode mode = DesignMode::Combination;
    long double SfMinRequired = SfBand::kDefaultMin;
    long double SfMaxRequired = SfBand::kDefaultMax;
    DesignLoads loads;
    YieldStrengths fy;
    SearchPrecision precision = SearchPrecision::DoubleFirst;
};

// True when the filter text switches its filter off.
bool IsFilterOff(std::string_view text);

// Appends to `shown` every combination index from `first` to `last` (inclusive, ascending)
// that passes the filters: the name contains the king-pile text, the first 16 characters of
// the name contain the form text, and in the Sfmin mode the smallest safety factor lies in
// [SfMinRequired, SfMaxRequired]. Indices outside the tables are skipped.
void SearchCombinations(const CombinationTables& tables, int first, int last,
                        const SearchFilter& filter, std::vector<std::int32_t>& shown);

// The items of the sort list, in order; index 0 is catalogue order.
inline constexpr std::array<const char*, 7> kSortOrderTexts = {
    " Catalogue QV-N/JX",
    " Mass ascending",
    " Mass descending",
    " Section modulus ascending",
    " Section modulus descending ",
    " Inertia ascending",
    " Inertia descending",
};

// Stable sort of the listed combinations: order 0 by catalogue index; orders 1 to 6 by their
// property rounded to two decimals (halves to even), ties keeping their current order.
void SortShownCombinations(const CombinationTables& tables, int order,
                           std::span<std::int32_t> shown);

// The seven orders worked out once per catalogue, so that a keystroke's sort is one pass over
// the catalogue instead of a sort. orders[k] lists every combination of the tables in the
// order k gives a list in catalogue order; it is empty for order 0 and for an order whose
// property holds a value too large for the sort's whole-hundredth keys.
struct SortOrders {
    std::array<std::vector<std::int32_t>, kSortOrderTexts.size()> orders;
};
SortOrders PrepareSortOrders(const CombinationTables& tables);

// The same result as the function above, from orders prepared for these tables. A list in
// catalogue order (as every search leaves it) takes the prepared order; any other list, or an
// order not prepared, is sorted.
void SortShownCombinations(const CombinationTables& tables, const SortOrders& prepared, int order,
                           std::span<std::int32_t> shown);

// One line of the combination list: "%-28s", a tab, then the section modulus with "%10.0f"
// (cm³/m) or, in imperial, divided by 53.763147 with "%10.1f" (in³/ft). The name is returned
// as Windows-1252 bytes.
std::string CombinationLine(const CombinationTables& tables, std::int32_t combination, bool metric,
                            NumberFormat fmt);

// Caption of the combination group after a search, as UTF-8.
std::string CombinationGroupCaption(int lines, bool metric, bool listEnabled);

inline constexpr std::array<const char*, 6> kNoMatchLines = {
    " No match found.", " Check bending moment,", " compression load,",
    " deflection,",     " steel grades,",         " Sfmin required.",
};

struct BlockRange {
    int first = 0;
    int last = -1; // inclusive
};

// The blocks of combination indices to search: `formIndex` is the item index of the form
// list (0 = "ALL", i + 1 = form i); `sheetPileSelected[e]` tells whether entry e of the
// sheet-pile list is selected (entry 0 = "ALL", entry j = JX section j - 1). A stand-alone
// form searches the stand-alone block only; "ALL" searches everything; otherwise one block
// per selected sheet pile, in list order. No selected entry gives no block.
std::vector<BlockRange> SearchBlocks(const CombinationTables& tables, int jxFormCount,
                                     int formIndex, const std::vector<bool>& sheetPileSelected);

// True when the form item index names a stand-alone form.
inline bool IsStandAloneForm(int formIndex, int jxFormCount) { return formIndex > jxFormCount; }

} // namespace qvjx
