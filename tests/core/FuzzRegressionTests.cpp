#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "TestCatalogues.h"
#include "catalogue/CatalogueFile.h"

namespace qvjx {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Found by the catalogue fuzzer: a file with a NaN in a table is accepted, and writing it back
// must give the very same bytes (payload and sign of the NaN included), or the catalogue tool
// would silently change values it never touched.
TEST(FuzzRegression, CatalogueWithNanValuesWritesBackTheSameBytes) {
    double quietWithPayload;
    const std::uint64_t bits = 0xFFF8'0000'0000'1234u; // negative quiet NaN, non-zero payload
    std::memcpy(&quietWithPayload, &bits, sizeof bits);
    const double values[] = {std::numeric_limits<double>::quiet_NaN(), quietWithPayload, -0.0};

    for (double v : values) {
        SCOPED_TRACE(v);
        Catalogue c = testing::MakeCatalogue();
        c.SectionValues[0][0] = v; // loaded and kept, read by nothing
        c.GradeFyQV[1][0] = v;
        c.SysAreaFixed[0] = v;
        const Bytes written = WriteCatalogue(c);

        const auto read = ReadCatalogue(written);
        ASSERT_TRUE(read.ok()) << read.error.Describe();
        EXPECT_EQ(std::signbit(read.catalogue->SectionValues[0][0]), std::signbit(v));
        EXPECT_EQ(std::isnan(read.catalogue->SysAreaFixed[0]), std::isnan(v));
        EXPECT_EQ(WriteCatalogue(*read.catalogue), written);
    }
}

} // namespace
} // namespace qvjx
