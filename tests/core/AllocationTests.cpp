// Tests that count heap allocations. They live in a program of their own: the counter
// replaces the global operator new and delete, which would hide new/delete mismatches from
// AddressSanitizer in every other core test.

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

#include "AllocationCount.h"
#include "catalogue/CombinationTables.h"
#include "design/Search.h"

namespace qvjx {
namespace {

TEST(SearchCombinationsTest, AllocatesNothingPerCandidate) {
    // Names too long for any small-string buffer, so that a copied name would allocate.
    constexpr int kCount = 64;
    CombinationTables t;
    t.CombinationCount = kCount;
    t.CombinationNames.assign(kCount, String35::FromBytes("QVN 1000-12 long / JX 12 long name"));
    const double section[] = {0, 0, 4000, 5000, 200, 0, 0, 0, 2000};
    for (int p = 1; p <= kCombPropCount; ++p) {
        t.CombProps[p].assign(kCount, p < 9 ? section[p] : 0.0);
    }

    SearchFilter f;
    f.kingPileText = "QVN 1000-12 long";
    f.formText = "-12";
    f.mode = DesignMode::Sfmin;
    f.SfMinRequired = 1;
    f.SfMaxRequired = 100;
    f.loads = {500, 200, 3};
    f.fy = {355, 355, 355};
    std::vector<std::int32_t> shown;
    alloc_count::Start();
    SearchCombinations(t, 0, kCount - 1, f, shown);
    const long allocations = alloc_count::Stop();
    EXPECT_EQ(static_cast<int>(shown.size()), kCount);
    EXPECT_LE(allocations, 1);
}

} // namespace
} // namespace qvjx
