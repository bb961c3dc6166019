/*
 * Reads and writes the binary catalogue file: a 26-byte header of 16-bit counts followed by blocks
 * 1 to 48, each a run of fixed-size records whose length comes from an earlier count. Parse walks
 * the blocks strictly in file order through a Reader cursor, turning bytes into Catalogue fields
 * and throwing ReadFailure at the first bad count or short block; ReadCatalogue turns that into a
 * CatalogueError. Name blocks go through ToNames, which descrambles the leading records with an
 * offset sequence that ScrambleStart seeds per block. WriteCatalogue emits the same layout with
 * Writer, scrambling through ScrambleName so that a written file reads back through
 * DescrambleName.
 */
#include "catalogue/CatalogueFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <fstream>
#include <limits>
#include <type_traits>

#include "catalogue/CombinationTables.h"
#include "text/Trim.h"

namespace qvjx {

// Values are copied byte for byte with memcpy and never byte-swapped, so on a big-endian host
// every number would come out wrong; the build stops instead.
static_assert(std::endian::native == std::endian::little,
              "the catalogue file is little-endian and read straight into the tables");

namespace {

// Thirteen 16-bit words, the same count WriteCatalogue puts out.
constexpr int kHeaderBytes = 26;
constexpr long long kLoopLimit = 32768; // loop counters of the format are 16-bit

// Indexed by block number: entry 0 is the header and entry n names block n, so the order here must
// follow the order Parse reads the blocks in.
constexpr std::array<const char*, 49> kBlockNames = {
    "header",
    "SectionNames",
    "SectionValues1",
    "SectionValues2",
    "SectionValues3",
    "SectionValues4",
    "SectionValues5",
    "GradeNamesQV",
    "GradeFyQV[0]",
    "GradeFyQV[1]",
    "GradeNamesWTYP",
    "GradeFyWTYP[0]",
    "GradeFyWTYP[1]",
    "GradeNamesJX",
    "GradeFyJX[0]",
    "GradeFyJX[1]",
    "KingPileGroupCount",
    "FilterSectionCount",
    "FormCount",
    "FormNames",
    "JXFormCount",
    "KingPileFilterNames",
    "GroupSectionCounts",
    "GroupAuxCounts",
    "GroupFormCounts",
    "KingPileNames",
    "KingPileConnector1",
    "KingPileConnector2",
    "KingPileConnector3",
    "ConnectorNames",
    "ConnectorMass",
    "JXNames",
    "JXHeight",
    "JXArea",
    "JXInertia",
    "JXWidth",
    "JXMass",
    "SystemCount",
    "SystemNames",
    "SysDistFlange",
    "SysDistFlange2",
    "SysDistConnector",
    "SysAreaKingPile",
    "SysAreaScaled1",
    "SysAreaScaled2",
    "SysAreaFixed",
    "SysInertia",
    "SysWidth",
    "SysNominalWidth",
};

// Thrown inside the reader only, caught in ReadCatalogue: it keeps the block-by-block code
// straight without a check after every read.
struct ReadFailure {
    // Carries the block number that failed, so Describe can name the block.
    CatalogueError error;
};

[[noreturn]] void Fail(int block, std::string reason) {
    throw ReadFailure{CatalogueError{block, std::move(reason)}};
}

// A forward-only cursor over the file bytes; every block is taken in turn and nothing is read
// twice or skipped.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    // Takes exactly `count` elements of `elementSize` bytes for `block`, after checking the
    // count the way the format demands.
    // Counts that drive a 16-bit loop counter name themselves in `limitedCount`.
    std::span<const std::uint8_t> TakeBlock(int block, long long count, std::size_t elementSize,
                                            const char* limitedCount = nullptr) {
        // A count of zero also fails, so every counted block in a valid file holds at least one
        // record.
        if (count <= 0) {
            Fail(block, "count " + std::to_string(count) + " is not positive");
        }
        // The product is formed in 64 bits: a count near the 32-bit limit times a record size
        // cannot wrap before the check.
        const long long size = count * static_cast<long long>(elementSize);
        if (size > std::numeric_limits<std::int32_t>::max()) {
            Fail(block, "block size " + std::to_string(size) + " bytes overflows 32 bits");
        }
        if (limitedCount != nullptr && count > kLoopLimit) {
            Fail(block, std::string(limitedCount) + " " + std::to_string(count) +
                            " is above the limit of " + std::to_string(kLoopLimit));
        }
        // After the checks size is positive and at most 2^31 - 1, so the cast to size_t keeps the
        // value.
        return Take(block, static_cast<std::size_t>(size));
    }

    std::span<const std::uint8_t> Take(int block, std::size_t size) {
        // m_pos never passes m_bytes.size() because Take only advances after this check, so the
        // subtraction cannot wrap.
        const std::size_t left = m_bytes.size() - m_pos;
        if (size > left) {
            Fail(block, "file ends after " + std::to_string(left) + " of " + std::to_string(size) +
                            " bytes");
        }
        auto out = m_bytes.subspan(m_pos, size);
        m_pos += size;
        return out;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
};

// memcpy reads from any byte position, so an unaligned offset inside the header or a block is
// fine; the byte order is the host's, which the static_assert pins to little-endian.
template <typename T> T LoadLE(const std::uint8_t* p) {
    static_assert(std::is_trivially_copyable_v<T>);
    T value;
    std::memcpy(&value, p, sizeof(T));
    return value;
}

template <typename T> std::vector<T> ToValues(std::span<const std::uint8_t> raw) {
    // TakeBlock always hands over count x sizeof(T) bytes, so the division is exact and every byte
    // lands in a value.
    std::vector<T> values(raw.size() / sizeof(T));
    std::memcpy(values.data(), raw.data(), values.size() * sizeof(T));
    return values;
}

template <std::size_t N>
std::vector<FixedString<N>> ToNames(std::span<const std::uint8_t> raw, int block,
                                    std::size_t scrambledRecords) {
    // One record is a length byte followed by N character bytes; the length is read from raw[i *
    // kRecord] and the characters from the next byte on.
    constexpr std::size_t kRecord = FixedString<N>::kRecordSize;
    std::vector<FixedString<N>> names(raw.size() / kRecord);
    const auto start = ScrambleStart(block);
    // The offset carries over from record to record and advances only for scrambled records, so
    // record i is descrambled with the i-th step of the block's sequence.
    int offset = start.value_or(0);
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::array<std::uint8_t, N> chars;
        std::memcpy(chars.data(), raw.data() + i * kRecord + 1, N);
        if (start && i < scrambledRecords) {
            DescrambleName(chars.data(), N, offset);
        }
        // A length byte above N is clamped to N so the name never claims characters beyond its
        // storage.
        names[i].length = static_cast<std::uint8_t>(std::min<std::size_t>(raw[i * kRecord], N));
        std::memcpy(names[i].chars.data(), chars.data(), N);
    }
    return names;
}

// Four bytes with no count check, unlike TakeBlock; a negative or huge value is caught only when a
// later block uses it as its count.
std::int32_t ReadInt32Block(Reader& in, int block) {
    return LoadLE<std::int32_t>(in.Take(block, sizeof(std::int32_t)).data());
}

Catalogue Parse(std::span<const std::uint8_t> bytes) {
    Reader in(bytes);
    Catalogue c;

    // The header has no counts to check first; a file shorter than 26 bytes fails here as block 0.
    const auto header = in.Take(0, kHeaderBytes);
    auto word = [&](int offset) { return LoadLE<std::int16_t>(header.data() + offset); };
    auto shortCount = [&](int offset, const char* name) {
        const std::int16_t v = word(offset);
        // The word must fit the int8 field it is stored in; 200, for example, fails rather than
        // wrapping to -56.
        if (v < -128 || v > 127) {
            Fail(0, std::string(name) + " " + std::to_string(v) + " is outside -128..127");
        }
        return static_cast<std::int8_t>(v);
    };
    c.SectionCount = word(0);
    c.HeaderValue1 = word(2);
    c.HeaderValue2 = word(4);
    c.HeaderValue3 = word(6);
    // The grade counts sit at offsets 8, 12 and 16; the words at 10, 14 and 18 are skipped here
    // and written as 0 by WriteCatalogue.
    c.GradeCountQV = shortCount(8, "GradeCountQV");
    c.GradeCountWTYP = shortCount(12, "GradeCountWTYP");
    c.GradeCountJX = shortCount(16, "GradeCountJX");
    c.KingPileCount = shortCount(20, "KingPileCount");
    c.ConnectorCount = shortCount(22, "ConnectorCount");
    c.JXCount = shortCount(24, "JXCount");

    // SectionCount is a signed 16-bit value, so a negative count in the header fails here as "not
    // positive".
    c.SectionNames = ToNames<30>(in.TakeBlock(1, c.SectionCount, 31), 1, c.SectionCount);
    for (int i = 0; i < 5; ++i) {
        c.SectionValues[i] = ToValues<double>(in.TakeBlock(2 + i, c.SectionCount, 8));
    }

    auto grades = [&](int first, std::int8_t count, std::vector<String11>& names,
                      GradeYieldTable& fy) {
        // Each grade list is three blocks in a row: names at first, then the MPa and ksi yield
        // values at first + 1 and first + 2.
        names = ToNames<11>(in.TakeBlock(first, count, 12), first, count);
        fy[0] = ToValues<double>(in.TakeBlock(first + 1, count, 8));
        fy[1] = ToValues<double>(in.TakeBlock(first + 2, count, 8));
    };
    grades(7, c.GradeCountQV, c.GradeNamesQV, c.GradeFyQV);
    grades(10, c.GradeCountWTYP, c.GradeNamesWTYP, c.GradeFyWTYP);
    grades(13, c.GradeCountJX, c.GradeNamesJX, c.GradeFyJX);

    c.KingPileGroupCount = ReadInt32Block(in, 16);
    c.FilterSectionCount = ReadInt32Block(in, 17);
    c.FormCount = ReadInt32Block(in, 18);

    // Form names are stored plain: block 19 has no scramble start, and no record is counted as
    // scrambled either.
    c.FormNames = ToNames<5>(in.TakeBlock(19, c.FormCount, 6, "FormCount"), 19, 0);
    c.JXFormCount = ReadInt32Block(in, 20);

    {
        // Summed as long long, so two large 32-bit counts cannot overflow before TakeBlock checks
        // the total.
        const long long filterCount =
            static_cast<long long>(c.KingPileGroupCount) + c.FilterSectionCount;
        // The loop below writes each king-pile name to index KingPileGroupCount + i; with
        // KingPileCount at most FilterSectionCount, that index stays below the filterCount records
        // read here.
        if (c.KingPileCount > c.FilterSectionCount) {
            Fail(21, "KingPileCount " + std::to_string(c.KingPileCount) +
                         " is larger than FilterSectionCount " +
                         std::to_string(c.FilterSectionCount));
        }
        const auto raw =
            in.TakeBlock(21, filterCount, 11, "KingPileGroupCount + FilterSectionCount");
        // Only the first KingPileCount records are scrambled; from KingPileGroupCount on they
        // are replaced by the trimmed section names below anyway.
        const auto scrambled = static_cast<std::size_t>(std::max<int>(c.KingPileCount, 0));
        c.KingPileFilterNames = ToNames<10>(raw, 21, scrambled);
    }
    // The three group tables share KingPileGroupCount as their length, so the index g of a group
    // reads the same group in each.
    c.GroupSectionCounts = ToValues<std::int16_t>(in.TakeBlock(22, c.KingPileGroupCount, 2));
    c.GroupAuxCounts = ToValues<std::int16_t>(in.TakeBlock(23, c.KingPileGroupCount, 2));
    c.GroupFormCounts = ToValues<std::int16_t>(in.TakeBlock(24, c.KingPileGroupCount, 2));

    c.KingPileNames = ToNames<10>(in.TakeBlock(25, c.KingPileCount, 11), 25, c.KingPileCount);
    for (std::size_t i = 0; i < c.KingPileNames.size(); ++i) {
        auto& name = c.KingPileNames[i];
        // Trimming happens after descrambling, because the scrambled bytes depend on the position
        // of each character.
        name = String10::FromBytes(TrimBlanks(name.view()));
        // The filter list ends with the king-pile names in the same trimmed form as KingPileNames,
        // one per section after the groups.
        c.KingPileFilterNames[static_cast<std::size_t>(c.KingPileGroupCount) + i] = name;
    }
    // The three connector columns are parallel to KingPileNames: entry i belongs to king pile i.
    c.KingPileConnector1 = ToValues<std::int8_t>(in.TakeBlock(26, c.KingPileCount, 1));
    c.KingPileConnector2 = ToValues<std::int8_t>(in.TakeBlock(27, c.KingPileCount, 1));
    c.KingPileConnector3 = ToValues<std::int8_t>(in.TakeBlock(28, c.KingPileCount, 1));

    c.ConnectorNames = ToNames<10>(in.TakeBlock(29, c.ConnectorCount, 11), 29, c.ConnectorCount);
    c.ConnectorMass = ToValues<double>(in.TakeBlock(30, c.ConnectorCount, 8));

    // The six JX columns share JXCount, so index j describes one intermediary sheet pile across
    // all of them.
    c.JXNames = ToNames<16>(in.TakeBlock(31, c.JXCount, 17), 31, c.JXCount);
    c.JXHeight = ToValues<double>(in.TakeBlock(32, c.JXCount, 8));
    c.JXArea = ToValues<double>(in.TakeBlock(33, c.JXCount, 8));
    c.JXInertia = ToValues<double>(in.TakeBlock(34, c.JXCount, 8));
    c.JXWidth = ToValues<double>(in.TakeBlock(35, c.JXCount, 8));
    c.JXMass = ToValues<double>(in.TakeBlock(36, c.JXCount, 8));

    c.SystemCount = ReadInt32Block(in, 37);
    // Every system name record is descrambled, counting on SystemCount being positive, which
    // TakeBlock has just checked.
    c.SystemNames = ToNames<16>(in.TakeBlock(38, c.SystemCount, 17, "SystemCount"), 38,
                                static_cast<std::size_t>(c.SystemCount));
    std::vector<double>* systemTables[] = {
        &c.SysDistFlange,  &c.SysDistFlange2,  &c.SysDistConnector, &c.SysAreaKingPile,
        &c.SysAreaScaled1, &c.SysAreaScaled2,  &c.SysAreaFixed,     &c.SysInertia,
        &c.SysWidth,       &c.SysNominalWidth,
    };
    // Blocks 39 to 48 follow in the order of systemTables, which matches the order of their
    // kBlockNames entries.
    for (int i = 0; i < 10; ++i) {
        *systemTables[i] = ToValues<double>(in.TakeBlock(39 + i, c.SystemCount, 8));
    }

    // The catalogue is also checked against what the combination tables need, so a file that reads
    // cleanly but cannot be derived is still rejected here with that error.
    if (auto error = CheckDerivable(c)) {
        throw ReadFailure{*error};
    }
    // Bytes after the last system block are not inspected; a longer file with a valid front parses
    // the same.
    return c;
}

} // namespace

// Errors about the file as a whole carry no block prefix; the header is named by word, the others
// by number and name, for example "block 19 (FormNames): ...".
std::string CatalogueError::Describe() const {
    if (block == kWholeFile) {
        return reason;
    }
    if (block == 0) {
        return "header: " + reason;
    }
    return "block " + std::to_string(block) + " (" + CatalogueBlockName(block) + "): " + reason;
}

const char* CatalogueBlockName(int block) {
    // Any number outside 0..48, kWholeFile included, is named "unknown" instead of indexing past
    // the table.
    if (block < 0 || block >= static_cast<int>(kBlockNames.size())) {
        return "unknown";
    }
    return kBlockNames[static_cast<std::size_t>(block)];
}

// Returns the offset each name block's scramble sequence starts from; blocks without a value hold
// plain names.
std::optional<int> ScrambleStart(int block) {
    switch (block) {
    case 1:
        return 5;
    case 7:
        return -3;
    case 10:
        return 8;
    case 13:
        return -11;
    case 21:
        return 2;
    case 25:
        return -7;
    case 29:
        return 12;
    case 31:
        return 0;
    case 38:
        return -13;
    default:
        return std::nullopt;
    }
}

namespace {
// The offset moves up by 2 while it lies in -13..13 and otherwise restarts at -13: from 5 it goes
// 7, 9, 11, 13, 15, then -13, -11 and on.
void AdvanceOffset(int& offset) { offset = (offset >= -13 && offset <= 13) ? offset + 2 : -13; }
} // namespace

// Byte c of a record is lowered by c plus the offset, modulo 256 through the uint8 cast; with an
// offset of 7, byte 2 drops by 9. All N bytes are changed, those past the name's length too.
void DescrambleName(std::uint8_t* chars, std::size_t capacity, int& offset) {
    AdvanceOffset(offset);
    for (std::size_t c = 0; c < capacity; ++c) {
        chars[c] = static_cast<std::uint8_t>(chars[c] - static_cast<int>(c) - offset);
    }
}

// Inverse of DescrambleName: it advances the offset the same way, so the same start gives the same
// sequence and each byte gets back what was taken off.
void ScrambleName(std::uint8_t* chars, std::size_t capacity, int& offset) {
    AdvanceOffset(offset);
    for (std::size_t c = 0; c < capacity; ++c) {
        chars[c] = static_cast<std::uint8_t>(chars[c] + static_cast<int>(c) + offset);
    }
}

CatalogueReadResult ReadCatalogue(std::span<const std::uint8_t> bytes) {
    CatalogueReadResult result;
    try {
        // Only ReadFailure is caught; any other exception, such as a failed allocation, still
        // leaves this function.
        result.catalogue = Parse(bytes);
    } catch (const ReadFailure& failure) {
        result.error = failure.error;
    }
    return result;
}

CatalogueReadResult ReadCatalogueFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        CatalogueReadResult result;
        result.error = CatalogueError{CatalogueError::kWholeFile, "cannot open the file"};
        return result;
    }
    std::vector<std::uint8_t> bytes;
    std::array<char, 65536> chunk;
    // The file is read in 64 KiB chunks and never beyond kMaxCatalogueBytes; anything past that
    // limit is not read, and Parse sees only the first kMaxCatalogueBytes.
    while (bytes.size() < kMaxCatalogueBytes && file) {
        const std::size_t want = std::min(chunk.size(), kMaxCatalogueBytes - bytes.size());
        file.read(chunk.data(), static_cast<std::streamsize>(want));
        const auto got = static_cast<std::size_t>(file.gcount());
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
        // A short read means end of file; it sets failbit, which also ends the loop condition.
        if (got < want) {
            break;
        }
    }
    // Only badbit counts as a read error; the eofbit and failbit left by reaching the end are
    // expected.
    if (file.bad()) {
        CatalogueReadResult result;
        result.error = CatalogueError{CatalogueError::kWholeFile, "cannot read the file"};
        return result;
    }
    return ReadCatalogue(bytes);
}

namespace {

class Writer {
public:
    // Appends the value's bytes in host order, which the static_assert above makes little-endian.
    template <typename T> void Put(T value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
        m_bytes.insert(m_bytes.end(), p, p + sizeof(T));
    }
    template <typename T> void PutAll(const std::vector<T>& values) {
        for (const T& v : values) {
            Put(v);
        }
    }
    // Mirrors ToNames: the length byte first, then N characters, with the first scrambledRecords
    // records scrambled along the block's offset sequence.
    template <std::size_t N>
    void PutNames(const std::vector<FixedString<N>>& names, int block,
                  std::size_t scrambledRecords) {
        const auto start = ScrambleStart(block);
        int offset = start.value_or(0);
        for (std::size_t i = 0; i < names.size(); ++i) {
            std::array<std::uint8_t, N> chars;
            std::memcpy(chars.data(), names[i].chars.data(), N);
            if (start && i < scrambledRecords) {
                ScrambleName(chars.data(), N, offset);
            }
            m_bytes.push_back(names[i].length);
            m_bytes.insert(m_bytes.end(), chars.begin(), chars.end());
        }
    }
    std::vector<std::uint8_t> Release() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
};

// A negative count scrambles no records instead of becoming a huge size_t.
std::size_t NonNegative(long long v) { return v > 0 ? static_cast<std::size_t>(v) : 0; }

} // namespace

// Counts are written as stored and every vector is written in full, so a catalogue whose counts
// and vector sizes disagree writes a file that will not read back the same.
std::vector<std::uint8_t> WriteCatalogue(const Catalogue& c) {
    Writer out;
    out.Put<std::int16_t>(c.SectionCount);
    out.Put<std::int16_t>(c.HeaderValue1);
    out.Put<std::int16_t>(c.HeaderValue2);
    out.Put<std::int16_t>(c.HeaderValue3);
    // The int8 grade counts are widened to 16 bits; each is followed by a zero word to fill the
    // header gaps Parse skips.
    out.Put<std::int16_t>(c.GradeCountQV);
    out.Put<std::int16_t>(0);
    out.Put<std::int16_t>(c.GradeCountWTYP);
    out.Put<std::int16_t>(0);
    out.Put<std::int16_t>(c.GradeCountJX);
    out.Put<std::int16_t>(0);
    out.Put<std::int16_t>(c.KingPileCount);
    out.Put<std::int16_t>(c.ConnectorCount);
    out.Put<std::int16_t>(c.JXCount);

    out.PutNames(c.SectionNames, 1, c.SectionNames.size());
    for (const auto& column : c.SectionValues) {
        out.PutAll(column);
    }
    auto grades = [&](int first, const std::vector<String11>& names, const GradeYieldTable& fy) {
        out.PutNames(names, first, names.size());
        out.PutAll(fy[0]);
        out.PutAll(fy[1]);
    };
    grades(7, c.GradeNamesQV, c.GradeFyQV);
    grades(10, c.GradeNamesWTYP, c.GradeFyWTYP);
    grades(13, c.GradeNamesJX, c.GradeFyJX);

    out.Put<std::int32_t>(c.KingPileGroupCount);
    out.Put<std::int32_t>(c.FilterSectionCount);
    out.Put<std::int32_t>(c.FormCount);
    // Block 19 is written plain, as Parse reads it.
    out.PutNames(c.FormNames, 19, 0);
    out.Put<std::int32_t>(c.JXFormCount);
    out.PutNames(c.KingPileFilterNames, 21, NonNegative(c.KingPileCount));
    out.PutAll(c.GroupSectionCounts);
    out.PutAll(c.GroupAuxCounts);
    out.PutAll(c.GroupFormCounts);
    out.PutNames(c.KingPileNames, 25, c.KingPileNames.size());
    out.PutAll(c.KingPileConnector1);
    out.PutAll(c.KingPileConnector2);
    out.PutAll(c.KingPileConnector3);
    out.PutNames(c.ConnectorNames, 29, c.ConnectorNames.size());
    out.PutAll(c.ConnectorMass);
    out.PutNames(c.JXNames, 31, c.JXNames.size());
    out.PutAll(c.JXHeight);
    out.PutAll(c.JXArea);
    out.PutAll(c.JXInertia);
    out.PutAll(c.JXWidth);
    out.PutAll(c.JXMass);
    out.Put<std::int32_t>(c.SystemCount);
    out.PutNames(c.SystemNames, 38, c.SystemNames.size());
    for (const auto* column : {&c.SysDistFlange, &c.SysDistFlange2, &c.SysDistConnector,
                               &c.SysAreaKingPile, &c.SysAreaScaled1, &c.SysAreaScaled2,
                               &c.SysAreaFixed, &c.SysInertia, &c.SysWidth, &c.SysNominalWidth}) {
        out.PutAll(*column);
    }
    return out.Release();
}

} // namespace qvjx
