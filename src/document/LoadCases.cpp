#include "document/LoadCases.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "design/Search.h"

namespace qvjx {

namespace {

// The columns the factors read; a table shorter than the names cannot be checked, as in the
// design page's own search.
SectionProperties SectionOf(const CombinationTables& tables, std::int32_t c) {
    SectionProperties s;
    if (c < 0) {
        return s;
    }
    const auto i = static_cast<std::size_t>(c);
    const auto& P = tables.CombProps;
    const auto at = [&](CombProp::Column p) { return i < P[p].size() ? P[p][i] : 0.0; };
    s.SelectedWelQV = at(CombProp::WelQV);
    s.SelectedWelWTYP = at(CombProp::WelWTYP);
    s.SelectedWelJX = at(CombProp::WelJX);
    s.SelectedAx = at(CombProp::Ax);
    return s;
}

bool HasFactorColumns(const CombinationTables& tables, std::int32_t c) {
    const auto i = static_cast<std::size_t>(c);
    for (const CombProp::Column p :
         {CombProp::WelQV, CombProp::WelWTYP, CombProp::WelJX, CombProp::Ax}) {
        if (i >= tables.CombProps[p].size()) {
            return false;
        }
    }
    return true;
}

} // namespace

std::vector<SafetyFactors> CaseFactors(const Document& doc, std::int32_t c,
                                       std::span<const LoadCase> cases) {
    const SectionProperties section = SectionOf(doc.combinations, c);
    std::vector<SafetyFactors> factors;
    factors.reserve(cases.size());
    for (const LoadCase& lc : cases) {
        factors.push_back(ComputeSafetyFactors(lc.loads, doc.design.fy, section));
    }
    return factors;
}

EnvelopeLine Envelope(const Document& doc, std::int32_t c, std::span<const LoadCase> cases) {
    EnvelopeLine line;
    line.combination = c;
    const SectionProperties section = SectionOf(doc.combinations, c);
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const long double sf =
            ComputeSafetyFactors(cases[k].loads, doc.design.fy, section).SfMinResult;
        // Strictly smaller: on a tie the earlier case stays the governing one.
        if (k == 0 || sf < line.envelope) {
            line.envelope = sf;
            line.governing = k;
        }
    }
    return line;
}

namespace {

// Combination-cases from which a second thread pays for itself (about a millisecond of work).
constexpr double kTwoThreadWork = 1e5;

// The envelope in double precision: NaN when any case cannot be vouched for.
double QuickEnvelope(const std::vector<QuickLoads>& cases, const SectionProperties& section) {
    double envelope = 0;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const double sf = QuickSfMin(cases[k], section);
        if (std::isnan(sf)) {
            return sf;
        }
        if (k == 0 || sf < envelope) {
            envelope = sf;
        }
    }
    return envelope;
}

// True only when the double envelope lies clearly outside the band: anything near an edge,
// or not vouched for, is left to the extended check.
bool SurelyOutside(double envelope, long double low, long double high) {
    if (std::isnan(envelope)) {
        return false;
    }
    return (envelope < static_cast<double>(low) && !NearEdge(envelope, low)) ||
           (envelope > static_cast<double>(high) && !NearEdge(envelope, high));
}

} // namespace

std::vector<EnvelopeLine> SearchLoadCases(const Document& doc, std::span<const LoadCase> cases,
                                          SearchPrecision precision) {
    // The filters by name are the design page's own search in the combination mode; the band
    // is then held against the envelope instead of the one case's minimum.
    SearchFilter byName;
    byName.kingPileText = KingPileFilterText(doc);
    byName.formText = FormFilterText(doc);
    byName.mode = DesignMode::Combination;
    std::vector<std::int32_t> candidates;
    for (const BlockRange& b : SearchBlocks(doc.combinations, doc.catalogue.JXFormCount,
                                            doc.filters.form, doc.filters.sheetPiles)) {
        SearchCombinations(doc.combinations, b.first, b.last, byName, candidates);
    }

    const bool byBand = doc.designMode == DesignMode::Sfmin;
    const bool quick = byBand && precision == SearchPrecision::DoubleFirst && !cases.empty();
    std::vector<QuickLoads> quickCases;
    if (quick) {
        for (const LoadCase& c : cases) {
            quickCases.push_back(PrepareQuickLoads(c.loads, doc.design.fy));
        }
    }
    // The lines of candidates [first, last), in candidate order.
    const auto check = [&](std::size_t first, std::size_t last) {
        std::vector<EnvelopeLine> found;
        for (std::size_t i = first; i < last; ++i) {
            const std::int32_t c = candidates[i];
            if (byBand && !HasFactorColumns(doc.combinations, c)) {
                continue;
            }
            if (quick && SurelyOutside(QuickEnvelope(quickCases, SectionOf(doc.combinations, c)),
                                       doc.design.SfMinRequired, doc.design.SfMaxRequired)) {
                continue;
            }
            EnvelopeLine line = Envelope(doc, c, cases);
            if (byBand && !(doc.design.SfMinRequired <= line.envelope &&
                            line.envelope <= doc.design.SfMaxRequired)) {
                continue;
            }
            found.push_back(line);
        }
        return found;
    };
    // A large batch takes both halves of the list on two cores; the halves join in order, so
    // the result is the one thread's.
    std::vector<EnvelopeLine> lines;
    const double work = static_cast<double>(candidates.size()) * static_cast<double>(cases.size());
    if (work >= kTwoThreadWork && std::thread::hardware_concurrency() > 1) {
        const std::size_t half = candidates.size() / 2;
        std::vector<EnvelopeLine> firstHalf;
        std::thread other([&] { firstHalf = check(0, half); });
        std::vector<EnvelopeLine> secondHalf = check(half, candidates.size());
        other.join();
        lines = std::move(firstHalf);
        lines.insert(lines.end(), secondHalf.begin(), secondHalf.end());
    } else {
        lines = check(0, candidates.size());
    }
    std::vector<std::int32_t> shown;
    shown.reserve(lines.size());
    for (const EnvelopeLine& line : lines) {
        shown.push_back(line.combination);
    }

    SortShownCombinations(doc.combinations, doc.filters.sortOrder, shown);
    // Combinations appear once in the list, so each sorted index finds its line again.
    std::vector<std::pair<std::int32_t, std::size_t>> at;
    at.reserve(lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        at.emplace_back(lines[k].combination, k);
    }
    std::sort(at.begin(), at.end());
    std::vector<EnvelopeLine> sorted;
    sorted.reserve(shown.size());
    for (const std::int32_t c : shown) {
        const auto found =
            std::lower_bound(at.begin(), at.end(), std::make_pair(c, std::size_t{0}));
        sorted.push_back(lines[found->second]);
    }
    return sorted;
}

} // namespace qvjx
