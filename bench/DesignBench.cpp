// Cost of the list search on every keystroke: the Sfmin search and sort over the largest
// catalogue the format allows (32,768 combinations), in extended precision with a full sort
// (the path before the double pass) and double-first with the prepared orders, against bare
// loops computing the same safety factors in each precision. Then the batch: the envelope
// (smallest minimum factor) of 1,000 load cases over the same catalogue, on one core and on
// two. Run the pairs alternately and read medians: the machine is shared.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

#include "TestCatalogues.h"
#include "catalogue/CombinationTables.h"
#include "design/SafetyFactors.h"
#include "design/Search.h"
#include "document/Document.h"
#include "document/LoadCases.h"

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

const SortOrders& LargestSortOrders() {
    static const SortOrders orders = PrepareSortOrders(LargestTables());
    return orders;
}

// Argument 0: extended precision and a full sort; 1: double first and the prepared order.
void BM_SfminSearchAndSort(benchmark::State& state) {
    const bool fast = state.range(0) == 1;
    const CombinationTables& tables = LargestTables();
    const SortOrders& orders = LargestSortOrders();
    SearchFilter filter = SfminFilter();
    filter.precision = fast ? SearchPrecision::DoubleFirst : SearchPrecision::ExtendedOnly;
    std::vector<std::int32_t> shown;
    for (auto _ : state) {
        // A fresh list each time, as the window builds one per search.
        shown = {};
        SearchCombinations(tables, 0, tables.CombinationCount - 1, filter, shown);
        if (fast) {
            SortShownCombinations(tables, orders, kMassDescending, shown);
        } else {
            SortShownCombinations(tables, kMassDescending, shown);
        }
        benchmark::DoNotOptimize(shown.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(fast ? "double first, prepared order" : "extended, full sort");
    state.counters["listed"] = static_cast<double>(shown.size());
    state.counters["combinations"] = tables.CombinationCount;
}
BENCHMARK(BM_SfminSearchAndSort)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The two halves of the new path on their own.
void BM_SfminSearchOnly(benchmark::State& state) {
    const CombinationTables& tables = LargestTables();
    SearchFilter filter = SfminFilter();
    filter.precision =
        state.range(0) == 1 ? SearchPrecision::DoubleFirst : SearchPrecision::ExtendedOnly;
    std::vector<std::int32_t> shown;
    for (auto _ : state) {
        shown = {};
        SearchCombinations(tables, 0, tables.CombinationCount - 1, filter, shown);
        benchmark::DoNotOptimize(shown.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SfminSearchOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SortOnly(benchmark::State& state) {
    const bool fast = state.range(0) == 1;
    const CombinationTables& tables = LargestTables();
    const SortOrders& orders = LargestSortOrders();
    std::vector<std::int32_t> listed;
    SearchCombinations(tables, 0, tables.CombinationCount - 1, SfminFilter(), listed);
    std::vector<std::int32_t> shown;
    for (auto _ : state) {
        shown = listed;
        if (fast) {
            SortShownCombinations(tables, orders, kMassDescending, shown);
        } else {
            SortShownCombinations(tables, kMassDescending, shown);
        }
        benchmark::DoNotOptimize(shown.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SortOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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

void BM_BareQuickFactorLoop(benchmark::State& state) {
    const CombinationTables& tables = LargestTables();
    const SearchFilter filter = SfminFilter();
    const QuickLoads quick = PrepareQuickLoads(filter.loads, filter.fy);
    const auto& P = tables.CombProps;
    int inBand = 0;
    for (auto _ : state) {
        inBand = 0;
        for (std::int32_t c = 0; c < tables.CombinationCount; ++c) {
            const SectionProperties section{P[CombProp::WelQV][c], P[CombProp::WelWTYP][c],
                                            P[CombProp::WelJX][c], P[CombProp::Ax][c]};
            const double sf = QuickSfMin(quick, section);
            inBand += filter.SfMinRequired <= sf && sf <= filter.SfMaxRequired;
        }
        benchmark::DoNotOptimize(inBand);
    }
    state.counters["listed"] = inBand;
}
BENCHMARK(BM_BareQuickFactorLoop)->Unit(benchmark::kMicrosecond);

// ---- The batch: many load cases over the catalogue -----------------------------------------

constexpr int kCaseCount = 1000;

// Construction stages of a plausible wall: moments, loads and deflections spread over the
// ranges a wall analysis gives.
std::vector<DesignLoads> Cases(int count) {
    std::vector<DesignLoads> cases;
    for (int k = 0; k < count; ++k) {
        const double t = static_cast<double>(k) / count;
        cases.push_back({100 + 900 * t, 50 + 400 * (1 - t), 0.5 + 6 * t});
    }
    return cases;
}

// The envelope of each combination from `first` to `last` (exclusive) and whether it lies in
// the band. New path: the double pass over the cases, and the extended check of every case
// for a combination whose envelope lies near a band edge (or cannot be vouched for).
int EnvelopeInBand(const CombinationTables& tables, const SearchFilter& filter,
                   const std::vector<DesignLoads>& cases, const std::vector<QuickLoads>& quick,
                   bool fast, std::int32_t first, std::int32_t last) {
    const auto& P = tables.CombProps;
    int inBand = 0;
    for (std::int32_t c = first; c < last; ++c) {
        const SectionProperties section{P[CombProp::WelQV][c], P[CombProp::WelWTYP][c],
                                        P[CombProp::WelJX][c], P[CombProp::Ax][c]};
        bool confirm = !fast;
        if (fast) {
            double envelope = std::numeric_limits<double>::infinity();
            for (const QuickLoads& q : quick) {
                envelope = std::min(envelope, QuickSfMin(q, section));
            }
            confirm = NearEdge(envelope, filter.SfMinRequired) ||
                      NearEdge(envelope, filter.SfMaxRequired);
            if (!confirm) {
                inBand += filter.SfMinRequired <= envelope && envelope <= filter.SfMaxRequired;
            }
        }
        if (confirm) {
            long double envelope = std::numeric_limits<long double>::infinity();
            for (const DesignLoads& loads : cases) {
                envelope =
                    std::min(envelope, ComputeSafetyFactors(loads, filter.fy, section).SfMinResult);
            }
            inBand += filter.SfMinRequired <= envelope && envelope <= filter.SfMaxRequired;
        }
    }
    return inBand;
}

// Arguments: path (0 extended, 1 double first), threads, cases.
void BM_CaseEnvelope(benchmark::State& state) {
    const bool fast = state.range(0) == 1;
    const int threads = static_cast<int>(state.range(1));
    const CombinationTables& tables = LargestTables();
    const SearchFilter filter = SfminFilter();
    const std::vector<DesignLoads> cases = Cases(static_cast<int>(state.range(2)));
    std::vector<QuickLoads> quick;
    for (const DesignLoads& loads : cases) {
        quick.push_back(PrepareQuickLoads(loads, filter.fy));
    }
    const std::int32_t count = tables.CombinationCount;
    int inBand = 0;
    for (auto _ : state) {
        if (threads == 1) {
            inBand = EnvelopeInBand(tables, filter, cases, quick, fast, 0, count);
        } else {
            int firstHalf = 0;
            std::thread other([&] {
                firstHalf = EnvelopeInBand(tables, filter, cases, quick, fast, 0, count / 2);
            });
            const int secondHalf =
                EnvelopeInBand(tables, filter, cases, quick, fast, count / 2, count);
            other.join();
            inBand = firstHalf + secondHalf;
        }
        benchmark::DoNotOptimize(inBand);
    }
    state.SetLabel(fast ? "double first" : "extended");
    state.counters["listed"] = inBand;
    state.counters["combination_cases"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(cases.size()),
                           benchmark::Counter::kIsIterationInvariantRate);
}
// The extended path with 100 cases: at 1,000 one run takes over a second.
BENCHMARK(BM_CaseEnvelope)
    ->Args({0, 1, 100})
    ->Args({1, 1, kCaseCount})
    ->Args({0, 2, 100})
    ->Args({1, 2, kCaseCount})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

// ---- The batch command's search -------------------------------------------------------------

// The load-case search of qvjx-design over the largest catalogue, as the command runs it: the
// filters, the band held against the envelope, the sort, the extended envelope of each listed
// line. Arguments: path (0 extended only, 1 double first), cases.
void BM_SearchLoadCases(benchmark::State& state) {
    static const Document doc = [] {
        Document d;
        d.catalogue = testing::MakeCatalogue(testing::LargestCatalogueShape());
        SetCombinationTables(d, BuildCombinationTables(d.catalogue));
        d.MetricUnits = true;
        d.filters.sheetPiles.assign(d.catalogue.JXNames.size() + 1, false);
        d.filters.sheetPiles[0] = true;
        ResetGrades(d, NumberFormat{});
        d.designMode = DesignMode::Sfmin;
        return d;
    }();
    const SearchPrecision precision =
        state.range(0) == 1 ? SearchPrecision::DoubleFirst : SearchPrecision::ExtendedOnly;
    std::vector<LoadCase> cases;
    for (const DesignLoads& loads : Cases(static_cast<int>(state.range(1)))) {
        cases.push_back({"stage", loads});
    }
    std::size_t listed = 0;
    for (auto _ : state) {
        listed = SearchLoadCases(doc, cases, precision).size();
        benchmark::DoNotOptimize(listed);
    }
    state.SetLabel(state.range(0) == 1 ? "double first" : "extended");
    state.counters["listed"] = static_cast<double>(listed);
    state.counters["combination_cases"] = benchmark::Counter(
        static_cast<double>(doc.combinations.CombinationCount) * static_cast<double>(cases.size()),
        benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SearchLoadCases)
    ->Args({0, 100})
    ->Args({1, 100})
    ->Args({1, kCaseCount})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
