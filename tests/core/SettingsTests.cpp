#include "settings/Settings.h"

#include <algorithm>
#include <cstddef>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvjx {
namespace {

using namespace std::string_literals;

constexpr NumberFormat kPoint{'.'};
constexpr NumberFormat kComma{','};

// Shows control bytes, so that a failing case with line ends or NULs can be told apart.
std::string Visible(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (u < 0x20 || u >= 0x7F) {
            constexpr char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
        } else {
            out += c;
        }
    }
    return out.size() > 200 ? out.substr(0, 200) + "..." : out;
}

// ---------------------------------------------------------------- reading the INI file

TEST(IniFileReadTest, FollowsWindowsConventions) {
    struct Case {
        std::string text;
        const char* section;
        const char* key;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"[Units]\nMetric=1\n", "Units", "Metric", "1"},
        {"  [ Units ]  \n\t Metric \t=\t 1 \t\n", "Units", "Metric", "1"},
        {"[UNITS]\nmetric=1\n", "Units", "Metric", "1"},
        {"[QVN Catalogue]\nEnabled=0\n", "qvn catalogue", "ENABLED", "0"},
        // The blank inside the section name is part of it.
        {"[QVNCatalogue]\nEnabled=0\n", "QVN Catalogue", "Enabled", std::nullopt},
        {"[Units]\r\nMetric=1\r\n", "Units", "Metric", "1"},
        // One pair of matching quotes around the whole value goes, with nothing else.
        {"[S]\nK=\"1.50\"\n", "S", "K", "1.50"},
        {"[S]\nK='x y'\n", "S", "K", "x y"},
        {"[S]\nK= \" 1 \" \n", "S", "K", " 1 "},
        {"[S]\nK=\"\"\n", "S", "K", ""},
        {"[S]\nK=\"1'\n", "S", "K", "\"1'"},
        {"[S]\nK=\"\n", "S", "K", "\""},
        {"[S]\nK=\"a\"b\"\n", "S", "K", "a\"b"},
        {"[S]\nK=\n", "S", "K", ""},
        {"[S]\nK=a=b\n", "S", "K", "a=b"},
        // No comments after a value: the text is the value.
        {"[S]\nK=1 ; note\n", "S", "K", "1 ; note"},
        {"[S]\n;K=1\n", "S", "K", std::nullopt},
        {"[S]\n  ; K=1\n", "S", "K", std::nullopt},
        {"[S]\nK\n", "S", "K", std::nullopt},
        {"[S]\n=1\nK=2\n", "S", "K", "2"},
        {"K=1\n[S]\n", "S", "K", std::nullopt},
        {"[Other]\nK=1\n[S]\n", "S", "K", std::nullopt},
        {"[S]\n", "T", "K", std::nullopt},
        {"", "S", "K", std::nullopt},
        {"[S] trailing text\nK=1\n", "S", "K", "1"},
        // A '[' without ']' is no header: its lines stay in the section before it.
        {"[S\nK=1\n", "S", "K", std::nullopt},
        {"[A]\n[S\nK=1\n", "A", "K", "1"},
        // Duplicates: the first section and, in it, the first key count.
        {"[S]\nK=1\nK=2\n", "S", "K", "1"},
        {"[S]\nK=1\n[s]\nK=2\n", "S", "K", "1"},
        {"[S]\nX=1\n[S]\nK=2\n", "S", "K", std::nullopt},
        {"[S]\nk=1\nK=2\n", "S", "K", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << Visible(c.text) << " [" << c.section << "] " << c.key);
        EXPECT_EQ(IniFile::Parse(c.text).ReadString(c.section, c.key), c.value);
    }
}

TEST(IniFileReadTest, IntegersAndSwitches) {
    struct Case {
        const char* value;
        std::optional<long long> integer;
    };
    constexpr auto kMax = std::numeric_limits<long long>::max();
    constexpr auto kMin = std::numeric_limits<long long>::min();
    const Case cases[] = {
        {"0", 0},
        {"1", 1},
        {"2", 2},
        {"-1", -1},
        {"-12", -12},
        {"+3", 3},
        {"-0", 0},
        {"007", 7},
        {"\" 7 \"", 7},
        {"9223372036854775807", kMax},
        {"-9223372036854775808", kMin},
        {"9223372036854775808", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {"1.0", std::nullopt},
        {"1a", std::nullopt},
        {"a1", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
        {"true", std::nullopt},
        {"yes", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const IniFile file = IniFile::Parse("[Units]\nMetric="s + c.value + "\n");
        EXPECT_EQ(file.ReadInteger("Units", "Metric"), c.integer);
        // Any non-zero integer switches on; anything else leaves the switch as it was.
        const bool on = c.integer && *c.integer != 0;
        EXPECT_EQ(file.ReadBool("Units", "Metric", false), c.integer ? on : false);
        EXPECT_EQ(file.ReadBool("Units", "Metric", true), c.integer ? on : true);
    }
    const IniFile empty;
    EXPECT_EQ(empty.ReadInteger("Units", "Metric"), std::nullopt);
    EXPECT_FALSE(empty.ReadBool("Units", "Metric", false));
    EXPECT_TRUE(empty.ReadBool("Units", "Metric", true));
}

// ---------------------------------------------------------------- writing the INI file

TEST(IniFileTextTest, KeepsTheLinesAndTheFirstLineEnd) {
    struct Case {
        std::string text;
        std::string written;
    };
    const Case cases[] = {
        {"", ""},
        {"a", "a\n"},
        {"a\nb", "a\nb\n"},
        {"a\nb\n", "a\nb\n"},
        {"a\r\nb\r\n", "a\r\nb\r\n"},
        {"a\rb\r", "a\rb\r"},
        {"a\r", "a\r"},
        {"\r\n", "\r\n"},
        {"\n\n", "\n\n"},
        {"  ; comment \t\n\n[x]\n", "  ; comment \t\n\n[x]\n"},
        // Mixed files are written with the line end their first line break used.
        {"a\r\nb\nc\rd", "a\r\nb\r\nc\r\nd\r\n"},
        {"a\nb\r\nc\r", "a\nb\nc\n"},
        {"a\rb\r\nc", "a\rb\rc\r"},
        // LF CR is two line breaks, not one.
        {"a\n\rb", "a\n\nb\n"},
        {"a\0b\n"s, "a\0b\n"s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Visible(c.text));
        EXPECT_EQ(IniFile::Parse(c.text).Text(), c.written);
    }
    EXPECT_EQ(IniFile().Text(), "");
}

// Some editors save a UTF-8 byte-order mark in front of the text. It belongs to no line: the
// first section is found behind it, and the mark is written back where it was.
TEST(IniFileByteOrderMarkTest, SkippedWhenReadingAndKeptWhenWriting) {
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        const char* why;
        std::string text;
        std::optional<std::string> metric; // [Units] Metric as read
        std::string written;               // after setting [Units] Metric=0
    };
    const Case cases[] = {
        {"mark before the first section", bom + "[Units]\nMetric=1\n", "1",
         bom + "[Units]\nMetric=0\n"},
        {"CR LF file", bom + "[Units]\r\nMetric=1\r\n[B]\r\n", "1",
         bom + "[Units]\r\nMetric=0\r\n[B]\r\n"},
        {"mark only", bom, std::nullopt, bom + "[Units]\nMetric=0\n"},
        {"no mark", "[Units]\nMetric=1\n", "1", "[Units]\nMetric=0\n"},
        // Only one mark, and only at the very start, is taken for one.
        {"two marks", bom + bom + "[Units]\nMetric=1\n", std::nullopt,
         bom + bom + "[Units]\nMetric=1\n[Units]\nMetric=0\n"},
        {"mark inside the text", "[A]\n" + bom + "[Units]\nMetric=1\n", std::nullopt,
         "[A]\n" + bom + "[Units]\nMetric=1\n[Units]\nMetric=0\n"},
        {"half a mark", "\xEF\xBB[Units]\nMetric=1\n", std::nullopt,
         "\xEF\xBB[Units]\nMetric=1\n[Units]\nMetric=0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        IniFile file = IniFile::Parse(c.text);
        EXPECT_EQ(file.ReadString("Units", "Metric"), c.metric);
        EXPECT_EQ(Visible(file.Text()), Visible(c.text));
        file.WriteBool("Units", "Metric", false);
        EXPECT_EQ(Visible(file.Text()), Visible(c.written));
    }
}

TEST(IniFileWriteTest, RewritesTheFirstKeyOrAddsItWhereItBelongs) {
    struct Case {
        const char* why;
        std::string text;
        const char* section;
        const char* key;
        const char* value;
        std::string written;
    };
    const Case cases[] = {
        {"new file", "", "QVN Catalogue", "Enabled", "1", "[QVN Catalogue]\nEnabled=1\n"},
        {"existing key keeps its spelling", "[units]\n  METRIC = 0 \n", "Units", "Metric", "1",
         "[units]\nMETRIC=1\n"},
        {"only the first duplicate key", "[A]\nk=1\nK=2\n", "A", "K", "9", "[A]\nk=9\nK=2\n"},
        {"only the first duplicate section", "[A]\nx=1\n[B]\n[a]\nk=2\n", "A", "k", "9",
         "[A]\nx=1\nk=9\n[B]\n[a]\nk=2\n"},
        {"after the last key, not after the trailing comment and blank line",
         "[A]\nx=1\n; c\ny=2\n; d\n\n[B]\nz=3\n", "A", "k", "9",
         "[A]\nx=1\n; c\ny=2\nk=9\n; d\n\n[B]\nz=3\n"},
        {"section without keys", "[A]\n; only a comment\n\n[B]\n", "A", "k", "9",
         "[A]\nk=9\n; only a comment\n\n[B]\n"},
        {"commented-out key is no key", "[A]\n;k=1\n", "A", "k", "2", "[A]\nk=2\n;k=1\n"},
        {"last section of the file", "[A]\nx=1\n[B]\ny=1", "B", "z", "v",
         "[A]\nx=1\n[B]\ny=1\nz=v\n"},
        {"key before any section belongs to none", "k=1\n[A]\n", "A", "k", "2", "k=1\n[A]\nk=2\n"},
        {"missing section goes at the end", "; top\n[A]\nx=1\n\n", "B", "k", "v",
         "; top\n[A]\nx=1\n\n[B]\nk=v\n"},
        {"'[' without ']' is no header", "[A\nk=1\n", "A", "k", "2", "[A\nk=1\n[A]\nk=2\n"},
        {"value cut at its first line break", "[A]\n", "A", "k", "v\r\nx=1", "[A]\nk=v\n"},
        {"value cut at a lone CR", "[A]\n", "A", "k", "v\rx", "[A]\nk=v\n"},
        {"empty value", "[A]\nk=1\n", "A", "k", "", "[A]\nk=\n"},
        {"CR-only file", "[A]\rx=1\r", "A", "y", "2", "[A]\rx=1\ry=2\r"},
        {"CR LF file", "[A]\r\nx=1\r\n", "B", "y", "2", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        IniFile file = IniFile::Parse(c.text);
        file.WriteString(c.section, c.key, c.value);
        EXPECT_EQ(Visible(file.Text()), Visible(c.written));
        EXPECT_EQ(file.ReadString(c.section, c.key),
                  std::string(std::string_view(c.value).substr(
                      0, std::string_view(c.value).find_first_of("\r\n"))));
    }

    IniFile file;
    file.WriteBool("Units", "Metric", false);
    file.WriteBool("Units", "Metric", true);
    file.WriteBool("Units", "Other", false);
    EXPECT_EQ(file.Text(), "[Units]\nMetric=1\nOther=0\n");
}

// ---------------------------------------------------------------- untrusted sizes

TEST(IniFileLimitsTest, LooksOnlyAtTheFirstMebibyte) {
    const std::string header = "[Units]\n";
    const std::string key = "Metric=1";
    // A comment line that pads the file so that "Metric=1" ends exactly at the limit.
    const std::string padding =
        ";" + std::string(kMaxIniBytes - header.size() - key.size() - 2, 'x') + "\n";
    const std::string atTheLimit = header + padding + key;
    ASSERT_EQ(atTheLimit.size(), kMaxIniBytes);

    EXPECT_EQ(IniFile::Parse(atTheLimit + "\n").ReadString("Units", "Metric"), "1");
    // The digit past the limit is not seen.
    EXPECT_EQ(IniFile::Parse(atTheLimit + "2\n").ReadString("Units", "Metric"), "1");
    // A key that starts past the limit is not there at all.
    const std::string pastTheLimit =
        header + ";" + std::string(kMaxIniBytes - header.size() - 2, 'x') + "\n" + key;
    ASSERT_EQ(pastTheLimit.size(), kMaxIniBytes + key.size());
    EXPECT_EQ(IniFile::Parse(pastTheLimit + "\n").ReadString("Units", "Metric"), std::nullopt);
    EXPECT_EQ(IniFile::Parse(pastTheLimit).Text().size(), kMaxIniBytes);
}

// Parses, reads, writes and reads back the settings. On a linear implementation each file
// takes milliseconds (about a second under the sanitizers), a quadratic one minutes: such a
// reader fails on the test's time limit (set in CMakeLists.txt), not on a clock read here.
TEST(IniFileLimitsTest, LargeHostileFilesAreReadAndRewritten) {
    constexpr std::size_t kBelowLimit = kMaxIniBytes - 4096;
    std::string manyKeys = "[Units]\n";
    for (int i = 0; i < 100000; ++i) {
        manyKeys += "K" + std::to_string(i) + "=v\n";
    }
    ASSERT_LT(manyKeys.size(), kBelowLimit);
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"one long line", std::string(kBelowLimit, 'a')},
        {"one long header without ']'", "[" + std::string(kBelowLimit, 'a')},
        {"one long line of blanks around '='",
         std::string(kBelowLimit / 2, ' ') + "=" + std::string(kBelowLimit / 2, ' ')},
        {"one long value", "[SFMinReq]\nSFMinRequired=" + std::string(kBelowLimit, '9')},
        {"100,000 keys in one section", manyKeys},
        {"line breaks only", std::string(kBelowLimit, '\n')},
        {"lone CRs only", std::string(kBelowLimit, '\r')},
        {"empty sections only",
         [&] {
             std::string s;
             while (s.size() < kBelowLimit) {
                 s += "[]\n";
             }
             return s;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        IniFile file = IniFile::Parse(c.text);
        const Settings before = ReadSettings(file, kPoint);
        WriteSettings(file, false, "2", "3", false, kPoint);
        const Settings after = ReadSettings(IniFile::Parse(file.Text()), kPoint, true, true);

        EXPECT_TRUE(before.usedDefaults);
        EXPECT_FALSE(after.usedDefaults);
        EXPECT_FALSE(after.MetricUnits);
        EXPECT_EQ(after.SfminText, "2.00");
        EXPECT_EQ(after.SfMaxText, "3.00");
        EXPECT_FALSE(after.DesignPageEnabled);
    }
}

TEST(SettingsFileNameTest, ReplacesTheExtensionOfTheProgramName) {
    struct Case {
        const char* program;
        const char* settings;
    };
    const Case cases[] = {
        {"C:/x/QVJX.exe", "C:/x/QVJX.ini"},
        {"C:\\Program Files\\QVJX\\QVJX.EXE", "C:\\Program Files\\QVJX\\QVJX.ini"},
        {"/usr/bin/qvjx-stresses", "/usr/bin/qvjx-stresses.ini"},
        {"prog.exe", "prog.ini"},
        {"prog", "prog.ini"},
        {"/x/prog.tar.gz", "/x/prog.tar.ini"},
        {"/x/prog.", "/x/prog.ini"},
        // A dot in a folder name is no extension.
        {"/a.b/prog", "/a.b/prog.ini"},
        {"C:\\a.b\\prog", "C:\\a.b\\prog.ini"},
        {"C:/a.b\\prog", "C:/a.b\\prog.ini"},
        {"C:\\a.b/prog", "C:\\a.b/prog.ini"},
        // Nor is the dot of a hidden file.
        {"/x/.hidden", "/x/.hidden.ini"},
        {".hidden", ".hidden.ini"},
        {"/x/.hidden.exe", "/x/.hidden.ini"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SettingsFileName(c.program), c.settings) << c.program;
    }
}

// ---------------------------------------------------------------- the four settings

struct Expected {
    bool metric;
    const char* sfminText;
    long double sfmin;
    const char* sfmaxText;
    long double sfmax;
    bool page;
    bool usedDefaults;
};

constexpr Expected kDefaultsPoint{true, "1.50", 1.5L, "10.00", 10.0L, true, true};
constexpr Expected kDefaultsComma{true, "1,50", 1.5L, "10,00", 10.0L, true, true};

void ExpectSettings(const Settings& s, const Expected& e) {
    EXPECT_EQ(s.MetricUnits, e.metric);
    EXPECT_EQ(s.SfminText, e.sfminText);
    EXPECT_EQ(s.SfMinRequired, e.sfmin);
    EXPECT_EQ(s.SfMaxText, e.sfmaxText);
    EXPECT_EQ(s.SfMaxRequired, e.sfmax);
    EXPECT_EQ(s.DesignPageEnabled, e.page);
    EXPECT_EQ(s.usedDefaults, e.usedDefaults);
}

// A settings file as the program writes it, with the given factor texts; a null text leaves
// its key out.
std::string SettingsText(const char* metric, const char* sfmin, const char* sfmax,
                         const char* enabled) {
    std::string text;
    const auto add = [&](const char* section, const char* key, const char* value) {
        text += "["s + section + "]\n";
        if (value != nullptr) {
            text += key + "="s + value + "\n";
        }
    };
    add("Units", "Metric", metric);
    add("SFMinReq", "SFMinRequired", sfmin);
    add("SFMaxReq", "SFMaxRequired", sfmax);
    add("QVN Catalogue", "Enabled", enabled);
    return text;
}

TEST(ReadSettingsTest, FirstRunWithoutAFileStartsFromTheDefaults) {
    // Even with imperial units as the current state: the defaults are metric.
    ExpectSettings(ReadSettings(IniFile(), kPoint, false, false), kDefaultsPoint);
    ExpectSettings(ReadSettings(IniFile(), kComma), kDefaultsComma);
    // A file that is there but empty is no different.
    ExpectSettings(ReadSettings(IniFile::Parse(""), kPoint), kDefaultsPoint);

    Expected notRead = kDefaultsComma;
    notRead.usedDefaults = false;
    ExpectSettings(DefaultSettings(kComma), notRead);
}

// The file says imperial and design page off: a band that is refused takes those two back to
// the defaults as well.
TEST(ReadSettingsTest, SafetyFactorBandIsAllOrNothing) {
    struct Case {
        const char* sfmin;
        const char* sfmax;
        bool accepted;
        long double sfminValue = 0;
        long double sfmaxValue = 0;
    };
    const Case cases[] = {
        {"2.00", "2.21", true, 2.0L, 2.21L},
        // Sfmax may equal 1.1 x Sfmin, as in the Sfmax box.
        {"2.00", "2.20", true, 2.0L, 2.2L},
        {"2", "2.2", true, 2.0L, 2.2L},
        {"2.00", "2.204", true, 2.0L, 2.204L},
        {"2.00", "2.19", false},
        {"2.00", "2.1999", false},
        // A hair either side of the bound is judged as typed.
        {"2", "2.2000000000000001", true, 2.0L, 2.2000000000000001L},
        {"2", "2.1999999999999999", false},
        // 1.1 x 1.07 computes a little above a typed 1.177.
        {"1.07", "1.177", true, 1.07L, 1.177L},
        {"1.07", "1.176", false},
        {"1.50", "10.00", true, 1.5L, 10.0L},
        {"1.50", "1.65", true, 1.5L, 1.65L},
        {"1.50", "1.64", false},
        {"5.00", "3.00", false},
        {"3.00", "3.00", false},
        {"1.00", "100.00", true, 1.0L, 100.0L},
        // Written by hand: the texts are taken as they are.
        {"2", "3", true, 2.0L, 3.0L},
        {"1e0", "1.5e1", true, 1.0L, 15.0L},
        // What is no number refuses the file.
        {"", "10.00", false},
        {"1.50", "", false},
        {nullptr, "10.00", false},
        {"1.50", nullptr, false},
        {nullptr, nullptr, false},
        {"abc", "10.00", false},
        {"1.50", "10.00x", false},
        {"1.5.0", "10.00", false},
        {"1,50", "10,00", false},
        {"1.50", "1,000.00", false},
        {"inf", "10.00", false},
        {"1.50", "nan", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.sfmin ? c.sfmin : "(none)") << " / " << (c.sfmax ? c.sfmax : "(none)"));
        const IniFile file = IniFile::Parse(SettingsText("0", c.sfmin, c.sfmax, "0"));
        const Settings read = ReadSettings(file, kPoint, false, false);
        if (c.accepted) {
            ExpectSettings(read,
                           {false, c.sfmin, c.sfminValue, c.sfmax, c.sfmaxValue, false, false});
        } else {
            ExpectSettings(read, kDefaultsPoint);
        }
    }
}

TEST(ReadSettingsTest, FactorTextsAreShownAsTheFileHasThem) {
    const IniFile file = IniFile::Parse("[SFMinReq]\n  SFMinRequired =  \"2.5\"  \n"
                                        "[SFMaxReq]\nSFMaxRequired=' 4 '\n");
    ExpectSettings(ReadSettings(file, kPoint), {false, "2.5", 2.5L, " 4 ", 4.0L, true, false});
}

TEST(ReadSettingsTest, FactorsUseTheUsersDecimalSeparator) {
    const std::string commaFile = SettingsText("1", "1,50", "10,00", "1");
    const std::string pointFile = SettingsText("0", "2.50", "4.00", "0");

    ExpectSettings(ReadSettings(IniFile::Parse(commaFile), kComma),
                   {true, "1,50", 1.5L, "10,00", 10.0L, true, false});
    // A file written under the other separator is refused as a whole.
    ExpectSettings(ReadSettings(IniFile::Parse(pointFile), kComma), kDefaultsComma);
    ExpectSettings(ReadSettings(IniFile::Parse(commaFile), kPoint), kDefaultsPoint);
    // Whole numbers read under either separator.
    ExpectSettings(ReadSettings(IniFile::Parse(SettingsText("0", "2", "3", "1")), kComma),
                   {false, "2", 2.0L, "3", 3.0L, true, false});
}

TEST(ReadSettingsTest, NamesIgnoreLetterCase) {
    const IniFile file = IniFile::Parse("[units]\nMETRIC=0\n[sfminreq]\nsfminrequired=2.00\n"
                                        "[SFMAXREQ]\nSfMaxRequired=3.00\n"
                                        "[qvn CATALOGUE]\nenabled=0\n");
    ExpectSettings(ReadSettings(file, kPoint, true, true),
                   {false, "2.00", 2.0L, "3.00", 3.0L, false, false});
}

// The current states are what a missing or unreadable switch leaves; the factors decide on
// their own whether the file is taken.
TEST(ReadSettingsTest, SwitchesMissingFromAValidFileKeepTheCurrentStates) {
    struct Case {
        const char* metric;
        const char* enabled;
        bool metricFallback;
        bool pageFallback;
        bool metricRead;
        bool pageRead;
    };
    const Case cases[] = {
        // At start-up the program passes imperial and enabled.
        {nullptr, nullptr, false, true, false, true},
        {nullptr, "0", false, true, false, false},
        {"1", nullptr, false, true, true, true},
        {nullptr, nullptr, true, false, true, false},
        {"yes", "off", false, false, false, false},
        {"yes", "off", true, true, true, true},
        {"", "", true, true, true, true},
        {"2", "-1", false, false, true, true},
        {"0", "0", true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.metric ? c.metric : "(none)") << " / "
                                        << (c.enabled ? c.enabled : "(none)") << " fallbacks "
                                        << c.metricFallback << c.pageFallback);
        const IniFile file = IniFile::Parse(SettingsText(c.metric, "1.50", "10.00", c.enabled));
        ExpectSettings(ReadSettings(file, kPoint, c.metricFallback, c.pageFallback),
                       {c.metricRead, "1.50", 1.5L, "10.00", 10.0L, c.pageRead, false});
    }
}

// ---------------------------------------------------------------- writing the settings

TEST(WriteSettingsTest, FactorTextsFromTheBoxesAtClosing) {
    struct Case {
        const char* sfminBox;
        const char* sfmaxBox;
        NumberFormat fmt;
        const char* sfminText;
        const char* sfmaxText;
    };
    const Case cases[] = {
        {"", "", kPoint, "1.50", "10.00"},
        {"", "", kComma, "1,50", "10,00"},
        {"2.5", "4", kPoint, "2.50", "4.00"},
        // Two decimals only where they hold the value: what was typed is what is kept.
        {"1.234", "5.678", kPoint, "1.234", "5.678"},
        {"1.2340", "5.6780", kPoint, "1.234", "5.678"},
        {"2", "2.204", kPoint, "2.00", "2.204"},
        {"2,5", "2,754", kComma, "2,50", "2,754"},
        {"1.005", "100", kPoint, "1.005", "100.00"},
        {"2", "2.21", kPoint, "2.00", "2.21"},
        // Sfmax has to reach 1.1 x Sfmin, or it goes back to 10.
        {"2", "2.2", kPoint, "2.00", "2.20"},
        {"2", "2.19", kPoint, "2.00", "10.00"},
        {"5", "3", kPoint, "5.00", "10.00"},
        {"2", "", kPoint, "2.00", "10.00"},
        {"2", "abc", kPoint, "2.00", "10.00"},
        // Sfmax is not checked against 10 itself: a large Sfmin still gets 10.
        {"12", "", kPoint, "12.00", "10.00"},
        // Sfmax is judged against 1.5 when the Sfmin box holds no number.
        {"", "1.66", kPoint, "1.50", "1.66"},
        {"abc", "1.66", kPoint, "1.50", "1.66"},
        {"abc", "1.6", kPoint, "1.50", "10.00"},
        {"", "3", kPoint, "1.50", "3.00"},
        {"2,5", "3,5", kComma, "2,50", "3,50"},
        {"2.5", "3.5", kComma, "1,50", "10,00"},
        {"2,5", "1.7", kPoint, "1.50", "1.70"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.sfminBox << "' / '" << c.sfmaxBox << "' "
                                        << c.fmt.decimalSeparator);
        IniFile file;
        WriteSettings(file, true, c.sfminBox, c.sfmaxBox, true, c.fmt);
        EXPECT_EQ(file.ReadString("SFMinReq", "SFMinRequired"), c.sfminText);
        EXPECT_EQ(file.ReadString("SFMaxReq", "SFMaxRequired"), c.sfmaxText);
    }
}

TEST(WriteSettingsTest, NewFileHoldsTheFourSectionsInOrder) {
    IniFile file;
    WriteSettings(file, false, "", "", false, kPoint);
    EXPECT_EQ(file.Text(), "[Units]\nMetric=0\n"
                           "[SFMinReq]\nSFMinRequired=1.50\n"
                           "[SFMaxReq]\nSFMaxRequired=10.00\n"
                           "[QVN Catalogue]\nEnabled=0\n");
}

TEST(WriteSettingsTest, KeepsEverythingThatIsNotOurs) {
    IniFile file = IniFile::Parse("; settings of the stresses program\n"
                                  "[Window]\n"
                                  "Left=10\n"
                                  "Top=20\n"
                                  "\n"
                                  "[units]\n"
                                  "Colour=blue\n"
                                  "  METRIC = 0\n"
                                  "; kept comment\n"
                                  "Extra=x\n"
                                  "\n"
                                  "[SFMinReq]\n"
                                  "SFMinRequired=2.00\n"
                                  "Note=keep\n"
                                  "\n"
                                  "[Other]\n"
                                  "SFMaxRequired=5\n"
                                  "[SFMaxReq]\n"
                                  "[Tail]\n"
                                  "Z=9");
    WriteSettings(file, true, "2.5", "4", true, kPoint);
    EXPECT_EQ(file.Text(), "; settings of the stresses program\n"
                           "[Window]\n"
                           "Left=10\n"
                           "Top=20\n"
                           "\n"
                           "[units]\n"
                           "Colour=blue\n"
                           "METRIC=1\n"
                           "; kept comment\n"
                           "Extra=x\n"
                           "\n"
                           "[SFMinReq]\n"
                           "SFMinRequired=2.50\n"
                           "Note=keep\n"
                           "\n"
                           "[Other]\n"
                           "SFMaxRequired=5\n"
                           "[SFMaxReq]\n"
                           "SFMaxRequired=4.00\n"
                           "[Tail]\n"
                           "Z=9\n"
                           "[QVN Catalogue]\n"
                           "Enabled=1\n");
}

TEST(WriteSettingsTest, CrLfFileStaysCrLf) {
    const std::string text = "[Units]\r\nMetric=1\r\n[Other]\r\nA=1\r\n";
    IniFile file = IniFile::Parse(text);
    WriteSettings(file, false, "2", "3", true, kPoint);
    EXPECT_EQ(Visible(file.Text()), Visible("[Units]\r\nMetric=0\r\n[Other]\r\nA=1\r\n"
                                            "[SFMinReq]\r\nSFMinRequired=2.00\r\n"
                                            "[SFMaxReq]\r\nSFMaxRequired=3.00\r\n"
                                            "[QVN Catalogue]\r\nEnabled=1\r\n"));
}

// A user who switched the design page off and changed nothing finds the file as it was.
TEST(WriteSettingsTest, DisabledDesignPageSurvivesARun) {
    const std::string text = "[Units]\nMetric=1\n[SFMinReq]\nSFMinRequired=1.80\n"
                             "[SFMaxReq]\nSFMaxRequired=6.00\n[QVN Catalogue]\nEnabled=0\n";
    IniFile file = IniFile::Parse(text);
    const Settings read = ReadSettings(file, kPoint);
    ExpectSettings(read, {true, "1.80", 1.8L, "6.00", 6.0L, false, false});

    WriteSettings(file, read.MetricUnits, read.SfminText, read.SfMaxText, read.DesignPageEnabled,
                  kPoint);
    EXPECT_EQ(file.Text(), text);
}

// A file saved with a byte-order mark keeps its units, and a run writes it back as it was.
TEST(WriteSettingsTest, ByteOrderMarkFileSurvivesARun) {
    for (const std::string lineEnd : {"\n", "\r\n"}) {
        SCOPED_TRACE(Visible(lineEnd));
        const std::string text = "\xEF\xBB\xBF[Units]" + lineEnd + "Metric=1" + lineEnd +
                                 "[SFMinReq]" + lineEnd + "SFMinRequired=1.80" + lineEnd +
                                 "[SFMaxReq]" + lineEnd + "SFMaxRequired=6.00" + lineEnd +
                                 "[QVN Catalogue]" + lineEnd + "Enabled=1" + lineEnd;
        IniFile file = IniFile::Parse(text);
        // At start-up a missing "Metric" would mean imperial.
        const Settings read = ReadSettings(file, kPoint, false, true);
        ExpectSettings(read, {true, "1.80", 1.8L, "6.00", 6.0L, true, false});
        WriteSettings(file, read.MetricUnits, read.SfminText, read.SfMaxText,
                      read.DesignPageEnabled, kPoint);
        EXPECT_EQ(Visible(file.Text()), Visible(text));
    }
}

// "n" with `decimals` decimals: Decimal(1177, 3) is "1.177".
std::string Decimal(int n, int decimals) {
    int scale = 1;
    for (int i = 0; i < decimals; ++i) {
        scale *= 10;
    }
    std::string fraction = std::to_string(n % scale);
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    return std::to_string(n / scale) + "." + fraction;
}

// Every Sfmin the box takes with two decimals, with Sfmax at exactly 1.1 x Sfmin and a
// thousandth below it: the file is judged as the boxes judge the band, and the band at its
// bound is written as it was typed. (In binary, 1.1 x Sfmin falls on either side of the typed
// bound, depending on Sfmin.)
TEST(SettingsBandBoundaryTest, EveryTwoDecimalSfminAtItsBound) {
    for (int hundredths = 100; hundredths <= 500; ++hundredths) {
        const std::string sfmin = Decimal(hundredths, 2);
        const std::string atBound = Decimal(11 * hundredths, 3);
        const std::string below = Decimal(11 * hundredths - 1, 3);
        // A third decimal of 0 is not needed: "2.200" is stored as "2.20".
        const std::string stored =
            (11 * hundredths) % 10 == 0 ? Decimal(11 * hundredths / 10, 2) : atBound;
        SCOPED_TRACE(sfmin + " / " + atBound);

        const Settings read = ReadSettings(
            IniFile::Parse(SettingsText("0", sfmin.c_str(), atBound.c_str(), "0")), kPoint);
        EXPECT_FALSE(read.usedDefaults);
        EXPECT_EQ(read.SfMaxText, atBound);
        EXPECT_TRUE(
            ReadSettings(IniFile::Parse(SettingsText("0", sfmin.c_str(), below.c_str(), "0")),
                         kPoint)
                .usedDefaults);

        IniFile written;
        WriteSettings(written, false, sfmin, atBound, false, kPoint);
        EXPECT_EQ(written.ReadString("SFMaxReq", "SFMaxRequired"), stored);
        EXPECT_FALSE(ReadSettings(IniFile::Parse(written.Text()), kPoint).usedDefaults);
        IniFile refused;
        WriteSettings(refused, false, sfmin, below, false, kPoint);
        EXPECT_EQ(refused.ReadString("SFMaxReq", "SFMaxRequired"), "10.00");
    }
}

// What is written at closing is what the next start reads; only a band the boxes refuse is not
// written as it stands.
TEST(SettingsRoundTripTest, NextStartReadsWhatWasWritten) {
    struct Case {
        bool metric;
        const char* sfminBox;
        const char* sfmaxBox;
        bool page;
        NumberFormat fmt;
        Expected read;
    };
    const Case cases[] = {
        {false, "2", "2.21", false, kPoint, {false, "2.00", 2.0L, "2.21", 2.21L, false, false}},
        {true, "", "", true, kPoint, {true, "1.50", 1.5L, "10.00", 10.0L, true, false}},
        {false, "", "", true, kComma, {false, "1,50", 1.5L, "10,00", 10.0L, true, false}},
        {true, "3,25", "7", false, kComma, {true, "3,25", 3.25L, "7,00", 7.0L, false, false}},
        // Sfmin 12 keeps Sfmax at 10, a band the next start refuses.
        {false, "12", "", false, kPoint, kDefaultsPoint},
        // At the bound and just above it, as the boxes accept them.
        {false, "2", "2.2", false, kPoint, {false, "2.00", 2.0L, "2.20", 2.2L, false, false}},
        {false, "2", "2.204", false, kPoint, {false, "2.00", 2.0L, "2.204", 2.204L, false, false}},
        {true, "2,5", "2,75", true, kComma, {true, "2,50", 2.5L, "2,75", 2.75L, true, false}},
        // Just below: the box refuses it, and 10 is written instead.
        {false, "2", "2.19", false, kPoint, {false, "2.00", 2.0L, "10.00", 10.0L, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.sfminBox << "' / '" << c.sfmaxBox << "' "
                                        << c.fmt.decimalSeparator);
        IniFile written;
        WriteSettings(written, c.metric, c.sfminBox, c.sfmaxBox, c.page, c.fmt);
        const IniFile reread = IniFile::Parse(written.Text());
        ExpectSettings(ReadSettings(reread, c.fmt, !c.metric, !c.page), c.read);
    }
}

// ---------------------------------------------------------------- the report folder

TEST(ReportFolderTest, ComesBackAsItWasWritten) {
    const char* folders[] = {
        "/home/anna/reports",
        "C:\\Users\\anna\\Reports",
        "/home/anna/R\xC3\xA9sultats 2026",
        "/tmp/a=b;c[d]",
        " /leading blank",
        "/trailing blank ",
        "\"/in quotes\"",
        "'/in single quotes'",
        "\"/quote at the start only",
        "\t/tab",
    };
    const std::string settings = SettingsText("0", "2.00", "3.00", "1");
    for (const char* folder : folders) {
        SCOPED_TRACE(Visible(folder));
        IniFile file = IniFile::Parse(settings);
        WriteReportFolder(file, folder);
        const IniFile reread = IniFile::Parse(file.Text());
        EXPECT_EQ(ReadReportFolder(reread), folder);
        // In a section of its own, after what was there.
        EXPECT_EQ(file.Text().substr(0, settings.size()), settings);
        ExpectSettings(ReadSettings(reread, kPoint, true, true),
                       {false, "2.00", 2.0L, "3.00", 3.0L, true, false});
    }
}

TEST(ReportFolderTest, WritesOnlyWhatChanges) {
    // A hand-written value that already names the folder stays as it is, quotes and all.
    const std::string quoted = "[Reports]\nFolder=\"/srv/reports\"\n[Zeta]\nz=1\n";
    IniFile file = IniFile::Parse(quoted);
    EXPECT_EQ(ReadReportFolder(file), "/srv/reports");
    WriteReportFolder(file, "/srv/reports");
    EXPECT_EQ(file.Text(), quoted);
    // No folder yet, or one that cannot be kept on one line: the file is left alone.
    WriteReportFolder(file, "");
    WriteReportFolder(file, "/srv/two\nlines");
    EXPECT_EQ(file.Text(), quoted);
    WriteReportFolder(file, "/srv/other");
    EXPECT_EQ(file.Text(), "[Reports]\nFolder=/srv/other\n[Zeta]\nz=1\n");

    EXPECT_EQ(ReadReportFolder(IniFile()), "");
    IniFile empty;
    WriteReportFolder(empty, "");
    EXPECT_EQ(empty.Text(), "");
}

// The settings file may have been edited, damaged or replaced: whatever it holds, the
// program starts, and writing at closing leaves a file the next start reads.
TEST(HostileSettingsFileTest, ReadsAsDefaultsOrAsWhatItSays) {
    constexpr Expected kSays{false, "2.00", 2.0L, "3.00", 3.0L, false, false};
    const std::string valid = "[Units]\nMetric=0\n[SFMinReq]\nSFMinRequired=2.00\n"
                              "[SFMaxReq]\nSFMaxRequired=3.00\n[QVN Catalogue]\nEnabled=0\n";
    std::string everyByte;
    for (int b = 0; b < 256; ++b) {
        everyByte += static_cast<char>(b);
    }
    struct Case {
        const char* what;
        std::string text;
        Expected read;
    };
    const Case cases[] = {
        {"NUL bytes only", std::string(64, '\0'), kDefaultsPoint},
        {"every byte value", everyByte + everyByte, kDefaultsPoint},
        {"UTF-16 text", "\xFF\xFE[\0U\0n\0i\0t\0s\0]\0\r\0\n\0"s, kDefaultsPoint},
        {"invalid UTF-8 factor",
         "[SFMinReq]\nSFMinRequired=\xC3\x28\n[SFMaxReq]\n"
         "SFMaxRequired=3\n",
         kDefaultsPoint},
        {"NUL after a factor", "[SFMinReq]\nSFMinRequired=2\0\n[SFMaxReq]\nSFMaxRequired=3\n"s,
         kDefaultsPoint},
        {"NUL in a section name",
         "[SFMin\0Req]\nSFMinRequired=2\n[SFMaxReq]\n"
         "SFMaxRequired=3\n"s,
         kDefaultsPoint},
        {"factor too large for any number",
         "[SFMinReq]\nSFMinRequired=1.5\n[SFMaxReq]\nSFMaxRequired=" + std::string(5000, '9') +
             "e999999\n",
         kDefaultsPoint},
        {"'[' without ']' hides the sections", "[Units\nMetric=0\n[SFMinReq\nSFMinRequired=2\n",
         kDefaultsPoint},
        {"'=' without keys", "=\n==\n=2.00\n[=]\n[]\n=3.00\n", kDefaultsPoint},
        {"factors in the wrong sections",
         "[SFMaxReq]\nSFMinRequired=2\n[SFMinReq]\n"
         "SFMaxRequired=3\n",
         kDefaultsPoint},
        {"factors only in a second copy of their section",
         "[SFMinReq]\n[SFMaxReq]\nSFMaxRequired=3\n[SFMinReq]\nSFMinRequired=2\n", kDefaultsPoint},
        {"as written", valid, kSays},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF" + valid, kSays},
        {"CR only",
         "[Units]\rMetric=0\r[SFMinReq]\rSFMinRequired=2.00\r[SFMaxReq]\r"
         "SFMaxRequired=3.00\r[QVN Catalogue]\rEnabled=0",
         kSays},
        {"mixed line ends",
         "[Units]\r\nMetric=0\n[SFMinReq]\rSFMinRequired=2.00\n\r"
         "[SFMaxReq]\r\n\r\nSFMaxRequired=3.00\r[QVN Catalogue]\nEnabled=0",
         kSays},
        {"duplicates: the first counts",
         "[Units]\nMetric=0\nMetric=1\n[SFMinReq]\nSFMinRequired=2.00\nSFMinRequired=x\n"
         "[SFMaxReq]\nSFMaxRequired=3.00\n[SFMinReq]\nSFMinRequired=9\n"
         "[QVN Catalogue]\nEnabled=0\n[QVN Catalogue]\nEnabled=1\n",
         kSays},
        {"quotes and blanks",
         "[Units]\nMetric = '0'\n[ SFMinReq ]\n SFMinRequired = \"2.00\"\n"
         "[SFMaxReq]\n\tSFMaxRequired\t=\t3.00\t\n[QVN Catalogue]\n"
         "Enabled=\"0\"\n",
         kSays},
        {"binary noise around the keys",
         "\x01\x02\xFF\n" + valid.substr(0, 17) + "\xFE\xFF\0\n"s + valid.substr(17) + "\x80",
         kSays},
        {"one long line before the keys", std::string(100000, 'x') + "\n" + valid, kSays},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        IniFile file = IniFile::Parse(c.text);
        ExpectSettings(ReadSettings(file, kPoint, true, true), c.read);

        WriteSettings(file, true, "4", "9", true, kPoint);
        ExpectSettings(ReadSettings(IniFile::Parse(file.Text()), kPoint, false, false),
                       {true, "4.00", 4.0L, "9.00", 9.0L, true, false});
    }
}

// ---------------------------------------------------------------- the recent design files

TEST(RecentFilesTest, ComeBackInOrderWhateverTheirNames) {
    const std::vector<std::string> paths = {
        "/home/anna/Wall A.qvjx", " /leading blank.qvjx",
        "\"/in quotes\".qvjx",    "/home/anna/R\xC3\xA9sultats/b=c;d[e].qvjx",
        "C:\\walls\\north.qvjx",
    };
    const std::string settings = SettingsText("1", "1.50", "10.00", "1");
    IniFile file = IniFile::Parse(settings);
    WriteRecentFiles(file, paths);
    const IniFile reread = IniFile::Parse(file.Text());
    EXPECT_EQ(ReadRecentFiles(reread), paths);
    EXPECT_EQ(file.Text().substr(0, settings.size()), settings);
    ExpectSettings(ReadSettings(reread, kPoint, false, true),
                   {true, "1.50", 1.5L, "10.00", 10.0L, true, false});
}

TEST(RecentFilesTest, AShorterListLeavesNoOldEntries) {
    IniFile file;
    WriteRecentFiles(file, {"/a.qvjx", "/b.qvjx", "/c.qvjx"});
    WriteRecentFiles(file, {"/c.qvjx", "/two\nlines.qvjx", ""});
    EXPECT_EQ(ReadRecentFiles(IniFile::Parse(file.Text())), std::vector<std::string>{"/c.qvjx"});
}

TEST(RecentFilesTest, AHandWrittenSectionIsReadWithCare) {
    // Repeats and gaps are passed over; keys past the eighth are not read.
    const IniFile file = IniFile::Parse("[recent files]\nFile1=/a.qvjx\nFile2=\nFile3=/a.qvjx\n"
                                        "File4=/b.qvjx\nFile9=/z.qvjx\n");
    EXPECT_EQ(ReadRecentFiles(file), (std::vector<std::string>{"/a.qvjx", "/b.qvjx"}));
    EXPECT_TRUE(ReadRecentFiles(IniFile{}).empty());
}

TEST(RecentFilesTest, TheLastOneUsedComesFirstAndTheListStaysAtEight) {
    std::vector<std::string> list;
    for (int i = 1; i <= 10; ++i) {
        list = WithRecentFile(list, "/f" + std::to_string(i) + ".qvjx");
    }
    ASSERT_EQ(list.size(), kMaxRecentFiles);
    EXPECT_EQ(list.front(), "/f10.qvjx");
    EXPECT_EQ(list.back(), "/f3.qvjx");
    list = WithRecentFile(list, "/f5.qvjx");
    ASSERT_EQ(list.size(), kMaxRecentFiles);
    EXPECT_EQ(list[0], "/f5.qvjx");
    EXPECT_EQ(list[1], "/f10.qvjx");
    EXPECT_EQ(std::count(list.begin(), list.end(), "/f5.qvjx"), 1);
    IniFile file;
    WriteRecentFiles(file, std::vector<std::string>(12, "/same.qvjx"));
    EXPECT_EQ(ReadRecentFiles(file), std::vector<std::string>{"/same.qvjx"});
}

} // namespace
} // namespace qvjx
