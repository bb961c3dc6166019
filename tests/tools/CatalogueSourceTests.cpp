/*
 * Checks how a JSON catalogue source becomes a Catalogue, both from text through
 * ParseCatalogueSource and from a parsed json value through CatalogueFromSource. Every test starts
 * from MinimalSource, changes one thing and checks the outcome. The checks cover counts taken from
 * table lengths, names turned into Windows-1252 bytes, fixed name and integer widths, and a
 * catalogue that survives WriteCatalogue and ReadCatalogue unchanged. Faults are checked by their
 * full message text, which names the key and, where there is one, the index or byte position.
 */
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "catalogue/CatalogueFile.h"
#include "catalogue/CatalogueSource.h"

namespace qvjx {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// One group of two king piles, one JX form and one stand-alone form, one JX: two systems per
// JX and two stand-alone systems. Every value differs from its neighbours so that a table
// read into the wrong field shows.
json MinimalSource() {
    // Counts as the tests expect them: three filter names minus the one group name give
    // FilterSectionCount 2. Two sections x 1 JX form, plus (2 - 1) stand-alone form x 2 sections,
    // give the four SystemNames.
    return json::parse(R"({
        "SectionNames": ["Sheet pile 1"],
        "SectionValues1": [1.5], "SectionValues2": [2.5], "SectionValues3": [3.5],
        "SectionValues4": [4.5], "SectionValues5": [5.5],
        "GradeNamesQV": ["S 355", "A 690"],
        "GradeFyQV": [[355, 345], [51.5, 50]],
        "GradeNamesWTYP": ["S 390"],
        "GradeFyWTYP": [[390], [56.5]],
        "GradeNamesJX": ["S 430"],
        "GradeFyJX": [[430], [62.3]],
        "FormNames": ["-1", "-C"],
        "JXFormCount": 1,
        "KingPileFilterNames": ["QVN 1", "QVN 1 A", "QVN 1 B"],
        "GroupSectionCounts": [2],
        "GroupAuxCounts": [7],
        "GroupFormCounts": [1],
        "KingPileNames": ["QVN 1 A", "QVN 1 B"],
        "KingPileConnector1": [0, 1],
        "KingPileConnector2": [1, 0],
        "KingPileConnector3": [1, 1],
        "ConnectorNames": ["WT 1", "WT 2"],
        "ConnectorMass": [20.5, 30.25],
        "JXNames": ["JX 1"],
        "JXHeight": [400], "JXArea": [150], "JXInertia": [40000], "JXWidth": [1400],
        "JXMass": [117.75],
        "SystemNames": ["QVN 1 A-1", "QVN 1 B-1", "QVN 1 A-C", "QVN 1 B-C"],
        "SysDistFlange": [300, 301, 302, 303],
        "SysDistFlange2": [280, 281, 282, 283],
        "SysDistConnector": [340, 341, 342, 343],
        "SysAreaKingPile": [200, 210, 220, 230],
        "SysAreaScaled1": [40, 41, 42, 43],
        "SysAreaScaled2": [10, 11, 12, 13],
        "SysAreaFixed": [0, 0, 0, 80],
        "SysInertia": [150000, 160000, 170000, 180000],
        "SysWidth": [700, 710, 720, 730],
        "SysNominalWidth": [690, 700, 710, 720]
    })");
}

// Copies a table of fixed-size names out as std::string via str(), so whole tables compare against
// plain string vectors and failures print readable text.
std::vector<std::string> Names(const auto& table) {
    std::vector<std::string> names;
    for (const auto& name : table) {
        names.push_back(name.str());
    }
    return names;
}

TEST(CatalogueSource, MinimalSourceBecomesAFileTheProgramReadsBack) {
    // ParseCatalogueSource takes text, so this test also covers parsing; most other tests pass the
    // json value straight to CatalogueFromSource.
    const CatalogueSourceResult result = ParseCatalogueSource(MinimalSource().dump());
    ASSERT_TRUE(result.ok()) << result.error;
    const Catalogue& c = *result.catalogue;

    // Counts follow from the table lengths.
    EXPECT_EQ(c.SectionCount, 1);
    // Each count matches the length of its table in MinimalSource; JXFormCount is the one given
    // directly in the source.
    EXPECT_EQ(c.GradeCountQV, 2);
    EXPECT_EQ(c.GradeCountWTYP, 1);
    EXPECT_EQ(c.GradeCountJX, 1);
    EXPECT_EQ(c.KingPileCount, 2);
    EXPECT_EQ(c.ConnectorCount, 2);
    EXPECT_EQ(c.JXCount, 1);
    EXPECT_EQ(c.KingPileGroupCount, 1);
    EXPECT_EQ(c.FilterSectionCount, 2);
    EXPECT_EQ(c.FormCount, 2);
    EXPECT_EQ(c.JXFormCount, 1);
    EXPECT_EQ(c.SystemCount, 4);

    // Tables land in their own fields, in order; MPa is row 0 and ksi row 1.
    EXPECT_EQ(c.SectionValues[0], std::vector<double>{1.5});
    EXPECT_EQ(c.SectionValues[4], std::vector<double>{5.5});
    EXPECT_EQ(Names(c.GradeNamesQV), (std::vector<std::string>{"S 355", "A 690"}));
    EXPECT_EQ(c.GradeFyQV[0], (std::vector<double>{355, 345}));
    EXPECT_EQ(c.GradeFyQV[1], (std::vector<double>{51.5, 50}));
    EXPECT_EQ(c.GradeFyJX[1], std::vector<double>{62.3});
    EXPECT_EQ(Names(c.FormNames), (std::vector<std::string>{"-1", "-C"}));
    EXPECT_EQ(Names(c.KingPileFilterNames),
              (std::vector<std::string>{"QVN 1", "QVN 1 A", "QVN 1 B"}));
    EXPECT_EQ(c.GroupAuxCounts, std::vector<std::int16_t>{7});
    EXPECT_EQ(c.KingPileConnector1, (std::vector<std::int8_t>{0, 1}));
    EXPECT_EQ(c.KingPileConnector2, (std::vector<std::int8_t>{1, 0}));
    EXPECT_EQ(c.ConnectorMass, (std::vector<double>{20.5, 30.25}));
    EXPECT_EQ(c.JXMass, std::vector<double>{117.75});
    EXPECT_EQ(Names(c.SystemNames)[2], "QVN 1 A-C");
    EXPECT_EQ(c.SysDistFlange2, (std::vector<double>{280, 281, 282, 283}));
    EXPECT_EQ(c.SysAreaFixed, (std::vector<double>{0, 0, 0, 80}));
    EXPECT_EQ(c.SysNominalWidth, (std::vector<double>{690, 700, 710, 720}));

    // The program accepts the file, and reading it loses nothing.
    const std::vector<std::uint8_t> bytes = WriteCatalogue(c);
    const CatalogueReadResult read = ReadCatalogue(bytes);
    ASSERT_TRUE(read.ok()) << read.error.Describe();
    EXPECT_EQ(WriteCatalogue(*read.catalogue), bytes);
}

// Absent header values come out as 0. The given ones sit at both ends of the int16 range and must
// come back exactly.
TEST(CatalogueSource, HeaderValuesDefaultToZeroAndAreKeptWhenGiven) {
    const auto defaults = CatalogueFromSource(MinimalSource());
    ASSERT_TRUE(defaults.ok()) << defaults.error;
    EXPECT_EQ(defaults.catalogue->HeaderValue1, 0);
    EXPECT_EQ(defaults.catalogue->HeaderValue2, 0);
    EXPECT_EQ(defaults.catalogue->HeaderValue3, 0);

    json source = MinimalSource();
    source["HeaderValue1"] = -32768;
    source["HeaderValue2"] = 32767;
    source["HeaderValue3"] = 12;
    const auto given = CatalogueFromSource(source);
    ASSERT_TRUE(given.ok()) << given.error;
    EXPECT_EQ(given.catalogue->HeaderValue1, -32768);
    EXPECT_EQ(given.catalogue->HeaderValue2, 32767);
    EXPECT_EQ(given.catalogue->HeaderValue3, 12);
}

TEST(CatalogueSource, NamesAreStoredAsWindows1252Bytes) {
    json source = MinimalSource();
    source["JXNames"][0] = "JX Stahl €äß";
    // Sixteen characters that take 48 bytes in UTF-8 still fit a 16-byte name.
    source["SystemNames"][0] = "€€€€€€€€€€€€€€€€";
    const auto result = CatalogueFromSource(source);
    ASSERT_TRUE(result.ok()) << result.error;
    // Windows-1252 puts the euro sign at 0x80 and keeps ä and ß at their Latin-1 codes 0xE4 and
    // 0xDF.
    EXPECT_EQ(result.catalogue->JXNames[0].str(), "JX Stahl \x80\xE4\xDF");
    // Each euro sign becomes the single byte 0x80, so the 16-character name fills its 16 bytes
    // exactly.
    EXPECT_EQ(result.catalogue->SystemNames[0].str(), std::string(16, '\x80'));

    // A seventeenth euro sign makes 17 bytes. The message reports that byte length but quotes the
    // name as the UTF-8 text the source gave.
    source["SystemNames"][0] = "€€€€€€€€€€€€€€€€€";
    EXPECT_EQ(CatalogueFromSource(source).error,
              "\"SystemNames\"[0]: \"€€€€€€€€€€€€€€€€€\" is 17 bytes, more than 16");
}

TEST(CatalogueSource, EscapedAndLiteralCharactersGiveTheSameBytes) {
    std::string text = MinimalSource().dump();
    const std::string plain = "\"JX 1\"";
    const auto at = text.find(plain);
    ASSERT_NE(at, std::string::npos);
    // The first pair is written as JSON escapes and the second as the literal UTF-8 bytes of ä and
    // €; both pairs must become E4 80.
    text.replace(at, plain.size(), "\"JX \\u00e4\\u20ac \xC3\xA4\xE2\x82\xAC\"");
    const auto result = ParseCatalogueSource(text);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.catalogue->JXNames[0].str(), "JX \xE4\x80 \xE4\x80");
}

TEST(CatalogueSource, FilterNamesMayGoOnPastTheKingPiles) {
    json source = MinimalSource();
    source["KingPileFilterNames"].push_back("QVN 1 Z");
    const auto result = CatalogueFromSource(source);
    ASSERT_TRUE(result.ok()) << result.error;
    // Four filter names minus one group name make 3, while the king-pile count stays at the 2
    // KingPileNames, and the file still reads back.
    EXPECT_EQ(result.catalogue->FilterSectionCount, 3);
    EXPECT_EQ(result.catalogue->KingPileCount, 2);
    EXPECT_TRUE(ReadCatalogue(WriteCatalogue(*result.catalogue)).ok());
}

// One rejected source: a label for the failure trace, an edit applied to a fresh MinimalSource,
// and the exact error expected.
struct BadSource {
    const char* what;
    std::function<void(json&)> change;
    std::string message;
};

// The infinite and NaN cases capture inf and nan by value and store them as doubles, since JSON
// text itself cannot express them.
TEST(CatalogueSource, EveryFaultSaysWhatAndWhere) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<BadSource> cases = {
        {"misspelt key", [](json& s) { s["SysWdth"] = json::array(); },
         R"("SysWdth": unknown key)"},
        {"count written in the source", [](json& s) { s["SystemCount"] = 4; },
         R"("SystemCount": counts are not written in the source; they follow from the table lengths)"},
        {"missing table", [](json& s) { s.erase("JXMass"); }, R"("JXMass": missing)"},
        {"missing JX form count", [](json& s) { s.erase("JXFormCount"); },
         R"("JXFormCount": missing)"},
        {"table that is not an array", [](json& s) { s["JXNames"] = "JX 1"; },
         R"("JXNames": expected an array)"},
        {"text among numbers", [](json& s) { s["SysWidth"][1] = "wide"; },
         R"("SysWidth"[1]: expected a number)"},
        {"null among numbers", [](json& s) { s["ConnectorMass"][0] = nullptr; },
         R"("ConnectorMass"[0]: expected a number)"},
        {"infinite number", [=](json& s) { s["SysInertia"][2] = inf; },
         R"("SysInertia"[2]: expected a finite number)"},
        {"NaN", [=](json& s) { s["JXArea"][0] = nan; }, R"("JXArea"[0]: expected a finite number)"},
        {"number as a name", [](json& s) { s["JXNames"][0] = 12; },
         R"("JXNames"[0]: expected a string)"},
        {"system name past 16 bytes", [](json& s) { s["SystemNames"][1] = "QVN 1 B-1 extended"; },
         R"("SystemNames"[1]: "QVN 1 B-1 extended" is 18 bytes, more than 16)"},
        {"form name past 5 bytes", [](json& s) { s["FormNames"][1] = "-C1234"; },
         R"("FormNames"[1]: "-C1234" is 6 bytes, more than 5)"},
        {"character the code page lacks", [](json& s) { s["GradeNamesQV"][0] = "S 355 Ω"; },
         R"("GradeNamesQV"[0]: "S 355 Ω" has "Ω", which Windows-1252 lacks)"},
        {"character outside the BMP", [](json& s) { s["ConnectorNames"][1] = "WT 😀 2"; },
         R"("ConnectorNames"[1]: "WT 😀 2" has "😀", which Windows-1252 lacks)"},
        {"JX table shorter than the names", [](json& s) { s["JXHeight"] = json::array(); },
         R"("JXHeight": has 0 entries, "JXNames" has 1)"},
        {"system table longer than the names", [](json& s) { s["SysAreaFixed"].push_back(0); },
         R"("SysAreaFixed": has 5 entries, "SystemNames" has 4)"},
        {"section values shorter than the names",
         [](json& s) { s["SectionValues5"] = json::array(); },
         R"("SectionValues5": has 0 entries, "SectionNames" has 1)"},
        {"connector table shorter than the king piles",
         [](json& s) { s["KingPileConnector3"] = {0}; },
         R"("KingPileConnector3": has 1 entry, "KingPileNames" has 2)"},
        {"group tables of different lengths",
         [](json& s) {
             // Two form counts against one section count: the group tables are measured against
             // GroupSectionCounts.
             s["GroupFormCounts"] = {1, 1};
         },
         R"("GroupFormCounts": has 2 entries, "GroupSectionCounts" has 1)"},
        {"one yield row",
         [](json& s) {
             // Only one row is given, where both an MPa row and a ksi row are required.
             s["GradeFyQV"] = {{355, 345}};
         },
         R"("GradeFyQV": expected two rows, [[MPa, ...], [ksi, ...]])"},
        {"yield rows that are not arrays",
         [](json& s) {
             // Two numbers instead of two arrays: the row count is right but the rows are not
             // arrays, and the message is the same as for a missing row.
             s["GradeFyWTYP"] = {390, 56.5};
         },
         R"("GradeFyWTYP": expected two rows, [[MPa, ...], [ksi, ...]])"},
        {"ksi row shorter than the grades", [](json& s) { s["GradeFyQV"][1] = {51.5}; },
         R"("GradeFyQV"[1]: has 1 entry, "GradeNamesQV" has 2)"},
        {"text in a yield row", [](json& s) { s["GradeFyJX"][0][0] = "430"; },
         R"("GradeFyJX"[0][0]: expected a number)"},
        {"fraction in an integer table", [](json& s) { s["KingPileConnector2"][0] = 1.5; },
         R"("KingPileConnector2"[0]: expected an integer)"},
        {"connector index past 8 bits", [](json& s) { s["KingPileConnector1"][1] = 128; },
         R"("KingPileConnector1"[1]: 128 is outside -128..127)"},
        {"group count past 16 bits", [](json& s) { s["GroupSectionCounts"][0] = 40000; },
         R"("GroupSectionCounts"[0]: 40000 is outside -32768..32767)"},
        {"negative past 16 bits", [](json& s) { s["GroupAuxCounts"][0] = -32769; },
         R"("GroupAuxCounts"[0]: -32769 is outside -32768..32767)"},
        {"JX form count past 32 bits", [](json& s) { s["JXFormCount"] = 3000000000LL; },
         R"("JXFormCount": 3000000000 is outside -2147483648..2147483647)"},
        {"JX form count as text", [](json& s) { s["JXFormCount"] = "1"; },
         R"("JXFormCount": expected an integer)"},
        {"header value past 64 bits signed",
         [](json& s) { s["HeaderValue2"] = std::numeric_limits<std::uint64_t>::max(); },
         R"("HeaderValue2": 18446744073709551615 is outside -32768..32767)"},
        {"no connectors",
         [](json& s) {
             // Both connector tables are emptied together, so their lengths still agree and only
             // the empty-table rule can fail.
             s["ConnectorNames"] = json::array();
             s["ConnectorMass"] = json::array();
         },
         R"("ConnectorNames": is empty; the file needs at least one entry)"},
        {"no sections",
         [](json& s) {
             // The names and all five value tables go empty at once, leaving emptiness as the only
             // fault.
             s["SectionNames"] = json::array();
             for (const char* key : {"SectionValues1", "SectionValues2", "SectionValues3",
                                     "SectionValues4", "SectionValues5"}) {
                 s[key] = json::array();
             }
         },
         R"("SectionNames": is empty; the file needs at least one entry)"},
        {"no groups",
         [](json& s) {
             // The chained assignment empties all three group tables, so their lengths stay equal.
             s["GroupSectionCounts"] = s["GroupAuxCounts"] = s["GroupFormCounts"] = json::array();
         },
         R"("GroupSectionCounts": is empty; the file needs at least one entry)"},
        {"filter names without every king pile",
         [](json& s) {
             // One group name plus two king-pile names need at least three filter names; only two
             // are given.
             s["KingPileFilterNames"] = {"QVN 1", "QVN 1 A"};
         },
         R"("KingPileFilterNames": has 2 entries, fewer than the 1 group names plus the 2 king-pile names)"},
        {"filter name that is not the king pile's",
         [](json& s) { s["KingPileFilterNames"][2] = "QVN 1 X"; },
         R"("KingPileFilterNames"[2]: "QVN 1 X" differs from "KingPileNames"[1] "QVN 1 B")"},
    };
    // Each case edits its own copy of MinimalSource, so faults never combine, and SCOPED_TRACE
    // labels any failure with the case.
    for (const BadSource& bad : cases) {
        SCOPED_TRACE(bad.what);
        json source = MinimalSource();
        bad.change(source);
        const CatalogueSourceResult result = CatalogueFromSource(source);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.error, bad.message);
    }
}

TEST(CatalogueSource, FilterNamesAreComparedWithoutSurroundingBlanks) {
    // The program trims king-pile names when it loads them.
    json source = MinimalSource();
    source["KingPileFilterNames"][1] = " QVN 1 A ";
    // The blanks differ on the two sides, leading and trailing on one and trailing only on the
    // other, yet the names still match.
    source["KingPileNames"][0] = "QVN 1 A  ";
    const auto result = CatalogueFromSource(source);
    EXPECT_TRUE(result.ok()) << result.error;
}

TEST(CatalogueSource, ShortIntCountsStopAt127) {
    json source = MinimalSource();
    source["GradeNamesWTYP"] = json::array();
    // The WTYP grades are rebuilt from two empty rows: 127 names with yields 300 + i and 40 + i,
    // the most an int8 count holds.
    source["GradeFyWTYP"] = {json::array(), json::array()};
    for (int i = 0; i < 127; ++i) {
        source["GradeNamesWTYP"].push_back("S " + std::to_string(i));
        source["GradeFyWTYP"][0].push_back(300 + i);
        source["GradeFyWTYP"][1].push_back(40 + i);
    }
    const auto full = CatalogueFromSource(source);
    ASSERT_TRUE(full.ok()) << full.error;
    EXPECT_EQ(full.catalogue->GradeCountWTYP, 127);
    // The full 127-entry catalogue must also survive writing and reading back.
    EXPECT_TRUE(ReadCatalogue(WriteCatalogue(*full.catalogue)).ok());

    // A 128th entry goes into the names and into both yield rows, so the tables still agree and
    // only the count limit is broken.
    source["GradeNamesWTYP"].push_back("S 127");
    source["GradeFyWTYP"][0].push_back(427);
    source["GradeFyWTYP"][1].push_back(167);
    EXPECT_EQ(CatalogueFromSource(source).error,
              R"("GradeNamesWTYP": has 128 entries, more than 127)");
}

TEST(CatalogueSource, TopLevelMustBeAnObject) {
    // An empty array, a number, a string and a default-constructed json, which is null, all get
    // the same message.
    for (const json& source : {json::array(), json(42), json("catalogue"), json()}) {
        SCOPED_TRACE(source.dump());
        EXPECT_EQ(CatalogueFromSource(source).error,
                  "expected a JSON object holding the catalogue tables");
    }
}

struct BadText {
    const char* what;
    std::string text;
    std::string start; // the message begins with this
    std::string part;  // and contains this
};

TEST(CatalogueSource, TextFaultsGiveThePositionOrTheKey) {
    std::string duplicate = MinimalSource().dump();
    // The compact dump ends with the closing brace, so the second JXNames table goes in just
    // before it.
    duplicate.insert(duplicate.size() - 1, R"(,"JXNames":["JX 2"])");
    std::string overflow = MinimalSource().dump();
    // The compact dump writes this token without blanks as 15 characters: quote, JXFormCount,
    // quote, colon and 1. The value 1e400 lies beyond the range of a double.
    overflow.replace(overflow.find("\"JXFormCount\":1"), 15, "\"JXFormCount\":1e400");
    // In the first case the closing brace is the 19th byte: the opening brace, the 14 characters
    // of the quoted key, the colon, a blank and the bracket come before it.
    const std::vector<BadText> cases = {
        {"bracket that does not close", R"({"SectionNames": [})", "byte 19: ", "line 1, column 19"},
        {"missing comma on line 3", "{\n  \"JXFormCount\": 1,\n  \"JXNames\": [\"a\" \"b\"]\n}",
         // nlohmann points at the end of the token it could not take.
         "byte 43: ", "line 3, column 21"},
        {"empty text", "", "byte 1: ", "unexpected end of input"},
        {"malformed UTF-8", "{\"JXNames\": [\"JX \xFF\"]}", "byte 18: ", "ill-formed UTF-8"},
        {"table given twice", duplicate, R"("JXNames": appears twice)", ""},
        {"number too large for a double", overflow, "number overflow", "1e400"},
    };
    for (const BadText& bad : cases) {
        SCOPED_TRACE(bad.what);
        const CatalogueSourceResult result = ParseCatalogueSource(bad.text);
        EXPECT_FALSE(result.ok());
        // start pins the position or key prefix and part the detail; an empty part, as for the
        // duplicate table, matches any message.
        EXPECT_THAT(result.error, StartsWith(bad.start));
        EXPECT_THAT(result.error, HasSubstr(bad.part));
        // nlohmann's exception texts begin with a bracketed json.exception tag, and the message
        // must not carry it.
        EXPECT_THAT(result.error, Not(HasSubstr("json.exception")));
    }
}

TEST(CatalogueSource, KeysRepeatedInsideATableAreNotMistakenForRepeatedTables) {
    // An object nested in a table is a type fault of that table, not a duplicate table.
    std::string text = MinimalSource().dump();
    const std::string table = R"("JXNames":["JX 1"])";
    // The repeated key "a" sits inside an object within the table. Only top-level keys count
    // toward the duplicate check, so the object is reported as a wrong type instead.
    text.replace(text.find(table), table.size(), R"("JXNames":[{"a":1,"a":2}])");
    EXPECT_EQ(ParseCatalogueSource(text).error, R"("JXNames"[0]: expected a string)");
}

} // namespace
} // namespace qvjx
