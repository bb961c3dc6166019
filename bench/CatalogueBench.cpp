// Start-up cost of the catalogue: reading the file image and deriving the combinations, on
// the largest catalogue the format allows (32,768 combinations).

#include <benchmark/benchmark.h>

#include "TestCatalogues.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/CombinationTables.h"

namespace {

using namespace qvjx;

// The file image is built on the first call and kept for the rest of the run, so writing the
// catalogue stays outside every timed loop and the benchmarks all read the same bytes.
const std::vector<std::uint8_t>& LargestFile() {
    static const std::vector<std::uint8_t> bytes = [] {
        const testing::CatalogueShape shape = testing::LargestCatalogueShape();
        return WriteCatalogue(testing::MakeCatalogue(shape));
    }();
    return bytes;
}

void BM_ReadCatalogue(benchmark::State& state) {
    const auto& bytes = LargestFile();
    for (auto _ : state) {
        auto result = ReadCatalogue(bytes);
        benchmark::DoNotOptimize(result);
    }
    // Iterations times file size lets the library report read throughput in bytes per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadCatalogue)->Unit(benchmark::kMillisecond);

void BM_BuildCombinationTables(benchmark::State& state) {
    // Reading happens once, outside the timed loop, so only the derivation is measured; a refused
    // file skips the benchmark with the reader's reason.
    const auto read = ReadCatalogue(LargestFile());
    if (!read.ok()) {
        state.SkipWithError(read.error.Describe().c_str());
        return;
    }
    for (auto _ : state) {
        auto tables = BuildCombinationTables(*read.catalogue);
        benchmark::DoNotOptimize(tables);
        state.counters["combinations"] = tables.CombinationCount;
    }
}
BENCHMARK(BM_BuildCombinationTables)->Unit(benchmark::kMillisecond);

// Both steps in one loop, to set their joint cost against the two benchmarks above.
void BM_ReadAndDerive(benchmark::State& state) {
    const auto& bytes = LargestFile();
    for (auto _ : state) {
        auto read = ReadCatalogue(bytes);
        auto tables = BuildCombinationTables(*read.catalogue);
        benchmark::DoNotOptimize(tables);
    }
}
BENCHMARK(BM_ReadAndDerive)->Unit(benchmark::kMillisecond);

} // namespace
