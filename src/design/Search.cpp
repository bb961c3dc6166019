#include "design/Search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numeric>
#include <optional>
#include <utility>

#include "text/Cp1252.h"
#include "text/Rounding.h"
#include "units/UnitFactors.h"

namespace qvjx {

namespace {

// Form names sit in the system part of a combination name, never further in.
constexpr std::size_t kFormFilterWidth = 16;

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// How many combinations every listed table really holds; a damaged or half-filled table must
// not be read past its end whatever CombinationCount claims.
std::size_t UsableCount(const CombinationTables& tables, bool needsFactors) {
    std::size_t n = static_cast<std::size_t>(std::max(tables.CombinationCount, 0));
    n = std::min(n, tables.CombinationNames.size());
    if (needsFactors) {
        for (const CombProp::Column p :
             {CombProp::WelQV, CombProp::WelWTYP, CombProp::WelJX, CombProp::Ax}) {
            n = std::min(n, tables.CombProps[p].size());
        }
    }
    return n;
}

// Column of the sort key and its direction for orders 1 to 6.
struct SortKey {
    CombProp::Column column;
    bool descending;
};
constexpr std::array<SortKey, 7> kSortKeys = {{
    {CombProp::Column{}, false}, // catalogue order, sorted by index
    {CombProp::Mass100, false},
    {CombProp::Mass100, true},
    {CombProp::WelQV, false},
    {CombProp::WelQV, true},
    {CombProp::Ix, false},
    {CombProp::Ix, true},
}};

// NaN has no place in the order; it goes last in either direction.
constexpr std::int64_t kNaNKey = std::numeric_limits<std::int64_t>::max();

// RoundHalfEven(value, 2) counted in whole hundredths: the scaling is exact in extended
// precision, so this orders exactly as the rounded values do. Empty when the count does not
// fit comfortably in 64 bits (infinities, values near the double range).
std::optional<std::int64_t> Hundredths(double value) {
    const long double scaled = std::rintl(static_cast<long double>(value) * 100.0L);
    constexpr long double kLimit = 0x1p62L;
    if (!(std::fabs(scaled) < kLimit)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(scaled);
}

// The general path: keys rounded in extended precision.
template <typename ValueOf>
void SortByExtendedKeys(std::span<std::int32_t> shown, ValueOf valueOf, bool descending) {
    std::vector<std::pair<long double, std::int32_t>> keyed;
    keyed.reserve(shown.size());
    for (const std::int32_t c : shown) {
        keyed.emplace_back(RoundHalfEven(valueOf(c), 2), c);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [descending](const auto& a, const auto& b) {
        const bool aNaN = std::isnan(a.first);
        const bool bNaN = std::isnan(b.first);
        if (aNaN || bNaN) {
            return !aNaN;
        }
        return descending ? a.first > b.first : a.first < b.first;
    });
    std::transform(keyed.begin(), keyed.end(), shown.begin(),
                   [](const auto& k) { return k.second; });
}

// The band for the double pass: a factor clearly inside passes, one clearly outside fails, and
// one within kQuickMargin of an edge (or NaN, or any factor when an edge is outside the double
// range) is neither and goes to extended precision.
class QuickBand {
public:
    QuickBand(long double lo, long double hi) {
        if (quick_detail::PlainEdge(lo) && quick_detail::PlainEdge(hi)) {
            const double l = static_cast<double>(lo);
            const double h = static_cast<double>(hi);
            loBelow = l - kQuickMargin * std::fabs(l);
            loAbove = l + kQuickMargin * std::fabs(l);
            hiBelow = h - kQuickMargin * std::fabs(h);
            hiAbove = h + kQuickMargin * std::fabs(h);
        }
    }
    bool Passes(double sf) const { return loAbove < sf && sf < hiBelow; }
    bool Fails(double sf) const { return sf < loBelow || sf > hiAbove; }

private:
    static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    double loBelow = kNaN, loAbove = kNaN, hiBelow = kNaN, hiAbove = kNaN;
};

} // namespace

bool IsFilterOff(std::string_view text) {
    constexpr std::string_view kAll = "all";
    for (std::size_t i = 0; i + kAll.size() <= text.size(); ++i) {
        if (AsciiLower(text[i]) == kAll[0] && AsciiLower(text[i + 1]) == kAll[1] &&
            AsciiLower(text[i + 2]) == kAll[2]) {
            return true;
        }
    }
    return false;
}

void SearchCombinations(const CombinationTables& tables, int first, int last,
                        const SearchFilter& filter, std::vector<std::int32_t>& shown) {
    const bool bySafety = filter.mode == DesignMode::Sfmin;
    const std::size_t count = UsableCount(tables, bySafety);
    if (count == 0) {
        return;
    }
    const long long lo = std::max<long long>(first, 0);
    const long long hi = std::min<long long>(last, static_cast<long long>(count) - 1);
    if (lo > hi) {
        return;
    }
    shown.reserve(shown.size() + static_cast<std::size_t>(hi - lo + 1));

    // Decided once: this loop runs on every keystroke over the whole catalogue.
    const bool byKingPile = !IsFilterOff(filter.kingPileText);
    const bool byForm = !IsFilterOff(filter.formText);
    const std::string_view kingPile = filter.kingPileText;
    const std::string_view form = filter.formText;
    const auto& P = tables.CombProps;
    const bool doubleFirst = filter.precision == SearchPrecision::DoubleFirst;
    const QuickLoads quick = PrepareQuickLoads(filter.loads, filter.fy);
    const QuickBand band(filter.SfMinRequired, filter.SfMaxRequired);

    for (long long c = lo; c <= hi; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const std::string_view name = tables.CombinationNames[i].view();
        if (byKingPile && !Contains(name, kingPile)) {
            continue;
        }
        if (byForm && !Contains(name.substr(0, kFormFilterWidth), form)) {
            continue;
        }
        if (bySafety) {
            const SectionProperties section{P[CombProp::WelQV][i], P[CombProp::WelWTYP][i],
                                            P[CombProp::WelJX][i], P[CombProp::Ax][i]};
            if (doubleFirst) {
                const double quickMin = QuickSfMin(quick, section);
                if (band.Fails(quickMin)) {
                    continue;
                }
                if (band.Passes(quickMin)) {
                    shown.push_back(static_cast<std::int32_t>(c));
                    continue;
                }
            }
            const long double sfMin =
                ComputeSafetyFactors(filter.loads, filter.fy, section).SfMinResult;
            if (!(filter.SfMinRequired <= sfMin && sfMin <= filter.SfMaxRequired)) {
                continue;
            }
        }
        shown.push_back(static_cast<std::int32_t>(c));
    }
}

void SortShownCombinations(const CombinationTables& tables, int order,
                           std::span<std::int32_t> shown) {
    if (order < 0 || order >= static_cast<int>(kSortKeys.size())) {
        return;
    }
    if (order == 0) {
        std::stable_sort(shown.begin(), shown.end());
        return;
    }
    const SortKey sortKey = kSortKeys[static_cast<std::size_t>(order)];
    const std::vector<double>& column = tables.CombProps[sortKey.column];
    const auto valueOf = [&column](std::int32_t c) {
        return c >= 0 && static_cast<std::size_t>(c) < column.size()
                   ? column[static_cast<std::size_t>(c)]
                   : std::numeric_limits<double>::quiet_NaN();
    };

    // The list re-sorts on every keystroke; integer keys sort several times faster than
    // extended-precision ones, which only values beyond any real property need.
    std::vector<std::pair<std::int64_t, std::int32_t>> keyed;
    keyed.reserve(shown.size());
    for (const std::int32_t c : shown) {
        const double value = valueOf(c);
        std::int64_t key = kNaNKey;
        if (!std::isnan(value)) {
            const auto hundredths = Hundredths(value);
            if (!hundredths) {
                SortByExtendedKeys(shown, valueOf, sortKey.descending);
                return;
            }
            key = sortKey.descending ? -*hundredths : *hundredths;
        }
        keyed.emplace_back(key, c);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::transform(keyed.begin(), keyed.end(), shown.begin(),
                   [](const auto& k) { return k.second; });
}

SortOrders PrepareSortOrders(const CombinationTables& tables) {
    SortOrders prepared;
    for (std::size_t order = 1; order < kSortKeys.size(); ++order) {
        const std::vector<double>& column = tables.CombProps[kSortKeys[order].column];
        // A value the whole-hundredth keys cannot hold makes each list choose its own keys,
        // which a prepared order cannot follow.
        const bool keysFit = std::all_of(column.begin(), column.end(), [](double v) {
            return std::isnan(v) || Hundredths(v).has_value();
        });
        if (!keysFit) {
            continue;
        }
        std::vector<std::int32_t>& all = prepared.orders[order];
        all.resize(column.size());
        std::iota(all.begin(), all.end(), 0);
        SortShownCombinations(tables, static_cast<int>(order), all);
    }
    return prepared;
}

void SortShownCombinations(const CombinationTables& tables, const SortOrders& prepared, int order,
                           std::span<std::int32_t> shown) {
    if (order < 0 || order >= static_cast<int>(kSortKeys.size())) {
        return;
    }
    if (order == 0) {
        if (!std::is_sorted(shown.begin(), shown.end())) {
            SortShownCombinations(tables, order, shown);
        }
        return;
    }
    const auto k = static_cast<std::size_t>(order);
    const std::vector<std::int32_t>& all = prepared.orders[k];
    const std::size_t count = tables.CombProps[kSortKeys[k].column].size();
    // Each combination once, ascending and inside the tables: then the stable sort of the list
    // keeps exactly the prepared order of its members.
    bool ascending = true;
    for (std::size_t i = 0; i < shown.size() && ascending; ++i) {
        ascending = shown[i] >= 0 && static_cast<std::size_t>(shown[i]) < count &&
                    (i == 0 || shown[i - 1] < shown[i]);
    }
    if (!ascending || all.size() != count || count == 0) {
        SortShownCombinations(tables, order, shown);
        return;
    }
    std::vector<std::uint8_t> listed(count, 0);
    for (const std::int32_t c : shown) {
        listed[static_cast<std::size_t>(c)] = 1;
    }
    std::size_t next = 0;
    for (const std::int32_t c : all) {
        if (listed[static_cast<std::size_t>(c)] != 0) {
            shown[next++] = c;
        }
    }
}

std::string CombinationLine(const CombinationTables& tables, std::int32_t combination, bool metric,
                            NumberFormat fmt) {
    const auto i = static_cast<std::size_t>(combination);
    if (combination < 0 || i >= tables.CombinationNames.size()) {
        return {};
    }
    const std::vector<double>& modulus = tables.CombProps[CombProp::WelQV];
    const long double wel = i < modulus.size() ? modulus[i] : 0.0;

    std::string line = FormatString("%-28s", tables.CombinationNames[i].view());
    line += '\t';
    line += metric ? FormatFloat("%10.0f", wel, fmt)
                   : FormatFloat("%10.1f", wel / kModulusPerImperial, fmt);
    return line;
}

std::string CombinationGroupCaption(int lines, bool metric, bool listEnabled) {
    if (!listEnabled) {
        return " QVN / JX Comb.: 0  ";
    }
    return " QVN / JX Comb.: " + FormatInt("%-20d", lines) +
           Cp1252ToUtf8(metric ? "Wel (cm\xB3/m)  " : "Wel (in\xB3/ft)  ");
}

std::vector<BlockRange> SearchBlocks(const CombinationTables& tables, int jxFormCount,
                                     int formIndex, const std::vector<bool>& sheetPileSelected) {
    const auto& start = tables.JXCombinationStart;
    const int lastCombination = tables.CombinationCount - 1;
    if (IsStandAloneForm(formIndex, jxFormCount)) {
        // Stand-alone systems follow the last sheet pile's block.
        return {BlockRange{start.empty() ? 0 : start.back(), lastCombination}};
    }
    if (!sheetPileSelected.empty() && sheetPileSelected[0]) {
        return {BlockRange{0, lastCombination}};
    }
    std::vector<BlockRange> blocks;
    // Entry j (j >= 1) is sheet pile j - 1, whose block ends where the next one starts.
    const std::size_t entries = std::min(sheetPileSelected.size(), start.size());
    for (std::size_t j = 1; j < entries; ++j) {
        if (sheetPileSelected[j]) {
            blocks.push_back(BlockRange{start[j - 1], start[j] - 1});
        }
    }
    return blocks;
}

} // namespace qvjx
