/*
 * Turns a JSON catalogue source into a Catalogue, refusing any source the binary file could not
 * hold, with a message that names the key and index at fault. ParseCatalogueSource parses the
 * text, watching for duplicate top-level keys, and hands the parsed value to CatalogueFromSource,
 * which runs Build and turns a thrown SourceFault into the result's error. Build first refuses
 * unknown keys and written counts, then reads the tables in file order through SourceReader. Each
 * table's length is either bounded by the type of its count field or must equal the length of an
 * earlier table, and every count is derived from a table length rather than read.
 */
#include "catalogue/CatalogueSource.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <utility>

#include "catalogue/FixedString.h"
#include "text/Cp1252.h"
#include "text/Trim.h"

namespace qvjx {

namespace {

using nlohmann::json;

// Every key a source may hold, in the order the tables have in the file.
constexpr std::array<std::string_view, 55> kSourceKeys = {
    "HeaderValue1",
    "HeaderValue2",
    "HeaderValue3",
    "SectionNames",
    "SectionValues1",
    "SectionValues2",
    "SectionValues3",
    "SectionValues4",
    "SectionValues5",
    "GradeNamesQV",
    "GradeFyQV",
    "GradeNamesWTYP",
    "GradeFyWTYP",
    "GradeNamesJX",
    "GradeFyJX",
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
    // Counts the file stores but the source derives; named here only to refuse them with a
    // reason instead of "unknown key".
    "SectionCount",
    "GradeCountQV",
    "GradeCountWTYP",
    "GradeCountJX",
    "KingPileCount",
    "ConnectorCount",
    "JXCount",
    "KingPileGroupCount",
    "FilterSectionCount",
    "FormCount",
    "SystemCount",
};
// CheckKeys treats the last this-many entries of kSourceKeys as the derived counts, so a new table
// key must go before them and this number must equal the entries after the comment, here
// SectionCount through SystemCount.
constexpr std::size_t kDerivedCountKeys = 11;

// Thrown inside this file only and caught in CatalogueFromSource: the reading code stays
// one straight line per table instead of a check after every call.
struct SourceFault {
    // Already carries its location, such as "\"JXArea\"[2]: expected a number", and becomes the
    // result's error unchanged.
    std::string message;
};

// Being noreturn lets a check end in Fault with no return after it, as in NameValue and Table.
[[noreturn]] void Fault(std::string message) { throw SourceFault{std::move(message)}; }

std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

// Entries(1) gives "1 entry" and Entries(3) gives "3 entries".
std::string Entries(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " entry" : " entries");
}

// At("\"JXArea\"", 2) gives "\"JXArea\"[2]", the location prefix of every element fault.
std::string At(const std::string& where, std::size_t index) {
    return where + "[" + std::to_string(index) + "]";
}

// The first character of a UTF-8 text that the code page lacks. The JSON parser has already
// refused malformed UTF-8, so a lead byte tells the length of each character.
std::string FirstUnrepresentable(std::string_view utf8) {
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[pos]);
        // Below 0x80 is one byte; since well-formed text never starts a character with a
        // continuation byte, below 0xE0 means a two-byte lead, below 0xF0 three, and anything else
        // four.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::string_view character = utf8.substr(pos, length);
        if (!IsCp1252Representable(character)) {
            return std::string(character);
        }
        pos += length;
    }
    // Reached only if every character passes on its own.
    return {};
}

// Checks type, then code page, then length, so each message states one reason; the limit counts
// Windows-1252 bytes, so "é", two bytes in UTF-8, uses one of the N.
template <std::size_t N> FixedString<N> NameValue(const json& value, const std::string& where) {
    if (!value.is_string()) {
        Fault(where + ": expected a string");
    }
    const auto& text = value.get_ref<const std::string&>();
    if (!IsCp1252Representable(text)) {
        Fault(where + ": \"" + text + "\" has \"" + FirstUnrepresentable(text) +
              "\", which Windows-1252 lacks");
    }
    const std::string bytes = Utf8ToCp1252(text);
    if (bytes.size() > N) {
        Fault(where + ": \"" + text + "\" is " + std::to_string(bytes.size()) +
              " bytes, more than " + std::to_string(N));
    }
    return FixedString<N>::FromBytes(bytes);
}

double NumberValue(const json& value, const std::string& where) {
    if (!value.is_number()) {
        Fault(where + ": expected a number");
    }
    const double number = value.get<double>();
    // Refuses NaN and infinity, which a json value can hold, so no table carries a non-finite
    // number into the catalogue.
    if (!std::isfinite(number)) {
        Fault(where + ": expected a finite number");
    }
    return number;
}

template <typename T> T IntegerValue(const json& value, const std::string& where) {
    if (!value.is_number_integer()) {
        Fault(where + ": expected an integer");
    }
    // T's limits are widened to long long, so T must fit in it; for std::int8_t the range is
    // -128..127, and 200 gives "200 is outside -128..127".
    constexpr auto kMin = static_cast<long long>(std::numeric_limits<T>::min());
    constexpr auto kMax = static_cast<long long>(std::numeric_limits<T>::max());
    // An unsigned json value is compared as uint64_t, so one above the int64_t maximum cannot wrap
    // into range.
    const bool inRange =
        value.is_number_unsigned()
            ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
            : value.get<std::int64_t>() >= kMin && value.get<std::int64_t>() <= kMax;
    if (!inRange) {
        Fault(where + ": " + value.dump() + " is outside " + std::to_string(kMin) + ".." +
              std::to_string(kMax));
    }
    // Reading as int64_t is exact here because the value has passed the range check.
    return static_cast<T>(value.get<std::int64_t>());
}

// Holds a reference to the source, so it must not outlive it; Build keeps both on its own stack.
class SourceReader {
public:
    explicit SourceReader(const json& source) : m_source(source) {}

    // The returned array refers into the source; a missing key and a non-array both fault under
    // the key's name.
    const json& Table(std::string_view key) const {
        const auto it = m_source.find(key);
        if (it == m_source.end()) {
            Fault(Quoted(key) + ": missing");
        }
        if (!it->is_array()) {
            Fault(Quoted(key) + ": expected an array");
        }
        return *it;
    }

    // A name table whose length is a count field of the file: that field's type bounds it,
    // and the file has no way to hold an empty table.
    template <std::size_t N>
    std::vector<FixedString<N>> CountedNames(std::string_view key, long long maxCount) const {
        const json& table = Table(key);
        // The count is checked before any name is read, so an oversized table is refused at once
        // instead of after converting every name.
        CheckCount(key, table.size(), maxCount);
        return Names<N>(key, table);
    }

    // Checks no length; KingPileFilterNames calls it directly after its own checks.
    template <std::size_t N>
    std::vector<FixedString<N>> Names(std::string_view key, const json& table) const {
        std::vector<FixedString<N>> names;
        names.reserve(table.size());
        for (std::size_t i = 0; i < table.size(); ++i) {
            names.push_back(NameValue<N>(table[i], At(Quoted(key), i)));
        }
        return names;
    }

    // Example: 3 "JXArea" entries against 4 "JXNames" gives "\"JXArea\": has 3 entries,
    // \"JXNames\" has 4".
    std::vector<double> Numbers(std::string_view key, std::string_view lengthKey,
                                std::size_t length) const {
        const json& table = Table(key);
        CheckParallel(Quoted(key), table.size(), lengthKey, length);
        return NumberRow(Quoted(key), table);
    }

    // Static and given a location, so Yields can run it on a nested row named like
    // "\"GradeFyQV\"[1]".
    static std::vector<double> NumberRow(const std::string& where, const json& row) {
        std::vector<double> numbers;
        numbers.reserve(row.size());
        for (std::size_t i = 0; i < row.size(); ++i) {
            numbers.push_back(NumberValue(row[i], At(where, i)));
        }
        return numbers;
    }

    template <typename T>
    std::vector<T> Integers(std::string_view key, std::string_view lengthKey,
                            std::size_t length) const {
        const json& table = Table(key);
        CheckParallel(Quoted(key), table.size(), lengthKey, length);
        std::vector<T> integers;
        integers.reserve(table.size());
        for (std::size_t i = 0; i < table.size(); ++i) {
            integers.push_back(IntegerValue<T>(table[i], At(Quoted(key), i)));
        }
        return integers;
    }

    GradeYieldTable Yields(std::string_view key, std::string_view namesKey,
                           std::size_t gradeCount) const {
        const json& table = Table(key);
        // Row 0 holds the values in MPa and row 1 in ksi, as the message states; each row must be
        // as long as the names table.
        if (table.size() != 2 || !table[0].is_array() || !table[1].is_array()) {
            Fault(Quoted(key) + ": expected two rows, [[MPa, ...], [ksi, ...]]");
        }
        GradeYieldTable yields;
        for (std::size_t unit = 0; unit < 2; ++unit) {
            const std::string where = At(Quoted(key), unit);
            CheckParallel(where, table[unit].size(), namesKey, gradeCount);
            yields[unit] = NumberRow(where, table[unit]);
        }
        return yields;
    }

    // For scalars; a missing key faults.
    template <typename T> T Integer(std::string_view key) const {
        const auto it = m_source.find(key);
        if (it == m_source.end()) {
            Fault(Quoted(key) + ": missing");
        }
        return IntegerValue<T>(*it, Quoted(key));
    }

    template <typename T> T OptionalInteger(std::string_view key, T fallback) const {
        // The fallback applies only when the key is absent; a present value of the wrong type or
        // range still faults.
        return m_source.contains(key) ? Integer<T>(key) : fallback;
    }

    // maxCount is positive at every call, so the unsigned cast keeps its value; 128 grade names
    // against 127 gives "has 128 entries, more than 127".
    static void CheckCount(std::string_view key, std::size_t count, long long maxCount) {
        if (count == 0) {
            Fault(Quoted(key) + ": is empty; the file needs at least one entry");
        }
        if (count > static_cast<unsigned long long>(maxCount)) {
            Fault(Quoted(key) + ": has " + Entries(count) + ", more than " +
                  std::to_string(maxCount));
        }
    }

    static void CheckParallel(const std::string& where, std::size_t size,
                              std::string_view lengthKey, std::size_t length) {
        if (size != length) {
            Fault(where + ": has " + Entries(size) + ", " + Quoted(lengthKey) + " has " +
                  std::to_string(length));
        }
    }

private:
    const json& m_source;
};

// 127, 32767 and 2147483647, the maximums of the count field types; Build casts each count to the
// matching type, so no cast can truncate.
constexpr long long kShortIntMax = std::numeric_limits<std::int8_t>::max();
constexpr long long kSmallIntMax = std::numeric_limits<std::int16_t>::max();
constexpr long long kLongIntMax = std::numeric_limits<std::int32_t>::max();

// Faults on the first key met that is unknown or a derived count, so only one such key is
// reported.
void CheckKeys(const json& source) {
    for (const auto& item : source.items()) {
        const auto known = std::find(kSourceKeys.begin(), kSourceKeys.end(), item.key());
        if (known == kSourceKeys.end()) {
            Fault(Quoted(item.key()) + ": unknown key");
        }
        // Relies on the derived counts being the last kDerivedCountKeys entries.
        if (known >= kSourceKeys.end() - kDerivedCountKeys) {
            Fault(Quoted(item.key()) +
                  ": counts are not written in the source; they follow from the table lengths");
        }
    }
}

Catalogue Build(const json& source) {
    if (!source.is_object()) {
        Fault("expected a JSON object holding the catalogue tables");
    }
    CheckKeys(source);
    const SourceReader in(source);
    Catalogue c;

    // The header values are the only optional keys and default to 0.
    c.HeaderValue1 = in.OptionalInteger<std::int16_t>("HeaderValue1", 0);
    c.HeaderValue2 = in.OptionalInteger<std::int16_t>("HeaderValue2", 0);
    c.HeaderValue3 = in.OptionalInteger<std::int16_t>("HeaderValue3", 0);

    c.SectionNames = in.CountedNames<30>("SectionNames", kSmallIntMax);
    c.SectionCount = static_cast<std::int16_t>(c.SectionNames.size());
    // The key name comes from the position: index 0 reads "SectionValues1"; each row must be as
    // long as "SectionNames".
    for (std::size_t i = 0; i < c.SectionValues.size(); ++i) {
        c.SectionValues[i] = in.Numbers("SectionValues" + std::to_string(i + 1), "SectionNames",
                                        c.SectionNames.size());
    }

    // Names are capped at 127 because the count is stored as std::int8_t; the yields must match
    // the names in length.
    auto grades = [&](std::string_view kind, std::vector<String11>& names,
                      GradeYieldTable& yields) {
        const std::string namesKey = "GradeNames" + std::string(kind);
        names = in.CountedNames<11>(namesKey, kShortIntMax);
        yields = in.Yields("GradeFy" + std::string(kind), namesKey, names.size());
        return static_cast<std::int8_t>(names.size());
    };
    c.GradeCountQV = grades("QV", c.GradeNamesQV, c.GradeFyQV);
    c.GradeCountWTYP = grades("WTYP", c.GradeNamesWTYP, c.GradeFyWTYP);
    c.GradeCountJX = grades("JX", c.GradeNamesJX, c.GradeFyJX);

    c.FormNames = in.CountedNames<5>("FormNames", kLongIntMax);
    c.FormCount = static_cast<std::int32_t>(c.FormNames.size());
    // Read as written: it is not among the derived counts.
    c.JXFormCount = in.Integer<std::int32_t>("JXFormCount");

    const json& groupSections = in.Table("GroupSectionCounts");
    SourceReader::CheckCount("GroupSectionCounts", groupSections.size(), kLongIntMax);
    const std::size_t groups = groupSections.size();
    c.KingPileGroupCount = static_cast<std::int32_t>(groups);
    // Passing its own key as the length key makes the length check pass by construction and reuses
    // Integers for the element checks.
    c.GroupSectionCounts =
        in.Integers<std::int16_t>("GroupSectionCounts", "GroupSectionCounts", groups);
    c.GroupAuxCounts = in.Integers<std::int16_t>("GroupAuxCounts", "GroupSectionCounts", groups);
    c.GroupFormCounts = in.Integers<std::int16_t>("GroupFormCounts", "GroupSectionCounts", groups);

    // Read before the filter names, whose check needs the king-pile count.
    c.KingPileNames = in.CountedNames<10>("KingPileNames", kShortIntMax);
    const std::size_t kingPiles = c.KingPileNames.size();
    c.KingPileCount = static_cast<std::int8_t>(kingPiles);

    {
        const json& table = in.Table("KingPileFilterNames");
        // The table holds the group names first, then the king-pile names, then any further names;
        // with 4 groups and 3 king piles it needs at least 7 entries.
        if (table.size() < groups + kingPiles) {
            Fault("\"KingPileFilterNames\": has " + Entries(table.size()) + ", fewer than the " +
                  std::to_string(groups) + " group names plus the " + std::to_string(kingPiles) +
                  " king-pile names");
        }
        SourceReader::CheckCount("KingPileFilterNames", table.size(), kLongIntMax);
        c.KingPileFilterNames = in.Names<10>("KingPileFilterNames", table);
        // Counts the names after the group names: 9 entries with 4 groups give 5.
        c.FilterSectionCount = static_cast<std::int32_t>(table.size() - groups);
        // The program shows the king-pile names in these places whatever the file holds, so
        // a different text here would be a mistake nobody ever sees.
        for (std::size_t i = 0; i < kingPiles; ++i) {
            // Compared without surrounding blanks, so padding alone does not fault; the message
            // converts both back to UTF-8.
            const std::string_view filter = TrimBlanks(c.KingPileFilterNames[groups + i].view());
            const std::string_view kingPile = TrimBlanks(c.KingPileNames[i].view());
            if (filter != kingPile) {
                Fault(At("\"KingPileFilterNames\"", groups + i) + ": \"" + Cp1252ToUtf8(filter) +
                      "\" differs from " + At("\"KingPileNames\"", i) + " \"" +
                      Cp1252ToUtf8(kingPile) + "\"");
            }
        }
    }

    auto connectors = [&](std::string_view key) {
        // Each of the three connector tables is parallel to "KingPileNames" and holds std::int8_t
        // values.
        return in.Integers<std::int8_t>(key, "KingPileNames", kingPiles);
    };
    c.KingPileConnector1 = connectors("KingPileConnector1");
    c.KingPileConnector2 = connectors("KingPileConnector2");
    c.KingPileConnector3 = connectors("KingPileConnector3");

    c.ConnectorNames = in.CountedNames<10>("ConnectorNames", kShortIntMax);
    c.ConnectorCount = static_cast<std::int8_t>(c.ConnectorNames.size());
    c.ConnectorMass = in.Numbers("ConnectorMass", "ConnectorNames", c.ConnectorNames.size());

    c.JXNames = in.CountedNames<16>("JXNames", kShortIntMax);
    const std::size_t jx = c.JXNames.size();
    c.JXCount = static_cast<std::int8_t>(jx);
    c.JXHeight = in.Numbers("JXHeight", "JXNames", jx);
    c.JXArea = in.Numbers("JXArea", "JXNames", jx);
    c.JXInertia = in.Numbers("JXInertia", "JXNames", jx);
    c.JXWidth = in.Numbers("JXWidth", "JXNames", jx);
    c.JXMass = in.Numbers("JXMass", "JXNames", jx);

    // Systems and their ten parallel tables are read last, matching their place in the file.
    c.SystemNames = in.CountedNames<16>("SystemNames", kLongIntMax);
    const std::size_t systems = c.SystemNames.size();
    c.SystemCount = static_cast<std::int32_t>(systems);
    c.SysDistFlange = in.Numbers("SysDistFlange", "SystemNames", systems);
    c.SysDistFlange2 = in.Numbers("SysDistFlange2", "SystemNames", systems);
    c.SysDistConnector = in.Numbers("SysDistConnector", "SystemNames", systems);
    c.SysAreaKingPile = in.Numbers("SysAreaKingPile", "SystemNames", systems);
    c.SysAreaScaled1 = in.Numbers("SysAreaScaled1", "SystemNames", systems);
    c.SysAreaScaled2 = in.Numbers("SysAreaScaled2", "SystemNames", systems);
    c.SysAreaFixed = in.Numbers("SysAreaFixed", "SystemNames", systems);
    c.SysInertia = in.Numbers("SysInertia", "SystemNames", systems);
    c.SysWidth = in.Numbers("SysWidth", "SystemNames", systems);
    c.SysNominalWidth = in.Numbers("SysNominalWidth", "SystemNames", systems);
    return c;
}

// nlohmann prefixes its messages with "[json.exception.<kind>.<id>] ", which says nothing
// to the person fixing the source.
std::string WithoutExceptionTag(std::string_view what) {
    // Example: "[json.exception.parse_error.101] parse error ..." becomes "parse error ..."; text
    // without "] " after the tag is kept whole.
    if (what.starts_with("[json.exception.")) {
        if (const auto end = what.find("] "); end != std::string_view::npos) {
            what.remove_prefix(end + 2);
        }
    }
    return std::string(what);
}

} // namespace

// Only SourceFault is caught; on a fault the error is set and no catalogue is assigned, and any
// other exception passes to the caller.
CatalogueSourceResult CatalogueFromSource(const nlohmann::json& source) {
    CatalogueSourceResult result;
    try {
        result.catalogue = Build(source);
    } catch (const SourceFault& fault) {
        result.error = fault.message;
    }
    return result;
}

CatalogueSourceResult ParseCatalogueSource(std::string_view text) {
    // Depth 1 keys are exactly the keys of the top-level object: an object nested anywhere
    // reports its keys deeper down.
    std::set<std::string, std::less<>> seen;
    std::string duplicate;
    // Returns true so every value is kept; a parsed object holds one value per key, so a repeated
    // key is only visible here, and only the first one is recorded.
    const json::parser_callback_t noteKeys = [&](int depth, json::parse_event_t event,
                                                 json& parsed) {
        if (depth == 1 && event == json::parse_event_t::key && duplicate.empty()) {
            const auto& key = parsed.get_ref<const std::string&>();
            if (!seen.insert(key).second) {
                duplicate = key;
            }
        }
        return true;
    };

    CatalogueSourceResult result;
    json source;
    try {
        source = json::parse(text.begin(), text.end(), noteKeys);
    } catch (const json::parse_error& error) {
        // error.byte is where the parser stopped, so the person fixing the source can find the
        // spot.
        result.error =
            "byte " + std::to_string(error.byte) + ": " + WithoutExceptionTag(error.what());
        return result;
    } catch (const json::exception& error) {
        // A number too large for a double is the one such case.
        result.error = WithoutExceptionTag(error.what());
        return result;
    }
    // Checked only after a successful parse, so a syntax error is reported even when a duplicate
    // key comes before it.
    if (!duplicate.empty()) {
        result.error = Quoted(duplicate) + ": appears twice";
        return result;
    }
    // Text and an already parsed value go through the same checks.
    return CatalogueFromSource(source);
}

} // namespace qvjx
