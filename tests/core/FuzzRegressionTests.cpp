#include "TestCatalogues.h"
#include "catalogue/CatalogueFile.h"
#include "document/LoadCaseFile.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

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

// Found by the settings fuzzer (the fuzzer's own check assumed Sfmax > Sfmin): hand-edited
// negative factors pass the band rule Sfmax >= 1.1 x Sfmin even when both are equal, and are
// taken as written; below zero the band can be equal or reversed.
TEST(FuzzRegression, NegativeSettingsBandIsTakenAsWritten) {
    struct Case {
        const char* min;
        const char* max;
        bool accepted;
    };
    const Case cases[] = {{"-250", "-250", true},   // -250 > -275
                          {"-250", "-300", false},  // -300 < -275
                          {"-250", "-274.9", true}, // reversed order, still inside the rule
                          {"0", "0", true},         // 0 reaches 1.1 x 0
                          {"0", "-0.01", false},    {"0", "0.01", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.min) + " / " + c.max);
        const std::string text = std::string("[SFMinReq]\nSFMinRequired=") + c.min +
                                 "\n[SFMaxReq]\nSFMaxRequired=" + c.max + "\n";
        const Settings s = ReadSettings(IniFile::Parse(text), NumberFormat{'.'});
        EXPECT_EQ(!s.usedDefaults, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(s.SfminText, c.min);
            EXPECT_EQ(s.SfMaxText, c.max);
        } else {
            EXPECT_EQ(s.SfminText, "1.50");
            EXPECT_EQ(s.SfMaxText, "10.00");
        }
    }
}

// Found by the load case fuzzer: a number beyond the range of a double made the JSON reader
// throw an exception the case reader did not expect, which ended the program. It is refused
// with its line and field, wherever it stands in the file.
TEST(FuzzRegression, LoadCaseNumberBeyondADoubleIsRefused) {
    const std::string huge = "3" + std::string(60, '3') + "E" + std::string(60, '3');
    const struct {
        std::string bytes;
        std::size_t line;
        const char* field;
    } cases[] = {
        {"[{\"name\": \"a\", \"M\": 1, \"N\": 2, \"f\": 3},\n" + huge + "]", 2, ""},
        {"[{\"name\": \"a\", \"M\": 1,\n \"N\": -" + huge + ", \"f\": 3}]", 2, "N"},
        {huge, 1, ""},
    };
    for (const auto& c : cases) {
        const LoadCaseFileRead read = ReadLoadCaseFile(c.bytes, true);
        ASSERT_TRUE(read.error) << c.bytes;
        EXPECT_EQ(read.error->line, c.line) << c.bytes;
        EXPECT_EQ(read.error->field, c.field) << c.bytes;
    }
}

} // namespace
} // namespace qvjx
