// Cost of writing the export of every listed combination of the largest catalogue
// (32,768 lines) to a file: building the lines, and writing them one unbuffered write per line
// with CR LF, as the window does (each write checked, so a failure keeps the lines before).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <numeric>
#include <string>
#include <unistd.h>
#include <vector>

#include "TestCatalogues.h"
#include "catalogue/CombinationTables.h"
#include "reports/Export.h"
#include "reports/TextReport.h"

namespace {

using namespace qvjx;

// As the window writes a report: CR LF after each line, one unbuffered write per line, each
// checked.
bool WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    bool ok = fd >= 0;
    for (std::size_t i = 0; ok && i < lines.size(); ++i) {
        const std::string line = lines[i] + "\r\n";
        ok = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    }
    return fd >= 0 && ::close(fd) == 0 && ok;
}

void BM_ExportLines(benchmark::State& state) {
    const CombinationTables tables =
        BuildCombinationTables(testing::MakeCatalogue(testing::LargestCatalogueShape()));
    std::vector<std::int32_t> listed(static_cast<std::size_t>(tables.CombinationCount));
    std::iota(listed.begin(), listed.end(), 0);
    const bool metric = state.range(0) != 0;
    for (auto _ : state) {
        const auto lines = ExportLines(tables, listed, metric, {});
        benchmark::DoNotOptimize(lines.data());
    }
    state.counters["lines"] = static_cast<double>(listed.size());
}
BENCHMARK(BM_ExportLines)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_ExportToFile(benchmark::State& state) {
    const CombinationTables tables =
        BuildCombinationTables(testing::MakeCatalogue(testing::LargestCatalogueShape()));
    std::vector<std::int32_t> listed(static_cast<std::size_t>(tables.CombinationCount));
    std::iota(listed.begin(), listed.end(), 0);
    const std::string path = "/tmp/qvjx_export_bench.txt";
    for (auto _ : state) {
        const auto lines = ExportLines(tables, listed, true, {});
        benchmark::DoNotOptimize(WriteLines(path, lines));
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_ExportToFile)->Unit(benchmark::kMillisecond);

// The text report of one design with a full material list, built and written line by line
// as the window writes it. It does not grow with the list; measured to show it never waits.
void BM_TextReportToFile(benchmark::State& state) {
    TextReportInput in;
    in.versionText = "Benchmark";
    in.combinationName = "QVN 575 A-12 / JX 12";
    in.moment = "300";
    in.sfMin = "1.52";
    SetMaterialListHeaders(in.grid, true);
    for (std::size_t r = 2; r < in.grid.size(); ++r) {
        in.grid[r] = {"QVN 575 A", "120.5", "12.00", "1.446", "1", "10", "14.46", "25.98"};
    }
    const std::string path = "/tmp/qvjx_text_report_bench.txt";
    for (auto _ : state) {
        const auto lines = TextReportLines(in);
        benchmark::DoNotOptimize(WriteLines(path, lines));
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_TextReportToFile)->Unit(benchmark::kMicrosecond);

} // namespace
