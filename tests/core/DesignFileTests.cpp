/*
 * Tests the design file: how WriteDesignFile lays it out, how ReadDesignFile reads or refuses
 * bytes, and how a document is turned into a design file and back. A seeded generator of random
 * designs drives a round trip from writing to reading and back to writing. Refusal tests start
 * from SampleDesign, edit its text with Replaced or its JSON with SampleWith, and compare the
 * reason string that ReadDesignFile gives. The document tests build a Document from the test
 * catalogue and call SearchCombinations before DesignFileOf, because a selection names a row of
 * ShownCombinations. ResolveNames maps a file's names onto another catalogue, and
 * DesignDifferences lists the items that a replay changed.
 */
#include "document/DesignFile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "TestCatalogues.h"
#include "catalogue/CombinationTables.h"
#include "text/Cp1252.h"
#include "text/Trim.h"

namespace qvjx {
namespace {

using Json = nlohmann::json;

// A number format whose decimal separator is '.', passed to ResetGrades when the documents below
// are built.
constexpr NumberFormat kPoint{'.'};

// ---- Random designs -------------------------------------------------------------------------

class RandomDesigns {
public:
    // Seeding the 64-bit Mersenne Twister makes each seed give the same sequence of designs, so a
    // failing design index can be reproduced.
    explicit RandomDesigns(std::uint64_t seed) : rng_(seed) {}

    // Fills every field of a design. The calls to the generator happen in a fixed order, so the
    // design with a given index depends only on the seed.
    DesignFile Next() {
        DesignFile f;
        f.catalogue.fileName = Text();
        f.catalogue.combinations = Integer(0);
        // One design in four has an empty digest, which the reader accepts as well as 64 lowercase
        // hex digits.
        f.catalogue.sha256 = Chance(4) ? "" : Digest();
        f.metric = Chance(2);
        f.designMode = Chance(2) ? DesignMode::Sfmin : DesignMode::Combination;
        f.catalogueMode = Chance(2) ? CatalogueMode::BuiltUp : CatalogueMode::Catalogue;
        for (std::string& choice : f.builtUpChoices) {
            choice = Text();
        }
        for (TypedNumber* t : {&f.moment, &f.load, &f.deflection, &f.sfmin, &f.sfmax}) {
            *t = {Text(), Number()};
        }
        f.gradeQV = Text();
        f.gradeWTYP = Text();
        f.gradeJX = Text();
        // "ALL" is drawn one time in three, so the word that means "no filter" is written and read
        // back as often as arbitrary texts.
        f.kingPileFilter = Chance(3) ? "ALL" : Text();
        f.solutionFilter = Chance(3) ? "ALL" : Text();
        f.sheetPiles.clear();
        // The sheet-pile list is either the lone word "ALL" or from 0 to 11 random texts, so an
        // empty list is also generated.
        if (Chance(3)) {
            f.sheetPiles.push_back("ALL");
        } else {
            const auto count = Below(12);
            for (std::uint64_t i = 0; i < count; ++i) {
                f.sheetPiles.push_back(Text());
            }
        }
        // Any index into kSortOrderWords can be drawn, so every sort word is written.
        f.sortOrder = static_cast<int>(Below(kSortOrderWords.size()));
        // Half of the designs leave the selection empty, which is written as null rather than as a
        // name.
        if (Chance(2)) {
            f.selectedCombination = Text();
        }
        for (TypedNumber& length : f.lengths) {
            length = {Text(), Number()};
        }
        f.wallMode = Chance(2) ? WallMode::NumberOfSystems : WallMode::WallLength;
        f.wallLength = {Text(), Number()};
        // The number of systems may be any int32, including the minimum. The catalogue's
        // combination count above starts at 0, because the reader refuses negative counts there.
        f.systems = {Text(), Integer(std::numeric_limits<std::int32_t>::min())};
        return f;
    }

private:
    // Gives a value from 0 to n - 1, so n must be at least 1.
    std::uint64_t Below(std::uint64_t n) { return rng_() % n; }
    bool Chance(std::uint64_t oneIn) { return Below(oneIn) == 0; }

    // Pieces that a writer must escape or encode, or that look like the file's own syntax.
    std::string Text() {
        static const std::vector<std::string> kPieces = {
            "a",
            "Z",
            "7",
            " ",
            ".",
            ",",
            "\"",
            "\\",
            "/",
            "\n",
            "\t",
            "\x01",
            "\x1f",
            "\x7f",
            std::string(1, '\0'),
            "\xC3\xA4",         // U+00E4
            "\xC2\xA0",         // no-break space
            "\xE2\x82\xAC",     // U+20AC
            "\xE6\x97\xA5",     // U+65E5
            "\xEF\xBF\xBF",     // U+FFFF
            "\xF0\x9F\x98\x80", // U+1F600, a surrogate pair when escaped
            "\xF4\x8F\xBF\xBF", // U+10FFFF
            "ALL",
            "{",
            "]",
            "\\u0041",
        };
        std::string text;
        for (auto n = Below(14); n > 0; --n) {
            text += kPieces[Below(kPieces.size())];
        }
        return text;
    }

    // Each of the three sources below is chosen one time in three.
    double Number() {
        static const double kSpecial[] = {
            0.0,
            -0.0,
            1.0,
            -1.0,
            0.1,
            1.0 / 3.0,
            -250.0,
            1e21,
            1e-7,
            std::numeric_limits<double>::max(),
            std::numeric_limits<double>::lowest(),
            std::numeric_limits<double>::min(),
            std::numeric_limits<double>::denorm_min(),
            9007199254740993.0,
        };
        switch (Below(3)) {
        case 0:
            return kSpecial[Below(std::size(kSpecial))];
        case 1:
            // Ordinary values across ±1e6, which test the shortest decimal form that still reads
            // back to the same double.
            return std::uniform_real_distribution<double>(-1e6, 1e6)(rng_);
        default:
            // Any finite bit pattern: every exponent, subnormals, the longest digit strings.
            for (;;) {
                const double d = std::bit_cast<double>(rng_());
                if (std::isfinite(d)) {
                    return d;
                }
            }
        }
    }

    // Each branch is taken one time in four: the lower bound, INT32_MAX, zero (or the lower bound
    // if that is above zero), or a uniform draw between the two bounds.
    std::int32_t Integer(std::int32_t min) {
        constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
        switch (Below(4)) {
        case 0:
            return min;
        case 1:
            return max;
        case 2:
            return std::max<std::int32_t>(min, 0);
        default:
            return std::uniform_int_distribution<std::int32_t>(min, max)(rng_);
        }
    }

    // 64 lowercase hex digits, the only non-empty digest form that the reader accepts.
    std::string Digest() {
        std::string hex;
        for (int i = 0; i < 64; ++i) {
            hex += "0123456789abcdef"[Below(16)];
        }
        return hex;
    }

    std::mt19937_64 rng_;
};

// 2000 designs make up the round trip. Each must read back without a reason, compare equal, keep
// the sign of a zero moment, and write back to exactly the same bytes.
TEST(DesignFileWrite, WhatIsWrittenReadsBackEqual) {
    RandomDesigns designs(20240611);
    for (int i = 0; i < 2000; ++i) {
        const DesignFile f = designs.Next();
        const std::string text = WriteDesignFile(f);
        const DesignFileRead read = ReadDesignFile(text);
        // ASSERT stops at the first failing design and prints its text and the reader's reason.
        ASSERT_TRUE(read.file) << "design " << i << ": " << read.reason << "\n" << text;
        ASSERT_EQ(*read.file, f) << "design " << i << "\n" << text;
        // The sign of a zero is kept too, though == cannot tell.
        EXPECT_EQ(std::signbit(read.file->moment.value), std::signbit(f.moment.value));
        // Writing what was read gives the same bytes: saving an opened file changes nothing.
        ASSERT_EQ(WriteDesignFile(*read.file), text) << "design " << i;
    }
}

// The layout is the file's contract with other versions of the program and with people who
// open it in an editor: the order of the fields, the words, the indent and the final newline.
TEST(DesignFileWrite, TheLayoutOfAFile) {
    // Every field is set to a distinct value so that each one can be found in the expected layout
    // below.
    DesignFile f;
    f.catalogue = {"QVN JX Data.daa", 576, std::string(64, 'a')};
    f.metric = false;
    f.designMode = DesignMode::Sfmin;
    f.moment = {"221.3", 300.0};
    f.load = {"0", 0.0};
    f.deflection = {"0.5", 1.27};
    f.sfmin = {"1.50", 1.5};
    f.sfmax = {"100.00", 100.0};
    f.gradeQV = "S 355 GP";
    f.gradeWTYP = "S 355 JR";
    f.gradeJX = "";
    f.kingPileFilter = "QVN G0";
    f.sheetPiles = {"JX 12", "JX 16"};
    f.sortOrder = 4;
    // The quote and backslash must be escaped in the file, while the UTF-8 letter ä is written as
    // its raw bytes, as the expected text shows.
    f.selectedCombination = "SYS 1 / JX 12 \"a\\b\" \xC3\xA4";
    f.lengths = {TypedNumber{"41.01", 12.5}, {"0", 0.0}, {"0", 0.0}, {"0", 0.0}};
    f.wallMode = WallMode::NumberOfSystems;
    f.wallLength = {"0", 0.1};
    f.systems = {"12", 12};
    // The expected text shows the rules of the writer: a two-space indent, fixed field order,
    // "imperial" for metric = false, sort order 4 written as "wel-desc", whole numbers written
    // with ".0", empty built-up choices, the default "ALL" solution filter, and one final newline.
    EXPECT_EQ(WriteDesignFile(f), R"({
  "format": "qvjx-design",
  "version": 1,
  "catalogue": {
    "file": "QVN JX Data.daa",
    "combinations": 576,
    "sha256": "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
  },
  "units": "imperial",
  "design-mode": "sfmin",
  "catalogue-mode": "catalogue",
  "built-up": {
    "king-pile": "",
    "thickness": "",
    "solution": "",
    "intermediary": ""
  },
  "moment": {
    "text": "221.3",
    "value": 300.0
  },
  "load": {
    "text": "0",
    "value": 0.0
  },
  "deflection": {
    "text": "0.5",
    "value": 1.27
  },
  "sfmin": {
    "text": "1.50",
    "value": 1.5
  },
  "sfmax": {
    "text": "100.00",
    "value": 100.0
  },
  "grades": {
    "king-piles": "S 355 GP",
    "connectors": "S 355 JR",
    "sheet-piles": ""
  },
  "filters": {
    "king-piles": "QVN G0",
    "solution": "ALL",
    "sheet-piles": [
      "JX 12",
      "JX 16"
    ]
  },
  "sort": "wel-desc",
  "selected": "SYS 1 / JX 12 \"a\\b\" )"
                                  "\xC3\xA4"
                                  R"(",
  "lengths": {
    "QVN": {
      "text": "41.01",
      "value": 12.5
    },
    "WT": {
      "text": "0",
      "value": 0.0
    },
    "YP": {
      "text": "0",
      "value": 0.0
    },
    "JX": {
      "text": "0",
      "value": 0.0
    }
  },
  "wall": {
    "mode": "number-of-systems",
    "length": {
      "text": "0",
      "value": 0.1
    },
    "systems": {
      "text": "12",
      "value": 12
    }
  }
}
)");

    // Nothing selected is null, not an empty name; no sheet pile chosen is an empty list.
    f.selectedCombination.reset();
    // With the selection reset and the list cleared, the JSON is parsed rather than compared as
    // text, since only these two values matter.
    f.sheetPiles.clear();
    const Json j = Json::parse(WriteDesignFile(f));
    EXPECT_TRUE(j.at("selected").is_null());
    EXPECT_EQ(j.at("filters").at("sheet-piles"), Json::array());
}

// ---- Refusals -------------------------------------------------------------------------------

// A valid file whose values are easy to find and replace in its text.
DesignFile SampleDesign() {
    // "MOMENT-TEXT" and 123456.0 occur nowhere else in the written sample, so Replaced edits
    // exactly the moment.
    DesignFile f;
    f.catalogue = {"QVN JX Data.daa", 576, std::string(64, 'f')};
    f.moment = {"MOMENT-TEXT", 123456.0};
    f.load = {"100", 100.0};
    f.deflection = {"2", 2.0};
    f.sfmin = {"1.50", 1.5};
    f.sfmax = {"100.00", 100.0};
    f.gradeQV = "S 355 GP";
    f.gradeWTYP = "S 355 JR";
    f.gradeJX = "S 430 GP";
    f.sheetPiles = {"JX 12", "JX 14"};
    f.selectedCombination = "SYS 0 / JX 12";
    f.lengths = {TypedNumber{"12.5", 12.5}, {"10", 10}, {"8", 8}, {"9", 9}};
    f.wallLength = {"25", 25.0};
    f.systems = {"10", 10};
    return f;
}

// Replaces only the first match. A missing match records a test failure and returns the text
// unchanged, so the case then fails on its reason as well.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The sample with the value at `pointer` replaced (or removed, for a discarded value).
std::string SampleWith(const std::string& pointer, const Json& value) {
    // Writes the sample, edits it as JSON (assignment at a pointer creates the field if absent),
    // and dumps it back with a two-space indent.
    Json j = Json::parse(WriteDesignFile(SampleDesign()));
    j[Json::json_pointer(pointer)] = value;
    return j.dump(2);
}

// Every key of every object of `j`, as JSON pointers, parents before their children.
void CollectKeys(const Json& j, const std::string& pointer, std::vector<std::string>& keys) {
    // Arrays add no keys, so the items of "filters/sheet-piles" are not visited and are not
    // counted.
    if (!j.is_object()) {
        return;
    }
    for (const auto& [key, value] : j.items()) {
        keys.push_back(pointer + "/" + key);
        CollectKeys(value, pointer + "/" + key, keys);
    }
}

// "/wall/systems/value" becomes "wall.systems.value", the way the reader's reasons name a field.
std::string Dotted(const std::string& pointer) {
    std::string dotted = pointer.substr(1);
    std::replace(dotted.begin(), dotted.end(), '/', '.');
    return dotted;
}

// Checks the reader's invariant that a file is returned exactly when the reason is empty, and then
// returns the reason.
std::string ReasonOf(const std::string& bytes) {
    const DesignFileRead read = ReadDesignFile(bytes);
    EXPECT_EQ(read.file.has_value(), read.reason.empty()) << read.reason;
    return read.reason;
}

TEST(DesignFileReading, TheSampleReads) {
    const DesignFileRead read = ReadDesignFile(WriteDesignFile(SampleDesign()));
    ASSERT_TRUE(read.file) << read.reason;
    EXPECT_EQ(*read.file, SampleDesign());
}

TEST(DesignFileReading, RefusedBytes) {
    const std::string sample = WriteDesignFile(SampleDesign());
    const std::string notJson = "the file is not JSON or is cut short";
    const std::string nested = "the file is nested too deeply";
    // The sample padded with blanks to kMaxDesignFileBytes + 1 bytes. The test of ignored input
    // accepts exactly kMaxDesignFileBytes.
    const std::string padded = sample + std::string(kMaxDesignFileBytes + 1 - sample.size(), ' ');
    struct Case {
        const char* what;
        std::string bytes;
        std::string reason;
    };
    // A second value after the object, comments, NaN, infinities, invalid UTF-8 and lone
    // surrogates are all refused as not JSON. Nesting is reported as nesting even when the
    // brackets are never closed, and even in a field the reader ignores. Only the exact word
    // "qvjx-design" counts as the format. A version is valid only as a positive integer, and
    // integers above 1 are named in the reason.
    const Case cases[] = {
        {"over 1 MiB", padded, "the file is larger than 1 MiB"},
        {"empty", "", "the file is empty"},
        {"text", "moment = 300\n", notJson},
        {"blanks only", "  \n", notJson},
        {"a second value after the object", sample + "{}", notJson},
        {"a comment", "// design\n" + sample, notJson},
        {"NaN", Replaced(sample, "123456.0", "NaN"), notJson},
        {"Infinity", Replaced(sample, "123456.0", "Infinity"), notJson},
        {"-Infinity", Replaced(sample, "123456.0", "-Infinity"), notJson},
        {"a byte that is never UTF-8", Replaced(sample, "MOMENT-TEXT", "\xFF"), notJson},
        {"an overlong slash", Replaced(sample, "MOMENT-TEXT", "\xC0\xAF"), notJson},
        {"an encoded surrogate", Replaced(sample, "MOMENT-TEXT", "\xED\xA0\x80"), notJson},
        {"a cut sequence", Replaced(sample, "MOMENT-TEXT", "\xE2\x82"), notJson},
        {"a lone escaped surrogate", Replaced(sample, "MOMENT-TEXT", "\\ud800"), notJson},
        {"10^5 nested arrays", std::string(100000, '[') + std::string(100000, ']'), nested},
        {"10^5 nested arrays, never closed", std::string(100000, '['), nested},
        {"10^5 nested objects",
         [] {
             std::string s;
             for (int i = 0; i < 100000; ++i) {
                 s += "{\"a\":";
             }
             return s + "0" + std::string(100000, '}');
         }(),
         nested},
        {"deep nesting in a field nobody reads",
         Replaced(sample, "{",
                  "{\"x\": " + std::string(kMaxDesignFileDepth, '[') +
                      std::string(kMaxDesignFileDepth, ']') + ","),
         nested},
        {"an array", "[]", "the file is not a design file"},
        {"a string", "\"qvjx-design\"", "the file is not a design file"},
        {"no format", Replaced(sample, "\"format\": \"qvjx-design\",", ""),
         "the file is not a design file"},
        {"another format", Replaced(sample, "qvjx-design", "qvjx-settings"),
         "the file is not a design file"},
        {"the format in capitals", Replaced(sample, "qvjx-design", "QVJX-DESIGN"),
         "the file is not a design file"},
        {"the format as a number", Replaced(sample, "\"qvjx-design\"", "1"),
         "the file is not a design file"},
        {"version 2", Replaced(sample, "\"version\": 1", "\"version\": 2"),
         "the file was written by a newer version of the program (format version 2)"},
        {"version 3", Replaced(sample, "\"version\": 1", "\"version\": 3"),
         "the file was written by a newer version of the program (format version 3)"},
        {"version \"1\"", Replaced(sample, "\"version\": 1", "\"version\": \"1\""),
         "the value of \"version\" is not valid"},
        {"version 1.0", Replaced(sample, "\"version\": 1", "\"version\": 1.0"),
         "the value of \"version\" is not valid"},
        {"version 0", Replaced(sample, "\"version\": 1", "\"version\": 0"),
         "the value of \"version\" is not valid"},
        {"version -1", Replaced(sample, "\"version\": 1", "\"version\": -1"),
         "the value of \"version\" is not valid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReasonOf(c.bytes), c.reason);
    }
    // A number beyond a double is refused by the parser of some versions of the JSON library
    // and read as infinity by others.
    for (const char* huge : {"1e999", "-1e999"}) {
        SCOPED_TRACE(huge);
        const std::string reason = ReasonOf(Replaced(sample, "123456.0", huge));
        EXPECT_TRUE(reason == notJson || reason == "the value of \"moment.value\" is not valid")
            << reason;
    }
}

// Every prefix from 1 byte up to the size minus 2 is refused. A cut at 0 is left out because an
// empty file has its own reason.
TEST(DesignFileReading, AFileCutShortAnywhereIsRefused) {
    const std::string sample = WriteDesignFile(SampleDesign());
    // Without its final newline the file is still whole.
    for (std::size_t cut = 1; cut + 1 < sample.size(); ++cut) {
        ASSERT_EQ(ReasonOf(sample.substr(0, cut)), "the file is not JSON or is cut short")
            << "cut at " << cut;
    }
    // Dropping only the final newline leaves a whole file, which reads without a reason.
    EXPECT_EQ(ReasonOf(sample.substr(0, sample.size() - 1)), "");
}

TEST(DesignFileReading, EveryFieldMissingOrOfAnotherTypeIsRefusedByName) {
    std::vector<std::string> keys;
    // The keys are collected from the sample itself, so every field written is also tested for
    // absence.
    CollectKeys(Json::parse(WriteDesignFile(SampleDesign())), "", keys);
    // Pins the field count: a new field joins this loop by itself, but must be counted here.
    EXPECT_EQ(keys.size(), 60u);
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        Json j = Json::parse(WriteDesignFile(SampleDesign()));
        const Json::json_pointer pointer(key);
        // Erases the last token of the pointer from its parent object.
        j[pointer.parent_pointer()].erase(pointer.back());
        // Without its format a file is nothing the program knows.
        EXPECT_EQ(ReasonOf(j.dump()), key == "/format"
                                          ? "the file is not a design file"
                                          : "the field \"" + Dotted(key) + "\" is missing");
        // No field is a boolean.
        if (key != "/format") {
            EXPECT_EQ(ReasonOf(SampleWith(key, true)),
                      "the value of \"" + Dotted(key) + "\" is not valid");
        }
    }
}

// Enumerated words must match exactly in lowercase. The combination count must be a non-negative
// int32 and the number of systems any int32, with no floating form such as 5.0 or 1.5. The digest
// must be empty or exactly 64 lowercase hex digits. A number field accepts integers. Texts and
// list items may be at most kMaxDesignFileText long. The selection may be null or a string. The
// sheet-pile list may hold at most kMaxDesignFileSheetPiles strings.
TEST(DesignFileReading, ValuesOutOfTheirDomain) {
    const std::string digest(64, 'a');
    struct Case {
        const char* pointer;
        Json value;
        bool accepted;
    };
    const Case cases[] = {
        {"/units", "metric", true},
        {"/units", "Metric", false},
        {"/units", "", false},
        {"/design-mode", "combination", true},
        {"/design-mode", "SFMIN", false},
        {"/catalogue-mode", "built-up", true},
        {"/catalogue-mode", "builtup", false},
        {"/sort", "inertia-desc", true},
        {"/sort", "Mass ascending", false},
        {"/sort", 1, false},
        {"/wall/mode", "number-of-systems", true},
        {"/wall/mode", "wall length", false},
        {"/catalogue/combinations", 0, true},
        {"/catalogue/combinations", 2147483647, true},
        {"/catalogue/combinations", 2147483648u, false},
        {"/catalogue/combinations", -1, false},
        {"/catalogue/combinations", 5.0, false},
        {"/wall/systems/value", -2147483648LL, true},
        {"/wall/systems/value", -2147483649LL, false},
        {"/wall/systems/value", 2147483648u, false},
        {"/wall/systems/value", 1.5, false},
        {"/catalogue/sha256", "", true},
        {"/catalogue/sha256", digest, true},
        {"/catalogue/sha256", std::string(63, 'a'), false},
        {"/catalogue/sha256", std::string(65, 'a'), false},
        {"/catalogue/sha256", std::string(64, 'A'), false},
        {"/catalogue/sha256", std::string(63, 'a') + "g", false},
        {"/moment/value", 5, true}, // an integer is a number too
        {"/moment/value", -5, true},
        {"/moment/value", "5", false},
        {"/moment/value", nullptr, false},
        {"/moment/text", std::string(kMaxDesignFileText, 'x'), true},
        {"/moment/text", std::string(kMaxDesignFileText + 1, 'x'), false},
        {"/moment/text", 5, false},
        {"/moment/text", nullptr, false},
        {"/moment", "300", false},
        {"/selected", nullptr, true},
        {"/selected", "", true},
        {"/selected", std::string(kMaxDesignFileText + 1, 'x'), false},
        {"/selected", Json::array({"SYS 0 / JX 12"}), false},
        {"/filters/sheet-piles", Json::array(), true},
        {"/filters/sheet-piles", std::vector<std::string>(kMaxDesignFileSheetPiles, "JX 12"), true},
        {"/filters/sheet-piles", std::vector<std::string>(kMaxDesignFileSheetPiles + 1, "JX 12"),
         false},
        {"/filters/sheet-piles", Json::array({"JX 12", 14}), false},
        {"/filters/sheet-piles", Json::array({std::string(kMaxDesignFileText + 1, 'x')}), false},
        {"/filters/sheet-piles", "JX 12", false},
        {"/lengths/WT", Json::array({"10", 10}), false},
    };
    for (const Case& c : cases) {
        // The value is cut to 40 characters in the trace because some cases are texts thousands of
        // characters long.
        SCOPED_TRACE(std::string(c.pointer) + " = " + c.value.dump().substr(0, 40));
        const std::string reason = ReasonOf(SampleWith(c.pointer, c.value));
        EXPECT_EQ(reason,
                  c.accepted ? "" : "the value of \"" + Dotted(c.pointer) + "\" is not valid");
    }
}

TEST(DesignFileReading, WhatTheReaderDoesNotKnowOrCountIsIgnored) {
    const std::string sample = WriteDesignFile(SampleDesign());
    // Placed inside the top object, kMaxDesignFileDepth - 1 brackets reach exactly
    // kMaxDesignFileDepth levels, one fewer than the refused case, which had kMaxDesignFileDepth
    // brackets.
    const std::string deepest =
        std::string(kMaxDesignFileDepth - 1, '[') + std::string(kMaxDesignFileDepth - 1, ']');
    // 900 brackets and 50 braces would exceed the depth limit if the reader counted those inside
    // strings.
    const std::string brackets = std::string(900, '[') + std::string(50, '{');
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"fields of a newer writer, at the top and inside",
         Replaced(Replaced(sample, "\"moment\": {", "\"moment\": {\"unit\": \"kNm/m\", "), "{",
                  "{\"comment\": {\"by\": [1, 2, null]}, \"saved\": \"today\",")},
        {"the deepest nesting allowed, in a field nobody reads",
         Replaced(sample, "{", "{\"x\": " + deepest + ",")},
        {"any order, no blanks", Json::parse(sample).dump()},
        {"a UTF-8 byte order mark", "\xEF\xBB\xBF" + sample},
        {"exactly 1 MiB", sample + std::string(kMaxDesignFileBytes - sample.size(), ' ')},
        {"blanks and line ends of another system", Replaced(sample, "\n", "\r\n\t")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DesignFileRead read = ReadDesignFile(c.bytes);
        ASSERT_TRUE(read.file) << read.reason;
        EXPECT_EQ(*read.file, SampleDesign());
    }

    // Brackets and escaped quotes inside texts are text, not nesting.
    DesignFile f = SampleDesign();
    f.moment.text = brackets;
    // An escaped quote before the brackets checks that the reader does not take \" as the end of
    // the string.
    f.load.text = "\\\"" + brackets;
    f.selectedCombination = "\"[" + brackets;
    const DesignFileRead read = ReadDesignFile(WriteDesignFile(f));
    ASSERT_TRUE(read.file) << read.reason;
    EXPECT_EQ(*read.file, f);
}

// ---- The design file of a document --------------------------------------------------------

// A document on a small test catalogue, metric, as start-up leaves it, with names that need
// trimming and carry Windows-1252 letters.
Document MakeDocument() {
    // The sheet-pile choices have one entry per JX name plus entry 0 for "ALL", and only "ALL" is
    // chosen. The moment, load and deflection texts match their values, as the window would leave
    // them.
    Document doc;
    doc.catalogue = testing::MakeCatalogue();
    // The Windows-1252 byte for Ä is expected as the UTF-8 bytes C3 84 in a design file.
    doc.catalogue.GradeNamesQV[1] = String11::FromBytes("  S 390 \xC4 "); // Ä
    doc.catalogue.JXNames[0] = String16::FromBytes(" JX 12\xB2 ");        // ²
    doc.combinations = BuildCombinationTables(doc.catalogue);
    doc.MetricUnits = true;
    // Sized one longer than the JX names because entry 0 stands for "ALL".
    doc.filters.sheetPiles.assign(doc.catalogue.JXNames.size() + 1, false);
    doc.filters.sheetPiles[0] = true;
    ResetGrades(doc, kPoint);
    doc.design.loads = {300, 100, 2};
    doc.texts.moment = "300";
    doc.texts.load = "100";
    doc.texts.deflection = "2";
    return doc;
}

// Maps a list row through ShownCombinations to its combination and gives the name in the form that
// a design file stores: trimmed, then converted from Windows-1252 to UTF-8.
std::string CombinationName(const Document& doc, std::size_t row) {
    return Cp1252ToUtf8(TrimBlanks(
        doc.combinations.CombinationNames[static_cast<std::size_t>(doc.ShownCombinations[row])]
            .view()));
}

// A document with a choice in every list, and the design file it must give.
struct ChosenDesign {
    Document doc;
    DesignFile expected;
};

// SearchCombinations runs before the selection is set, so that row 2 exists in ShownCombinations.
ChosenDesign MakeChosenDesign() {
    ChosenDesign d{MakeDocument(), {}};
    Document& doc = d.doc;
    SearchCombinations(doc);
    doc.selected = 2;
    doc.grades.QV = 1;
    doc.grades.WTYP = 1;
    doc.grades.JX = 2;
    // Filter indexes count "ALL" as 0. King-pile filter 1 is therefore the first name, "QVN G0",
    // and form 2 is "-F1".
    doc.filters.kingPile = 1;
    doc.filters.form = 2;
    // Entries 1 and 3 are JX names 0 and 2, "JX 12²" and "JX 16", which is why the expected list
    // below holds those two.
    doc.filters.sheetPiles = {false, true, false, true};
    doc.filters.sortOrder = 3;
    doc.designMode = DesignMode::Sfmin;
    doc.catalogueMode = CatalogueMode::BuiltUp;
    doc.builtUpChoices = {"QVN 1", "12", "C1", "JX 12"};
    doc.texts.sfmin = "1.20";
    doc.texts.sfmax = "3.00";
    doc.design.SfMinRequired = 1.2L;
    doc.design.SfMaxRequired = 3.0L;
    doc.elementLengths = {12.5, 10.0, 8.0, 9.0};
    doc.lengthFields.texts = {"12.50", "10", "8.0", "9"};
    doc.wall.mode = WallMode::NumberOfSystems;
    doc.wall.LengthWall = 21.5;
    doc.wall.lengthText = "21.50";
    doc.wall.NbOfSystems = 15;
    doc.wall.systemsText = "15";

    DesignFile& f = d.expected;
    // DesignFileOf takes the catalogue identity from its argument rather than from the document,
    // so the test passes this same value in.
    f.catalogue = {"cat.daa", doc.combinations.CombinationCount, std::string(64, '0')};
    f.metric = true;
    f.designMode = DesignMode::Sfmin;
    f.catalogueMode = CatalogueMode::BuiltUp;
    f.builtUpChoices = {"QVN 1", "12", "C1", "JX 12"};
    f.moment = {"300", 300.0};
    f.load = {"100", 100.0};
    f.deflection = {"2", 2.0};
    // The value is the long double narrowed to double, matching what DesignFileOf gives for
    // SfMinRequired.
    f.sfmin = {"1.20", static_cast<double>(1.2L)};
    f.sfmax = {"3.00", 3.0};
    f.gradeQV = "S 390 \xC3\x84";
    f.gradeWTYP = "A 690";
    f.gradeJX = "A 690";
    f.kingPileFilter = "QVN G0";
    // The grades follow the indexes set above: king piles 1 is "S 390 Ä", and connectors 1 and
    // sheet piles 2 are both "A 690".
    f.solutionFilter = "-F1";
    f.sheetPiles = {"JX 12\xC2\xB2", "JX 16"};
    f.sortOrder = 3;
    f.selectedCombination = CombinationName(doc, 2);
    f.lengths = {TypedNumber{"12.50", 12.5}, {"10", 10.0}, {"8.0", 8.0}, {"9", 9.0}};
    f.wallMode = WallMode::NumberOfSystems;
    f.wallLength = {"21.50", 21.5};
    f.systems = {"15", 15};
    return d;
}

TEST(DesignFileOfDocument, NamesTheChosenItems) {
    const ChosenDesign d = MakeChosenDesign();
    // The selection is a line of the list, named in full.
    ASSERT_NE(d.doc.ShownCombinations[2], d.doc.ShownCombinations[0]);
    EXPECT_EQ(DesignFileOf(d.doc, d.expected.catalogue), d.expected);
}

TEST(DesignFileOfDocument, NothingChosen) {
    Document doc = MakeDocument();
    // A grade index of -1 is written as an empty name.
    doc.grades.JX = -1; // a list without items
    const DesignFile all = DesignFileOf(doc, {});
    // Filter index 0 and sheet-pile entry 0 are written as the word "ALL", and an unset selection
    // is written as null.
    EXPECT_EQ(all.kingPileFilter, "ALL");
    EXPECT_EQ(all.solutionFilter, "ALL");
    EXPECT_EQ(all.sheetPiles, std::vector<std::string>{"ALL"});
    EXPECT_EQ(all.gradeQV, "S 355 GP");
    EXPECT_EQ(all.gradeJX, "");
    EXPECT_FALSE(all.selectedCombination);

    // "ALL" stands alone even beside other entries; no entry chosen lists nothing.
    doc.filters.sheetPiles = {true, true, false, false};
    EXPECT_EQ(DesignFileOf(doc, {}).sheetPiles, std::vector<std::string>{"ALL"});
    doc.filters.sheetPiles.assign(4, false);
    EXPECT_TRUE(DesignFileOf(doc, {}).sheetPiles.empty());
}

// ---- Names over another catalogue ---------------------------------------------------------

template <class T> void Rotate(std::vector<T>& v) {
    // Moves the first item to the end, so the vector must not be empty.
    std::rotate(v.begin(), v.begin() + 1, v.end());
}

// The same catalogue with the first item of every named list moved to its end.
Document ReorderedDocument() {
    // Each list is rotated together with its per-item tables (the yield strengths for both unit
    // systems and the JX tables), so every item keeps its own properties. The combinations, grades
    // and shown rows are then rebuilt in the new order.
    Document doc = MakeDocument();
    Catalogue& c = doc.catalogue;
    Rotate(c.GradeNamesQV);
    Rotate(c.GradeNamesWTYP);
    Rotate(c.GradeNamesJX);
    for (int unit = 0; unit < 2; ++unit) {
        Rotate(c.GradeFyQV[unit]);
        Rotate(c.GradeFyWTYP[unit]);
        Rotate(c.GradeFyJX[unit]);
    }
    Rotate(c.KingPileFilterNames);
    Rotate(c.FormNames);
    for (auto* table : {&c.JXHeight, &c.JXArea, &c.JXInertia, &c.JXWidth, &c.JXMass}) {
        Rotate(*table);
    }
    Rotate(c.JXNames);
    doc.combinations = BuildCombinationTables(c);
    ResetGrades(doc, kPoint);
    SearchCombinations(doc);
    return doc;
}

template <std::size_t N>
std::string NameAt(const std::vector<FixedString<N>>& names, std::optional<int> item) {
    if (!item || *item < 0 || static_cast<std::size_t>(*item) >= names.size()) {
        return "(none)";
    }
    return Cp1252ToUtf8(TrimBlanks(names[static_cast<std::size_t>(*item)].view()));
}

TEST(DesignFileNames, FoundByNameInACatalogueOfAnotherOrder) {
    const ChosenDesign d = MakeChosenDesign();
    const Document other = ReorderedDocument();
    ASSERT_NE(other.combinations.CombinationNames, d.doc.combinations.CombinationNames);
    const ResolvedNames r = ResolveNames(d.expected, other);
    const Catalogue& c = other.catalogue;
    // After the rotation the grades sit one place earlier: king piles "S 390 Ä" moves from 1 to 0,
    // and sheet piles "A 690" from 2 to 1.
    EXPECT_EQ(r.gradeQV, 0);
    EXPECT_EQ(NameAt(c.GradeNamesQV, r.gradeQV), d.expected.gradeQV);
    EXPECT_EQ(r.gradeWTYP, 0);
    EXPECT_EQ(NameAt(c.GradeNamesWTYP, r.gradeWTYP), "A 690");
    EXPECT_EQ(r.gradeJX, 1);
    EXPECT_EQ(NameAt(c.GradeNamesJX, r.gradeJX), "A 690");
    // Filter items count "ALL" as item 0.
    ASSERT_TRUE(r.kingPileFilter);
    EXPECT_EQ(NameAt(c.KingPileFilterNames, *r.kingPileFilter - 1), "QVN G0");
    // "QVN G0" was the first filter name and is now the last, so its index including "ALL" equals
    // the number of names.
    EXPECT_EQ(*r.kingPileFilter, static_cast<int>(c.KingPileFilterNames.size()));
    ASSERT_TRUE(r.solutionFilter);
    EXPECT_EQ(NameAt(c.FormNames, *r.solutionFilter - 1), "-F1");
    EXPECT_EQ(*r.solutionFilter, 1);
    // JX 16 and JX 12² are the last two of three now.
    EXPECT_EQ(r.sheetPiles, (std::vector<bool>{false, false, true, true}));
    ASSERT_TRUE(r.selectedRow);
    EXPECT_EQ(CombinationName(other, *r.selectedRow), *d.expected.selectedCombination);
    // The name is found, but it sits on a different combination index than in the original
    // document.
    EXPECT_NE(other.ShownCombinations[*r.selectedRow], d.doc.ShownCombinations[2]);
    EXPECT_TRUE(r.refused.empty()) << r.refused.front();
}

TEST(DesignFileNames, BlanksAroundANameDoNotCountButItsLetterCaseDoes) {
    Document doc = MakeDocument();
    SearchCombinations(doc);
    DesignFile f = DesignFileOf(doc, {});
    // Surrounding blanks, tabs and line ends are trimmed before a name is looked up. Letter case
    // is compared as is, so "s 430 gp" is refused and the document's current sheet-pile grade is
    // kept.
    f.gradeQV = " \tS 390 \xC3\x84 \n";
    f.gradeWTYP = "A 690 ";
    f.gradeJX = "s 430 gp";
    f.kingPileFilter = " ALL ";
    f.sheetPiles = {"  JX 14 "};
    f.selectedCombination = "  " + CombinationName(doc, 1) + " ";
    const ResolvedNames r = ResolveNames(f, doc);
    EXPECT_EQ(r.gradeQV, 1);
    EXPECT_EQ(r.gradeWTYP, 1);
    EXPECT_EQ(r.gradeJX, std::nullopt);
    EXPECT_EQ(r.kingPileFilter, 0);
    // Entry 2 is JX name 1, "JX 14".
    EXPECT_EQ(r.sheetPiles, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(r.selectedRow, 1u);
    // Only the grade with the wrong case is refused. The names with blanks produce no line.
    EXPECT_EQ(r.refused, (std::vector<std::string>{
                             "Steel grade of the sheet piles \"s 430 gp\": not in the catalogue, "
                             "\"S 355 GP\" used",
                         }));
}

TEST(DesignFileNames, WhatTheCatalogueLacksIsSaidAndTheCurrentChoiceStays) {
    Document doc = MakeDocument();
    // Only JX 14 is chosen, so the shown list holds only its combinations, and king-pile filter 2
    // is the second name.
    doc.filters.sheetPiles = {false, false, true, false};
    SearchCombinations(doc);  // JX 14 only
    doc.filters.kingPile = 2; // "QVN G1"
    // Starting from the document's own file makes each field below the only one that differs, and
    // the sheet-pile grade resolves to its current index 0.
    DesignFile f = DesignFileOf(doc, {});
    f.gradeQV = "S 999";
    f.gradeWTYP = "";
    f.kingPileFilter = "QVN X";
    f.solutionFilter = "-F9";
    f.sheetPiles = {"JX 99", "JX 16", "ALL-ish"};
    f.selectedCombination = "SYS 999 / JX 14";
    ResolvedNames r = ResolveNames(f, doc);
    EXPECT_EQ(r.gradeQV, std::nullopt);
    EXPECT_EQ(r.gradeWTYP, std::nullopt);
    EXPECT_EQ(r.gradeJX, 0);
    EXPECT_EQ(r.kingPileFilter, std::nullopt);
    EXPECT_EQ(r.solutionFilter, std::nullopt);
    // "JX 16" is kept (entry 3), while the unknown names are each left out with a line of their
    // own. "ALL-ish" is not read as "ALL".
    EXPECT_EQ(r.sheetPiles, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(r.selectedRow, std::nullopt);
    const std::string firstLine = CombinationName(doc, 0);
    // The refused lines follow the order of the file's fields. An empty grade gets its own
    // wording, and each line names the choice that stays in the document.
    EXPECT_EQ(
        r.refused,
        (std::vector<std::string>{
            "Steel grade of the king piles \"S 999\": not in the catalogue, \"S 355 GP\" used",
            "Steel grade of the connectors: none in the file, \"S 355 JR\" used",
            "King-pile filter \"QVN X\": not in the catalogue, \"QVN G1\" used",
            "Solution filter \"-F9\": not in the catalogue, \"ALL\" used",
            "Sheet pile \"JX 99\": not in the catalogue, left out",
            "Sheet pile \"ALL-ish\": not in the catalogue, left out",
            "Selected combination \"SYS 999 / JX 14\": not in the catalogue, \"" + firstLine +
                "\" used",
        }));

    // A combination of the catalogue that the list does not show (JX 16 is not searched).
    f = DesignFileOf(doc, {});
    // JX 16 is in the catalogue, but the search was limited to JX 14, so no shown row has this
    // name.
    f.selectedCombination = "SYS 0 / JX 16";
    doc.selected.reset();
    r = ResolveNames(f, doc);
    // With no current selection, the message says that none is used instead of naming a row.
    EXPECT_EQ(r.selectedRow, std::nullopt);
    EXPECT_EQ(r.refused, std::vector<std::string>{"Selected combination \"SYS 0 / JX 16\": not "
                                                  "in the list, none used"});
}

TEST(DesignFileNames, SheetPileChoices) {
    const Document doc = MakeDocument();
    struct Case {
        std::vector<std::string> names;
        std::vector<bool> expected;
        std::size_t refusedLines;
    };
    // Duplicates collapse into one choice, and "ALL" overrides the other names. When every name is
    // missing, the result falls back to "ALL" with three lines: one for each missing name and one
    // summary line.
    const Case cases[] = {
        {{"ALL"}, {true, false, false, false}, 0},
        // "ALL" stands alone, whatever else the file names.
        {{"JX 14", "ALL"}, {true, false, false, false}, 0},
        {{"JX 16", "JX 14", "JX 16"}, {false, false, true, true}, 0},
        // Nothing chosen in the file stays nothing chosen.
        {{}, {false, false, false, false}, 0},
        // Every name missing: the list would be empty for no choice of the user's.
        {{"JX 98", "JX 99"}, {true, false, false, false}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.names));
        DesignFile f = DesignFileOf(doc, {});
        f.sheetPiles = c.names;
        const ResolvedNames r = ResolveNames(f, doc);
        EXPECT_EQ(r.sheetPiles, c.expected);
        EXPECT_EQ(r.refused.size(), c.refusedLines);
    }
    DesignFile f = DesignFileOf(doc, {});
    f.sheetPiles = {"JX 98"};
    EXPECT_EQ(ResolveNames(f, doc).refused.back(),
              "Sheet piles: none of the file's in the catalogue, \"ALL\" used");
}

// ---- Differences after a replay -----------------------------------------------------------

TEST(DesignFileDifferences, OneLinePerItemThatDiffers) {
    const DesignFile wanted = SampleDesign();
    EXPECT_TRUE(DesignDifferences(wanted, wanted).empty());

    struct Case {
        const char* line;
        std::function<void(DesignFile&)> change;
    };
    // Each case changes one item and expects one line "label: wanted refused, got used". Texts are
    // compared, not values, so "2" and "2.0" differ. The sheet-pile list is compared in order, so
    // "JX 14, JX 12" differs from "JX 12, JX 14". An empty list reads "none used", and sort order
    // 2 is "mass-desc".
    const Case cases[] = {
        {"Units: \"metric\" refused, \"imperial\" used", [](DesignFile& f) { f.metric = false; }},
        {"Design mode: \"combination\" refused, \"sfmin\" used",
         [](DesignFile& f) { f.designMode = DesignMode::Sfmin; }},
        {"System from: \"catalogue\" refused, \"built-up\" used",
         [](DesignFile& f) { f.catalogueMode = CatalogueMode::BuiltUp; }},
        {"Built-up king pile: \"\" refused, \"QVN 1\" used",
         [](DesignFile& f) { f.builtUpChoices[0] = "QVN 1"; }},
        {"Built-up thickness: \"\" refused, \"12\" used",
         [](DesignFile& f) { f.builtUpChoices[1] = "12"; }},
        {"Built-up solution: \"\" refused, \"C1\" used",
         [](DesignFile& f) { f.builtUpChoices[2] = "C1"; }},
        {"Built-up intermediary: \"\" refused, \"JX 12\" used",
         [](DesignFile& f) { f.builtUpChoices[3] = "JX 12"; }},
        {"Bending moment: \"MOMENT-TEXT\" refused, \"0\" used",
         [](DesignFile& f) { f.moment.text = "0"; }},
        {"Compression load: \"100\" refused, \"99\" used",
         [](DesignFile& f) { f.load.text = "99"; }},
        {"Deflection: \"2\" refused, \"2.0\" used",
         [](DesignFile& f) { f.deflection.text = "2.0"; }},
        {"Sfmin: \"1.50\" refused, \"1.5\" used", [](DesignFile& f) { f.sfmin.text = "1.5"; }},
        {"Sfmax: \"100.00\" refused, \"\" used", [](DesignFile& f) { f.sfmax.text = ""; }},
        {"Steel grade of the king piles: \"S 355 GP\" refused, \"A 690\" used",
         [](DesignFile& f) { f.gradeQV = "A 690"; }},
        {"Steel grade of the connectors: \"S 355 JR\" refused, \"A 690\" used",
         [](DesignFile& f) { f.gradeWTYP = "A 690"; }},
        {"Steel grade of the sheet piles: \"S 430 GP\" refused, \"\" used",
         [](DesignFile& f) { f.gradeJX = ""; }},
        {"King-pile filter: \"ALL\" refused, \"QVN G0\" used",
         [](DesignFile& f) { f.kingPileFilter = "QVN G0"; }},
        {"Solution filter: \"ALL\" refused, \"-F1\" used",
         [](DesignFile& f) { f.solutionFilter = "-F1"; }},
        {"Sheet piles: \"JX 12, JX 14\" refused, \"ALL\" used",
         [](DesignFile& f) { f.sheetPiles = {"ALL"}; }},
        {"Sheet piles: \"JX 12, JX 14\" refused, none used",
         [](DesignFile& f) { f.sheetPiles.clear(); }},
        {"Sheet piles: \"JX 12, JX 14\" refused, \"JX 14, JX 12\" used",
         [](DesignFile& f) {
             f.sheetPiles = {"JX 14", "JX 12"};
         }},
        {"Sort order: \"catalogue\" refused, \"mass-desc\" used",
         [](DesignFile& f) { f.sortOrder = 2; }},
        {"Selected combination: \"SYS 0 / JX 12\" refused, none used",
         [](DesignFile& f) { f.selectedCombination.reset(); }},
        {"Selected combination: \"SYS 0 / JX 12\" refused, \"\" used",
         [](DesignFile& f) { f.selectedCombination = ""; }},
        {"Length of QVN: \"12.5\" refused, \"12.50\" used",
         [](DesignFile& f) { f.lengths[0].text = "12.50"; }},
        {"Length of WT: \"10\" refused, \"0\" used",
         [](DesignFile& f) { f.lengths[1].text = "0"; }},
        {"Length of YP: \"8\" refused, \"0\" used", [](DesignFile& f) { f.lengths[2].text = "0"; }},
        {"Length of JX: \"9\" refused, \"0\" used", [](DesignFile& f) { f.lengths[3].text = "0"; }},
        {"Wall given by: \"wall-length\" refused, \"number-of-systems\" used",
         [](DesignFile& f) { f.wallMode = WallMode::NumberOfSystems; }},
        {"Wall length: \"25\" refused, \"0\" used", [](DesignFile& f) { f.wallLength.text = "0"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        DesignFile got = wanted;
        c.change(got);
        EXPECT_EQ(DesignDifferences(wanted, got), std::vector<std::string>{c.line});
    }

    // Only the box of the wall's mode is typed: the other one follows from it.
    {
        // The sample gives the wall by its length, so the number-of-systems text is not compared
        // until the mode is switched, and then the length text is ignored instead.
        DesignFile got = wanted;
        got.systems.text = "1";
        EXPECT_TRUE(DesignDifferences(wanted, got).empty());
        DesignFile bySystems = wanted;
        bySystems.wallMode = WallMode::NumberOfSystems;
        got = bySystems;
        got.wallLength.text = "0";
        EXPECT_TRUE(DesignDifferences(bySystems, got).empty());
        got.systems.text = "1";
        EXPECT_EQ(DesignDifferences(bySystems, got),
                  std::vector<std::string>{"Number of systems: \"10\" refused, \"1\" used"});
    }

    // Values follow from the texts and the catalogue may differ: neither is a difference.
    DesignFile got = wanted;
    // The catalogue identity and the numeric values are all left out of the comparison.
    got.catalogue = {"other.daa", 1, ""};
    got.moment.value = -1;
    got.lengths[2].value = 99;
    got.wallLength.value = 3;
    got.systems.value = 7;
    EXPECT_TRUE(DesignDifferences(wanted, got).empty());

    // Several at once, in the file's order.
    got.wallLength.text = "1";
    got.metric = false;
    got.gradeQV = "A 690";
    EXPECT_EQ(DesignDifferences(wanted, got),
              (std::vector<std::string>{
                  "Units: \"metric\" refused, \"imperial\" used",
                  "Steel grade of the king piles: \"S 355 GP\" refused, \"A 690\" used",
                  "Wall length: \"25\" refused, \"1\" used",
              }));
}

} // namespace
} // namespace qvjx
