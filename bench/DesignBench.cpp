// Cost of the list search on every keystroke: the Sfmin search and sort over the largest
// catalogue the format allows (32,768 combinations), against a bare loop computing the same
// safety factors, which is what the search cannot go below.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "TestCatalogues.h"
#include "catalogue/CombinationTables.h"
#include "design/SafetyFactors.h"
#include "design/Search.h"

namespace {

using namespace qvjx;

const CombinationTables& LargestTables() {
    static const CombinationTables tables = [] {
        const testing::CatalogueShape shape = testing::LargestCatalogueShape();
        return BuildCombinationTables(testing::MakeCatalogue(shape));
    }();
    return tables;
}

SearchFilter SfminFilter() {
    SearchFilter filter;
    filter.kingPileText = "ALL";
    filter.formText = "ALL";
    filter.mode = DesignMode::Sfmin;
    filter.SfMinRequired = SfBand::kDefaultMin;
    filter.SfMaxRequired = SfBand::kDefaultMax;
    filter.loads = {500, 200, 3};
    filter.fy = {355, 355, 355};
    return filter;
}

constexpr int kMassDescending = 2;

void BM_SfminSearchAndSort(benchmark::State& state) {
    const CombinationTables& tables = LargestTables();
    const SearchFilter filter = SfminFilter();
    std::vector<std::int32_t> shown;
    for (auto _ : state) {
        // A fresh list each time, as the window builds one per search.
        shown = {};
        SearchCombinations(tables, 0, tables.CombinationCount - 1, filter, shown);
        SortShownCombinations(tables, kMassDescending, shown);
        benchmark::DoNotOptimize(shown.data());
        benchmark::ClobberMemory();
    }
    state.counters["listed"] = static_cast<double>(shown.size());
    state.counters["combinations"] = tables.CombinationCount;
}
BENCHMARK(BM_SfminSearchAndSort)->Unit(benchmark::kMicrosecond);

void BM_BareFactorLoop(benchmark::State& state) {
    const CombinationTables& tables = LargestTables();
    const SearchFilter filter = SfminFilter();
    const auto& P = tables.CombProps;
    int inBand = 0;
    for (auto _ : state) {
        inBand = 0;
        for (std::int32_t c = 0; c < tables.CombinationCount; ++c) {
            const SectionProperties section{P[CombProp::WelQV][c], P[CombProp::WelWTYP][c],
                                            P[CombProp::WelJX][c], P[CombProp::Ax][c]};
            const long double sf =
                ComputeSafetyFactors(filter.loads, filter.fy, section).SfMinResult;
            inBand += filter.SfMinRequired <= sf && sf <= filter.SfMaxRequired;
        }
        benchmark::DoNotOptimize(inBand);
    }
    state.counters["listed"] = inBand;
}
BENCHMARK(BM_BareFactorLoop)->Unit(benchmark::kMicrosecond);

} // namespace
