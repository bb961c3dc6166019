// Bad and borderline input at the edges of what the program accepts: catalogue header
// counts at the ends of their range, settings bands beyond the input limits, the exact
// wall-length bound of the number of systems, and the decimal separator already typed.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "TestCatalogues.h"
#include "catalogue/CatalogueFile.h"
#include "design/InputRules.h"
#include "materials/LengthInputs.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"

namespace qvjx {
namespace {

using testing::LargestCatalogueShape;
using testing::MakeCatalogue;
using testing::SyncCounts;

constexpr NumberFormat kPoint{'.'};

// ---------------------------------------------------------------- catalogue header counts

TEST(CatalogueCountEdgesTest, CountsAtTheTopOfTheHeaderRangeLoad) {
    // 127 JX sections (the largest layout) and 127 grades of every kind.
    Catalogue c = MakeCatalogue(LargestCatalogueShape());
    for (auto* names : {&c.GradeNamesQV, &c.GradeNamesWTYP, &c.GradeNamesJX}) {
        names->clear();
        for (int i = 0; i < 127; ++i) {
            names->push_back(String11::FromBytes("G " + std::to_string(i)));
        }
    }
    for (auto* fy : {&c.GradeFyQV, &c.GradeFyWTYP, &c.GradeFyJX}) {
        (*fy)[0].assign(127, 355.0);
        (*fy)[1].assign(127, 51.5);
    }
    SyncCounts(c);
    ASSERT_EQ(c.JXCount, 127);
    ASSERT_EQ(c.GradeCountQV, 127);
    const auto read = ReadCatalogue(WriteCatalogue(c));
    ASSERT_TRUE(read.ok()) << read.error.Describe();
    EXPECT_EQ(read.catalogue->JXCount, 127);
    EXPECT_EQ(read.catalogue->GradeCountJX, 127);
    EXPECT_EQ(read.catalogue->GradeNamesWTYP[126].view(), "G 126");
}

TEST(CatalogueCountEdgesTest, LowestHeaderValueIsInRangeButNoTable) {
    // -128 passes the header check and is then refused by the block that needs the count;
    // -129 is refused by the header itself.
    struct Case {
        std::size_t offset;
        std::int16_t value;
        int block;
        const char* reason;
    };
    const Case cases[] = {
        {8, -128, 7, "count -128 is not positive"},
        {8, -129, 0, "GradeCountQV -129"},
        {24, -128, 31, "count -128 is not positive"},
        // 127 JX names (2159 bytes) are taken from the 2503 bytes left after block 30; the
        // heights (127 x 8 = 1016 bytes) find only the last 344.
        {24, 127, 32, "file ends after 344 of 1016 bytes"},
        {20, -128, 25, "count -128 is not positive"},
    };
    const std::vector<std::uint8_t> valid = WriteCatalogue(MakeCatalogue());
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "offset " << k.offset << " value " << k.value);
        std::vector<std::uint8_t> bytes = valid;
        std::memcpy(&bytes[k.offset], &k.value, 2);
        const auto read = ReadCatalogue(bytes);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error.block, k.block) << read.error.Describe();
        EXPECT_NE(read.error.reason.find(k.reason), std::string::npos) << read.error.Describe();
    }
}

// ---------------------------------------------------------------- settings band

// The file is refused only for a missing or unreadable factor or a band whose Sfmax is not
// above 1.1 x Sfmin; a band outside what the boxes accept is taken as written.
TEST(SettingsBandEdgesTest, BandBeyondTheBoxLimitsIsTakenAsWritten) {
    struct Case {
        const char* sfmin;
        const char* sfmax;
        long double sfminValue;
        long double sfmaxValue;
    };
    const Case cases[] = {
        {"0.50", "10.00", 0.5L, 10.0L},   // Sfmin below 1
        {"6.00", "7.00", 6.0L, 7.0L},     // Sfmin above 5
        {"1.50", "150.00", 1.5L, 150.0L}, // Sfmax above 100
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.sfmin << " / " << c.sfmax);
        const std::string text = std::string("[Units]\nMetric=0\n[SFMinReq]\nSFMinRequired=") +
                                 c.sfmin + "\n[SFMaxReq]\nSFMaxRequired=" + c.sfmax +
                                 "\n[QVN Catalogue]\nEnabled=0\n";
        const Settings s = ReadSettings(IniFile::Parse(text), kPoint, true, true);
        EXPECT_FALSE(s.usedDefaults);
        EXPECT_FALSE(s.MetricUnits);
        EXPECT_FALSE(s.DesignPageEnabled);
        EXPECT_EQ(s.SfminText, c.sfmin);
        EXPECT_EQ(s.SfMaxText, c.sfmax);
        EXPECT_EQ(s.SfMinRequired, c.sfminValue);
        EXPECT_EQ(s.SfMaxRequired, c.sfmaxValue);
    }
}

// ---------------------------------------------------------------- wall size bound

TEST(WallBoundTest, AWallOfExactly2000MetresIsAccepted) {
    // b = 2.5 m: 800 systems make exactly 2000 m, 801 make 2002.5 m.
    EXPECT_EQ(MaxSystems(2.5), 800);
    const WallSize at = WallFromSystemsText("800", 2.5, 1.0);
    EXPECT_EQ(at.kind, WallSize::Value);
    EXPECT_EQ(at.NbOfSystems, 800);
    EXPECT_EQ(at.LengthWall, 2000.0);
    EXPECT_EQ(at.LengthTotalWall, 2001.0);
    EXPECT_EQ(WallFromSystemsText("801", 2.5, 1.0).kind, WallSize::TooLarge);

    const WallSize typed = WallFromLengthText("2000", true, 2.5, 1.0, kPoint);
    EXPECT_EQ(typed.kind, WallSize::Value);
    EXPECT_EQ(typed.NbOfSystems, 800);
    EXPECT_EQ(typed.LengthTotalWall, 2001.0);
    // In feet the typed value is held to 6561.7 even where its metres would pass:
    // 6561.701 ft x 0.304799 = 1999.99990 m, below 2000 m.
    EXPECT_EQ(WallFromLengthText("6561.701", false, 2.5, 0, kPoint).kind, WallSize::TooLarge);
    EXPECT_EQ(WallFromLengthText("6561.7", false, 2.5, 0, kPoint).kind, WallSize::Value);
}

// ---------------------------------------------------------------- separator already typed

TEST(SeparatorAlreadyTypedTest, SecondSeparatorRefusedWhereverTheFirstIs) {
    struct Case {
        char32_t key;
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {U'.', ".5", false},
        {U'.', "5.", false},
        {U'.', "12.345", false},
        // Backspace and digits still pass once the separator is there.
        {8, "5.", true},
        {U'7', ".5", true},
        // Neither NUL, DEL nor the last single-byte code is a number character.
        {0, "", false},
        {127, "1", false},
        {255, "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "key " << static_cast<unsigned>(c.key) << " text " << c.text);
        EXPECT_EQ(AcceptNumericKey(c.key, c.text, kPoint), c.accepted);
    }
}

} // namespace
} // namespace qvjx
