/*
 * Tests the binary catalogue reader and writer by writing catalogues built with MakeCatalogue to
 * bytes, optionally damaging them, and reading them back. BlockOffsets computes where each block
 * should start from its own table of block sizes, independent of the writer, so tests can inspect
 * or patch one block. ScrambleName, DescrambleName and ScrambleStart are checked directly and
 * through the written bytes. The parameterised CatalogueRefusal suite pairs each kind of damage
 * with the block number and reason text the reader must report. Further tests cover truncation,
 * trailing data, random corruption and reading from disk.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "TestCatalogues.h"
#include "catalogue/CatalogueFile.h"

namespace qvjx {
namespace {

using testing::CatalogueShape;
using testing::MakeCatalogue;
using testing::SyncCounts;

using Bytes = std::vector<std::uint8_t>;

// Byte offset of each block, worked out from the layout table rather than from the writer.
std::vector<std::size_t> BlockOffsets(const Catalogue& c) {
    // Counts are taken from the catalogue as it stands, so the offsets follow whatever SyncCounts
    // or a test left there; the filter block has one record per group plus one per filter section.
    const std::size_t sections = c.SectionCount, qv = c.GradeCountQV, wt = c.GradeCountWTYP,
                      jxg = c.GradeCountJX, kp = c.KingPileCount, con = c.ConnectorCount,
                      jx = c.JXCount, groups = c.KingPileGroupCount,
                      filter = groups + c.FilterSectionCount, forms = c.FormCount,
                      systems = c.SystemCount;
    // clang-format off: six blocks to a row, as the file lays them out
    const std::size_t sizes[49] = {26,
                                   31 * sections,
                                   8 * sections,
                                   8 * sections,
                                   8 * sections,
                                   8 * sections,
                                   8 * sections,
                                   12 * qv,
                                   8 * qv,
                                   8 * qv,
                                   12 * wt,
                                   8 * wt,
                                   8 * wt,
                                   12 * jxg,
                                   8 * jxg,
                                   8 * jxg,
                                   4,
                                   4,
                                   4,
                                   6 * forms,
                                   4,
                                   11 * filter,
                                   2 * groups,
                                   2 * groups,
                                   2 * groups,
                                   11 * kp,
                                   kp,
                                   kp,
                                   kp,
                                   11 * con,
                                   8 * con,
                                   17 * jx,
                                   8 * jx,
                                   8 * jx,
                                   8 * jx,
                                   8 * jx,
                                   8 * jx,
                                   4,
                                   17 * systems,
                                   8 * systems,
                                   8 * systems,
                                   8 * systems,
                                   8 * systems,
                                   8 * systems,
                                   8 * systems,
                                   8 * systems,
                                   8 * systems,
                                   8 * systems,
                                   8 * systems};
    // clang-format on
    std::vector<std::size_t> offsets(50, 0);
    // Prefix sum: offsets[b + 1] = offsets[b] + sizes[b], so offsets[1] is 26, the end of the
    // header, and offsets[2] is 26 + 31 x SectionCount.
    for (int b = 0; b < 49; ++b) {
        offsets[b + 1] = offsets[b] + sizes[b];
    }
    return offsets; // offsets[b] = start of block b (0 = header), offsets[49] = file size
}

// Both helpers copy v's bytes in host order with memcpy, so the position need not be aligned; the
// caller must keep at plus the width inside bytes.
void PutInt16(Bytes& bytes, std::size_t at, std::int16_t v) { std::memcpy(&bytes[at], &v, 2); }
void PutInt32(Bytes& bytes, std::size_t at, std::int32_t v) { std::memcpy(&bytes[at], &v, 4); }

TEST(CatalogueFile, WriteThenReadGivesTheSameCatalogue) {
    // A default shape and two explicit ones, so offsets are checked for more than one set of
    // counts.
    for (const CatalogueShape& shape : {CatalogueShape{}, CatalogueShape{{1}, {1}, 1, 1, 1, 0},
                                        CatalogueShape{{3, 1, 2}, {2, 5, 1}, 7, 5, 2, 4}}) {
        const Catalogue written = MakeCatalogue(shape);
        const Bytes bytes = WriteCatalogue(written);
        // The writer's output length must equal offsets[49], the total the layout table predicts
        // for these counts.
        EXPECT_EQ(bytes.size(), BlockOffsets(written)[49]);
        const auto read = ReadCatalogue(bytes);
        ASSERT_TRUE(read.ok()) << read.error.Describe();
        EXPECT_TRUE(*read.catalogue == written);
        // Besides whole-catalogue equality, HeaderValue2 must come back as -12 for each shape, and
        // one grade value is checked by its indices.
        EXPECT_EQ(read.catalogue->HeaderValue2, -12);
        EXPECT_EQ(read.catalogue->GradeFyQV[1][2], written.GradeFyQV[1][2]);
    }
}

// DescrambleName moves the offset before using it: values from -13 to 13 advance by 2, while 14,
// 15 and -14 in these cases each restart at -13. The offset is passed by reference, so consecutive
// calls stand for consecutive records.
TEST(CatalogueFile, OffsetAdvancesAndWrapsAt13) {
    // Start value -> offsets used by records 0, 1, 2, ...
    const struct {
        int start;
        std::vector<int> offsets;
    } cases[] = {
        {5, {7, 9, 11, 13, 15, -13, -11}},
        {12, {14, -13, -11}},
        {13, {15, -13}},
        {-13, {-11, -9}},
        {-14, {-13, -11}},
        {0, {2, 4}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.start);
        int offset = tc.start;
        for (int expected : tc.offsets) {
            // A single character at position 0 isolates the offset: 100 descrambles to 100 -
            // offset, for example 93 when the offset becomes 7.
            std::uint8_t chars[1] = {100};
            DescrambleName(chars, 1, offset);
            EXPECT_EQ(offset, expected);
            EXPECT_EQ(chars[0], static_cast<std::uint8_t>(100 - expected));
        }
    }
}

TEST(CatalogueFile, ScrambledBytesFollowPositionAndOffset) {
    // Start 0: record 0 uses offset 2, so byte c holds (char + c + 2) mod 256.
    std::uint8_t chars[4] = {'A', 'B', 0xFF, 0};
    int offset = 0;
    ScrambleName(chars, 4, offset);
    // 0xFF + 2 + 2 = 259 wraps to 3, and the zero byte at position 3 becomes 0 + 3 + 2 = 5.
    const std::uint8_t expected[4] = {'A' + 2, 'B' + 3, 3, 5};
    EXPECT_EQ(0, std::memcmp(chars, expected, 4));
    // Descrambling must start from the same value as scrambling to undo it byte for byte.
    offset = 0;
    DescrambleName(chars, 4, offset);
    const std::uint8_t original[4] = {'A', 'B', 0xFF, 0};
    EXPECT_EQ(0, std::memcmp(chars, original, 4));
}

// Nine blocks have a start value; the second loop samples blocks without one, including the header
// (0) and the last block (48).
TEST(CatalogueFile, EachScrambledBlockUsesItsOwnStartValue) {
    const std::pair<int, int> starts[] = {{1, 5},   {7, -3},  {10, 8}, {13, -11}, {21, 2},
                                          {25, -7}, {29, 12}, {31, 0}, {38, -13}};
    for (auto [block, start] : starts) {
        EXPECT_EQ(ScrambleStart(block), start) << block;
    }
    for (int block : {0, 2, 8, 19, 22, 26, 30, 32, 37, 39, 48}) {
        EXPECT_FALSE(ScrambleStart(block).has_value()) << block;
    }

    // In the file: the third JX name (record 2 of block 31, offset 0 + 3 x 2 = 6).
    const Catalogue c = MakeCatalogue();
    const Bytes bytes = WriteCatalogue(c);
    // JX name records are 17 bytes, a length byte then 16 characters, so record 2 begins 34 bytes
    // into block 31.
    const std::size_t record = BlockOffsets(c)[31] + 2 * 17;
    const std::string name(c.JXNames[2].view());
    // The length byte is stored as is; only the characters after it are shifted.
    EXPECT_EQ(bytes[record], name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        EXPECT_EQ(bytes[record + 1 + i], static_cast<std::uint8_t>(name[i] + i + 6)) << i;
    }
    // Form names are stored plainly.
    const std::size_t form = BlockOffsets(c)[19];
    // Form name records are 6 bytes and block 19 has no start value, so the five characters follow
    // the length byte unchanged.
    EXPECT_EQ(0, std::memcmp(&bytes[form + 1], c.FormNames[0].chars.data(), 5));
}

TEST(CatalogueFile, NameKeepsOnlyItsStoredLength) {
    Catalogue c = MakeCatalogue();
    Bytes bytes = WriteCatalogue(c);
    const std::size_t record = BlockOffsets(c)[29]; // first connector name, "WTD 150"
    // The length byte can be patched directly, and lowering it to 3 cuts the read name after
    // "WTD".
    bytes[record] = 3;
    auto read = ReadCatalogue(bytes);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.catalogue->ConnectorNames[0].view(), "WTD");

    // A length byte past the capacity is read as the capacity.
    bytes[record] = 200;
    read = ReadCatalogue(bytes);
    ASSERT_TRUE(read.ok());
    // Connector name records are 11 bytes, holding up to 10 characters, so 200 is capped to 10 and
    // the stored bytes after "WTD 150" are read as well.
    EXPECT_EQ(read.catalogue->ConnectorNames[0].view().size(), 10u);
    EXPECT_EQ(read.catalogue->ConnectorNames[0].view().substr(0, 7), "WTD 150");
}

// On read, king pile names lose leading space and tab and trailing \x01 and space, and each is
// copied into the filter list at KingPileGroupCount + its index; entries below that, such as group
// name 0, keep their stored text.
TEST(CatalogueFile, KingPileNamesAreTrimmedAndCopiedIntoTheFilterList) {
    Catalogue c = MakeCatalogue();
    c.KingPileNames[1] = String10::FromBytes(" \tQVN X1\x01 ");
    // Stored bytes at the copied positions do not matter: they are replaced.
    c.KingPileFilterNames[c.KingPileGroupCount + 1] = String10::FromBytes("garbage");
    const auto read = ReadCatalogue(WriteCatalogue(c));
    ASSERT_TRUE(read.ok()) << read.error.Describe();
    EXPECT_EQ(read.catalogue->KingPileNames[1].view(), "QVN X1");
    EXPECT_EQ(read.catalogue->KingPileFilterNames[c.KingPileGroupCount + 1].view(), "QVN X1");
    EXPECT_EQ(read.catalogue->KingPileFilterNames[0].view(), "QVN G0");
}

TEST(CatalogueFile, FilterNamesPastTheKingPilesKeepTheirStoredBytes) {
    Catalogue c = MakeCatalogue(); // 2 groups, 5 king piles
    c.KingPileFilterNames.push_back(String10::FromBytes("EXTRA"));
    SyncCounts(c); // FilterSectionCount 6 > KingPileCount 5
    // Only the first KingPileCount records of the block are scrambled: 5 of the 8.
    const Bytes bytes = WriteCatalogue(c);
    // Record 7 is the last of 8 records of 11 bytes and lies outside the scrambled ones, so EXTRA
    // appears plainly after its length byte, and no king pile copy reaches it on read.
    const std::size_t last = BlockOffsets(c)[21] + 7 * 11;
    EXPECT_EQ(0, std::memcmp(&bytes[last + 1], "EXTRA", 5));
    const auto read = ReadCatalogue(bytes);
    ASSERT_TRUE(read.ok()) << read.error.Describe();
    EXPECT_EQ(read.catalogue->KingPileFilterNames[7].view(), "EXTRA");
}

TEST(CatalogueFile, ExtraBytesAndReservedWordsAreIgnored) {
    const Catalogue c = MakeCatalogue();
    Bytes bytes = WriteCatalogue(c);
    // Header bytes 10, 14 and 18 are int16 words the reader must ignore; they get distinct values
    // -29990, -29986 and -29982.
    for (std::size_t at : {10u, 14u, 18u}) {
        PutInt16(bytes, at, static_cast<std::int16_t>(-30000 + static_cast<int>(at)));
    }
    // 100 trailing bytes past offsets[49] must also be ignored rather than refused.
    bytes.insert(bytes.end(), 100, 0xAB);
    const auto read = ReadCatalogue(bytes);
    ASSERT_TRUE(read.ok()) << read.error.Describe();
    EXPECT_TRUE(*read.catalogue == c);
}

TEST(CatalogueFile, EveryCountOfOneLoads) {
    // Tables the shape does not cut to one entry are trimmed by hand, and king pile 0's second and
    // third connector indices are set to 0 because only connector 0 remains; SyncCounts then
    // brings the counts in line, as the three checks confirm.
    CatalogueShape shape{{1}, {1}, 1, 1, 1, 0};
    Catalogue c = MakeCatalogue(shape);
    auto keepFirst = [](auto& table) { table.resize(1); };
    keepFirst(c.SectionNames);
    for (auto& column : c.SectionValues) {
        keepFirst(column);
    }
    for (auto* names : {&c.GradeNamesQV, &c.GradeNamesWTYP, &c.GradeNamesJX}) {
        keepFirst(*names);
    }
    for (auto* fy : {&c.GradeFyQV, &c.GradeFyWTYP, &c.GradeFyJX}) {
        // Each grade Fy table has two rows, and both are trimmed.
        keepFirst((*fy)[0]);
        keepFirst((*fy)[1]);
    }
    keepFirst(c.ConnectorNames);
    keepFirst(c.ConnectorMass);
    c.KingPileConnector2[0] = 0;
    c.KingPileConnector3[0] = 0;
    SyncCounts(c);
    EXPECT_EQ(c.KingPileCount, 1);
    EXPECT_EQ(c.FilterSectionCount, 1);
    EXPECT_EQ(c.SystemCount, 1);
    const auto read = ReadCatalogue(WriteCatalogue(c));
    ASSERT_TRUE(read.ok()) << read.error.Describe();
    EXPECT_TRUE(*read.catalogue == c);
}

TEST(CatalogueFile, EveryShortenedFileIsRefused) {
    const Bytes full = WriteCatalogue(MakeCatalogue());
    // Every prefix from 0 bytes up to one byte short must be refused as a truncation, never read
    // as a catalogue.
    for (std::size_t size = 0; size < full.size(); ++size) {
        const auto read = ReadCatalogue(std::span(full.data(), size));
        ASSERT_FALSE(read.ok()) << size;
        EXPECT_NE(read.error.reason.find("file ends after"), std::string::npos) << size;
    }
    // One byte short fails in the last block; its 192 bytes are 8 x 24 systems in the default
    // catalogue.
    const auto oneShort = ReadCatalogue(std::span(full.data(), full.size() - 1));
    EXPECT_EQ(oneShort.error.block, 48);
    EXPECT_EQ(oneShort.error.Describe(),
              "block 48 (SysNominalWidth): file ends after 191 of 192 bytes")
        << oneShort.error.Describe();
}

// One damage case: change alters the tables before writing, patch alters the written bytes
// afterwards, and either may be null; reason need only appear as a substring of the reported
// reason.
struct Refusal {
    const char* name;
    std::function<void(Catalogue&)> change;              // on the tables, before writing
    std::function<void(Bytes&, const Catalogue&)> patch; // on the written bytes
    int block;
    const char* reason;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class CatalogueRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(CatalogueRefusal, IsReportedWithBlockAndReason) {
    const Refusal& r = GetParam();
    Catalogue c = MakeCatalogue();
    if (r.change) {
        r.change(c);
    }
    Bytes bytes = WriteCatalogue(c);
    if (r.patch) {
        // patch receives the catalogue as written, so BlockOffsets(c) reflects any change made
        // above.
        r.patch(bytes, c);
    }
    const auto read = ReadCatalogue(bytes);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error.block, r.block) << read.error.Describe();
    EXPECT_NE(read.error.reason.find(r.reason), std::string::npos) << read.error.Describe();
}

// Patch for one int16 header field at byte at; the cases use 0 for SectionCount, 8, 12 and 16 for
// the three grade counts, 20 for KingPileCount, 22 for ConnectorCount and 24 for JXCount.
auto Header(std::size_t at, std::int16_t value) {
    return [=](Bytes& b, const Catalogue&) { PutInt16(b, at, value); };
}
// Patch for a four-byte count block: the int32 goes at the block's first byte, for example block
// 18 for FormCount or 37 for SystemCount.
auto Int32Block(int block, std::int32_t value) {
    return [=](Bytes& b, const Catalogue& c) { PutInt32(b, BlockOffsets(c)[block], value); };
}

// Header counts above 127 or below -128 fail in block 0 itself, while zero or negative counts fail
// in the first block they size, such as SectionCount in block 1. Block sizes are checked in 32
// bits: 400000000 forms of 6 bytes make 2400000000, past 2147483647. Loop counts are limited to
// 32768. A distance of -0.0 counts as zero, and a width of 0 means SysWidth plus the JX section's
// JXWidth summing to 0.
const Refusal kRefusals[] = {
    {"EmptyFile", nullptr, [](Bytes& b, const Catalogue&) { b.clear(); }, 0,
     "file ends after 0 of 26 bytes"},
    {"GradeCountQVAbove127", nullptr, Header(8, 128), 0, "GradeCountQV 128 is outside"},
    {"GradeCountWTYPBelowMinus128", nullptr, Header(12, -129), 0, "GradeCountWTYP -129"},
    {"GradeCountJXHuge", nullptr, Header(16, 32767), 0, "GradeCountJX 32767"},
    {"KingPileCountAbove127", nullptr, Header(20, 300), 0, "KingPileCount 300"},
    {"ConnectorCountAbove127", nullptr, Header(22, 128), 0, "ConnectorCount 128"},
    {"JXCountBelowMinus128", nullptr, Header(24, -200), 0, "JXCount -200"},
    {"SectionCountZero", nullptr, Header(0, 0), 1, "count 0 is not positive"},
    {"SectionCountNegative", nullptr, Header(0, -5), 1, "count -5 is not positive"},
    {"GradeCountQVZero", nullptr, Header(8, 0), 7, "count 0 is not positive"},
    {"GradeCountJXNegative", nullptr, Header(16, -1), 13, "count -1 is not positive"},
    {"KingPileGroupCountZero", nullptr, Int32Block(16, 0), 22, "count 0 is not positive"},
    {"FormCountZero", nullptr, Int32Block(18, 0), 19, "count 0 is not positive"},
    {"FormCountOverflows32Bits", nullptr, Int32Block(18, 400000000), 19,
     "block size 2400000000 bytes overflows 32 bits"},
    {"FormCountAbove16BitLoop", nullptr, Int32Block(18, 32769), 19,
     "FormCount 32769 is above the limit of 32768"},
    {"FilterCountAbove16BitLoop", nullptr, Int32Block(17, 40000), 21,
     "KingPileGroupCount + FilterSectionCount 40002 is above the limit"},
    {"FilterCountsOverflow", nullptr,
     [](Bytes& b, const Catalogue& c) {
         // Each count fits in 32 bits alone, but their sum, 4000000000, does not.
         PutInt32(b, BlockOffsets(c)[16], 2000000000);
         PutInt32(b, BlockOffsets(c)[17], 2000000000);
     },
     21, "overflows 32 bits"},
    {"KingPileCountAboveFilterSectionCount", nullptr, Int32Block(17, 4), 21,
     "KingPileCount 5 is larger than FilterSectionCount 4"},
    {"KingPileCountZero", nullptr, Header(20, 0), 25, "count 0 is not positive"},
    {"ConnectorCountZero", nullptr, Header(22, 0), 29, "count 0 is not positive"},
    {"JXCountZero", nullptr, Header(24, 0), 31, "count 0 is not positive"},
    {"SystemCountZero", nullptr, Int32Block(37, 0), 38, "count 0 is not positive"},
    {"SystemCountAbove16BitLoop", nullptr, Int32Block(37, 32769), 38,
     "SystemCount 32769 is above the limit"},
    {"SystemCountMakesFileShort", nullptr, Int32Block(37, 1000), 38, "file ends after"},
    {"JXFormCountNegative", [](Catalogue& c) { c.JXFormCount = -1; }, nullptr, 20,
     "JXFormCount -1 is outside 0..6"},
    {"JXFormCountAboveFormCount", [](Catalogue& c) { c.JXFormCount = 7; }, nullptr, 20,
     "JXFormCount 7 is outside 0..6"},
    {"NegativeGroupSectionCount", [](Catalogue& c) { c.GroupSectionCounts[1] = -1; }, nullptr, 22,
     "group 1 has a negative section count"},
    {"NegativeGroupFormCount", [](Catalogue& c) { c.GroupFormCounts[0] = -4; }, nullptr, 24,
     "group 0 has a negative form count"},
    {"MoreThan32768Combinations",
     [](Catalogue& c) {
         c.GroupSectionCounts = {300, 300};
         c.GroupFormCounts = {20, 20}; // 3 x 12000 + 2 x 600 = 37200
     },
     nullptr, 24, "makes 37200 combinations, more than 32768"},
    {"ConnectorIndexPastTable", [](Catalogue& c) { c.KingPileConnector2[3] = 3; }, nullptr, 27,
     "king pile 3 names connector 3, outside 0..2"},
    {"ConnectorIndexNegative", [](Catalogue& c) { c.KingPileConnector3[0] = -1; }, nullptr, 28,
     "king pile 0 names connector -1"},
    {"JXHeightZero", [](Catalogue& c) { c.JXHeight[2] = 0.0; }, nullptr, 32,
     "JX section 2 has a height of 0"},
    {"SystemCountBelowUsedSystems",
     [](Catalogue& c) {
         // Dropping the last entry of every system table and of the names leaves 23 systems, which
         // block 37 must report as below 24.
         for (auto* t : {&c.SysDistFlange, &c.SysDistFlange2, &c.SysDistConnector,
                         &c.SysAreaKingPile, &c.SysAreaScaled1, &c.SysAreaScaled2, &c.SysAreaFixed,
                         &c.SysInertia, &c.SysWidth, &c.SysNominalWidth}) {
             t->pop_back();
         }
         c.SystemNames.pop_back();
         SyncCounts(c);
     },
     nullptr, 37, "SystemCount 23 is below the 24 systems"},
    {"FlangeDistanceZero", [](Catalogue& c) { c.SysDistFlange[0] = 0.0; }, nullptr, 39,
     "system 0 has a distance of 0"},
    {"SecondFlangeDistanceZero", [](Catalogue& c) { c.SysDistFlange2[23] = -0.0; }, nullptr, 40,
     "system 23 has a distance of 0"},
    {"ConnectorDistanceZero", [](Catalogue& c) { c.SysDistConnector[5] = 0.0; }, nullptr, 41,
     "system 5 has a distance of 0"},
    {"CombinationWidthZero", [](Catalogue& c) { c.SysWidth[4] = -c.JXWidth[1]; }, nullptr, 47,
     "system 4 with JX section 1 has a width of 0"},
    {"StandAloneWidthZero", [](Catalogue& c) { c.SysWidth[20] = 0.0; }, nullptr, 47,
     "stand-alone system 20 has a width of 0"},
};

// Each kRefusals entry becomes one test named after its name field.
INSTANTIATE_TEST_SUITE_P(Damaged, CatalogueRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CatalogueFile, ZerosOutsideWhatTheDerivationDividesByLoad) {
    // Zero distance and width in systems 24 and 25, which this shape leaves unused, must not be
    // refused like the damaged cases above.
    Catalogue c = MakeCatalogue({{2, 3}, {4, 2}, 3, 6, 4, 2}); // two unused systems
    c.SysDistFlange[24] = 0.0;
    c.SysWidth[25] = 0.0;
    c.JXNames[0] = String16::FromBytes("JX dummy");
    c.SysWidth[0] = -c.JXWidth[0]; // width sum 0, but a dummy section has unit width
    c.SysNominalWidth[0] = -c.JXWidth[0];
    const auto read = ReadCatalogue(WriteCatalogue(c));
    EXPECT_TRUE(read.ok()) << read.error.Describe();
}

TEST(CatalogueFile, DamagedFilesNeverCrashTheReader) {
    // Random corruption of a valid image: whatever happens, the reader answers, and a
    // refusal names a block of the layout.
    const Bytes valid = WriteCatalogue(MakeCatalogue());
    // A fixed seed makes the corruption identical on every run, so a failure can be reproduced.
    std::mt19937 rng(20261212);
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        Bytes bytes = valid;
        const int flips = 1 + static_cast<int>(rng() % 8);
        for (int f = 0; f < flips; ++f) {
            // Mostly the header and the count blocks, where damage matters most.
            const std::size_t at = (rng() % 2 == 0) ? rng() % 26 : rng() % bytes.size();
            bytes[at] = static_cast<std::uint8_t>(rng());
        }
        // About one round in four also truncates to a random shorter length, which can be 0.
        if (rng() % 4 == 0) {
            bytes.resize(rng() % bytes.size());
        }
        const auto read = ReadCatalogue(bytes);
        if (!read.ok()) {
            ++refused;
            EXPECT_GE(read.error.block, 0);
            // A refusal must name one of the 49 layout blocks and give a reason.
            EXPECT_LE(read.error.block, 48);
            EXPECT_FALSE(read.error.reason.empty());
        }
    }
    // At least one round must have been refused, so the checks inside the loop did run.
    EXPECT_GT(refused, 0);
}

TEST(CatalogueFile, ReadsFromDiskAndReportsAMissingFile) {
    // A fixed directory under the system temp path, created if missing and removed at the end.
    const auto dir = std::filesystem::temp_directory_path() / "qvjx_catalogue_file_test";
    std::filesystem::create_directories(dir);
    const auto path = dir / kCatalogueFileName;
    const Catalogue c = MakeCatalogue();
    const Bytes bytes = WriteCatalogue(c);
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    const auto read = ReadCatalogueFile(path);
    ASSERT_TRUE(read.ok()) << read.error.Describe();
    EXPECT_TRUE(*read.catalogue == c);

    const auto missing = ReadCatalogueFile(dir / "no such file.daa");
    EXPECT_FALSE(missing.ok());
    // Failure to open is reported against the whole file rather than a block.
    EXPECT_EQ(missing.error.block, CatalogueError::kWholeFile);
    EXPECT_EQ(missing.error.Describe(), "cannot open the file");
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace qvjx
