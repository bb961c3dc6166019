/*
 * Tests the text helpers that ignore the process locale: printf-like directives for floats,
 * integers and strings, the FormatFixed and FormatGeneral roundings, ParseNumber, and conversion
 * between Windows-1252 and UTF-8. Each formatter and ParseNumber takes a NumberFormat whose
 * decimal separator stands in place of the point, so values are checked with both kPoint and
 * kComma. Malformed directives yield empty text, and ParseNumber reports a rejected text as an
 * empty optional. One fixture switches the C process locale to a comma locale, skipping when none
 * is installed, and resets it to "C" afterwards. The Cp1252 tests pair decoding, encoding and the
 * representability check on the same inputs.
 */
#include "text/Cp1252.h"
#include "text/NumberFormat.h"

#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

namespace qvjx {
namespace {

// The two formats differ only in the decimal separator. The helpers take it as an argument instead
// of reading the process locale, which the CommaLocaleTest fixture relies on.
constexpr NumberFormat kPoint{'.'};
constexpr NumberFormat kComma{','};

// ---------------------------------------------------------------- directives

TEST(FormatFloatTest, FollowsPrintf) {
    struct Case {
        const char* directive;
        long double value;
        NumberFormat fmt;
        const char* expected;
    };
    // A directive is '%', an optional '-', an optional width, an optional '.' with optional
    // digits, then 'f'. With '-' the padding goes on the right, otherwise on the left. In "%10.1f"
    // with -4651.94 the text "-4651.9" has seven characters, so three blanks precede it.
    const Case cases[] = {
        {"%10.2f", 1.5L, kPoint, "      1.50"},
        {"%10.2f", 1.5L, kComma, "      1,50"},
        {"%-10.2f", 3.14159L, kComma, "3,14      "},
        {"%10.1f", -4651.94L, kPoint, "   -4651.9"},
        // Widths pad but never cut.
        {"%1.0f", 4651.9L, kPoint, "4652"},
        // A width of 0 is no zero-padding flag.
        {"%0.1f", 8.5162L, kComma, "8,5"},
        {"%0.0f", 250000.4L, kPoint, "250000"},
        {"%8.0f", 1e20L, kPoint, "100000000000000000000"},
        // Exact binary ties go to even; 2.675 is really 2.67499999... and rounds down.
        {"%10.2f", 0.125L, kPoint, "      0.12"},
        {"%10.2f", 0.375L, kPoint, "      0.38"},
        {"%7.0f", -12.5L, kPoint, "    -12"},
        {"%7.0f", 13.5L, kPoint, "     14"},
        {"%.2f", static_cast<long double>(2.675), kPoint, "2.67"},
        // printf keeps the sign of a negative zero and of negatives that round to zero.
        {"%1.0f", -0.0L, kPoint, "-0"},
        {"%5.2f", -0.004L, kComma, "-0,00"},
        // No precision means six decimals; a lone point means none.
        {"%f", 1.0L, kPoint, "1.000000"},
        {"%5.f", 2.5L, kPoint, "    2"},
        // The full extended precision is used: 2^53 + 1 has no double.
        {"%.0f", 9007199254740993.0L, kPoint, "9007199254740993"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.directive << " " << static_cast<double>(c.value));
        EXPECT_EQ(FormatFloat(c.directive, c.value, c.fmt), c.expected);
    }
}

TEST(FormatStringTest, PadsAndCutsOnlyByPrecision) {
    struct Case {
        const char* directive;
        std::string text;
        std::string expected;
    };
    // Precision cuts before width pads. "%11.9s" on twelve letters keeps the first nine and then
    // puts two blanks in front, while on "ABC" it puts eight. Without a precision nothing is ever
    // cut.
    const Case cases[] = {
        {"%-28s", "Sheet pile", "Sheet pile                  "},
        {"%10s", "Anchor", "    Anchor"},
        {"%10s", "Longer than ten", "Longer than ten"},
        {"%11.9s", "ABCDEFGHIJKL", "  ABCDEFGHI"},
        {"%11.9s", "ABC", "        ABC"},
        {"%-11.9s", "ABCDEFGHIJKL", "ABCDEFGHI  "},
        {"%.0s", "gone", ""},
        {"%s", "", ""},
        // One byte is one character, whatever the byte.
        {"%4s", "m\xB2", "  m\xB2"},
        {"%4s", std::string("a\0b", 3), std::string(" a\0b", 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.directive);
        EXPECT_EQ(FormatString(c.directive, c.text), c.expected);
    }
}

TEST(FormatIntTest, PadsWithoutCutting) {
    struct Case {
        const char* directive;
        long long value;
        const char* expected;
    };
    // The minimum long long is included because negating it overflows, yet all nineteen digits
    // must still come out. As with the other formatters, a narrow width such as 2 on 12345 leaves
    // all five digits.
    const Case cases[] = {
        {"%-20d", 42, "42                  "},
        {"%5d", -7, "   -7"},
        {"%2d", 12345, "12345"},
        {"%d", std::numeric_limits<long long>::min(), "-9223372036854775808"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.directive);
        EXPECT_EQ(FormatInt(c.directive, c.value), c.expected);
    }
}

TEST(DirectiveTest, MalformedDirectivesYieldEmptyText) {
    // Each directive breaks one rule: a missing '%' or conversion letter, a letter other than 'f',
    // text before or after it (even a blank), the '+' and '0' flags, a doubled point or minus, a
    // minus after the width or in the precision, or a width or precision of 99999. A precision of
    // 200 is still accepted, as a later test shows.
    const char* const floatDirectives[] = {
        "",        "%",       "f",       "10.2f",   "%10.2",   "%10.2d",
        "%10.2s",  "%10.2fx", "x%10.2f", " %10.2f", "%+10.2f", "%010.2f",
        "%10..2f", "%1-0f",   "%--5f",   "%10.-2f", "%99999f", "%.99999f",
    };
    for (const char* directive : floatDirectives) {
        SCOPED_TRACE(directive);
        EXPECT_EQ(FormatFloat(directive, 1.5L, kPoint), "");
    }
    // FormatInt takes no precision at all, not even an empty one, and takes only 'd'.
    const char* const intDirectives[] = {"%5.2d", "%.d", "%5f", "%5s", "%5"};
    for (const char* directive : intDirectives) {
        SCOPED_TRACE(directive);
        EXPECT_EQ(FormatInt(directive, 7), "");
    }
    // Only 's' is taken, and the directive must end right after it. "%5.s." fails on its trailing
    // point and "s" on its missing '%'.
    const char* const stringDirectives[] = {"%5d", "%5f", "%5.s.", "s"};
    for (const char* directive : stringDirectives) {
        SCOPED_TRACE(directive);
        EXPECT_EQ(FormatString(directive, "text"), "");
    }
}

// ---------------------------------------------------------------- FormatFixed

TEST(FormatFixedTest, RoundsOnceToDecimalsOrEightSignificantDigits) {
    struct Case {
        long double value;
        int decimals;
        NumberFormat fmt;
        const char* expected;
    };
    // The coarser of the two limits wins. 1234567.891 at two decimals keeps eight significant
    // digits, 1234567.9, and the missing decimal is written as a zero. 0.000123456789 at ten
    // decimals stops at 0.0001234568, seven significant digits. At twelve decimals the eighth
    // digit limits it to 0.00012345679, padded to 0.000123456790.
    const Case cases[] = {
        {1.53L, 2, kPoint, "1.53"},
        {1.53L, 2, kComma, "1,53"},
        {1.53L, 0, kPoint, "2"},
        {4651.9L, 1, kPoint, "4651.9"},
        {99.996L, 2, kPoint, "100.00"},
        {123456.789L, 2, kPoint, "123456.79"},
        {1234567.891L, 2, kPoint, "1234567.90"},
        {123456789.123L, 2, kPoint, "123456790.00"},
        {1e20L, 2, kPoint, "100000000000000000000.00"},
        {0.000123456789L, 10, kPoint, "0.0001234568"},
        {0.000123456789L, 12, kPoint, "0.000123456790"},
        {0, 3, kPoint, "0.000"},
        {-1.5L, 1, kComma, "-1,5"},
        // Binary ties go to even, at the decimals and at the eighth digit alike.
        {0.125L, 2, kPoint, "0.12"},
        {0.375L, 2, kPoint, "0.38"},
        {12345678.5L, 1, kPoint, "12345678.0"},
        {12345677.5L, 1, kPoint, "12345678.0"},
        // The carry from the eighth digit adds a ninth integer digit.
        {99999999.5L, 2, kPoint, "100000000.00"},
        // Rounding to two decimals first would make 1234567.75, a tie going up to .8.
        {1234567.749L, 2, kPoint, "1234567.70"},
        // Negative zeros and negatives that round to zero print as zero.
        {-0.0L, 2, kPoint, "0.00"},
        {-0.004L, 2, kPoint, "0.00"},
        {-0.4L, 0, kPoint, "0"},
        // Fewer than no decimals is taken as none.
        {1.53L, -1, kPoint, "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<double>(c.value) << " with " << c.decimals);
        // Unlike FormatFloat, which keeps "-0,00", FormatFixed drops the sign of anything that
        // rounds to zero.
        EXPECT_EQ(FormatFixed(c.value, c.decimals, c.fmt), c.expected);
    }
}

// ---------------------------------------------------------------- FormatGeneral

TEST(FormatGeneralTest, ShortestWithFifteenSignificantDigits) {
    struct Case {
        long double value;
        NumberFormat fmt;
        const char* expected;
    };
    // Rounding to fifteen significant digits comes first, then trailing zeros and a bare separator
    // are dropped, and only then is the notation chosen. 999999999999999.9 rounds to
    // 1000000000000000, sixteen integer digits, hence 1E15. The exponent is written with a capital
    // E, no plus sign and no leading zeros.
    const Case cases[] = {
        {355, kPoint, "355"},
        {6.89714L, kPoint, "6.89714"},
        {0.1L, kPoint, "0.1"},
        {0, kPoint, "0"},
        {-0.0L, kPoint, "0"},
        {51.5L, kComma, "51,5"},
        {-7, kPoint, "-7"},
        {1000, kPoint, "1000"},
        {static_cast<long double>(1.0 / 3.0), kPoint, "0.333333333333333"},
        {static_cast<long double>(2.0 / 3.0), kPoint, "0.666666666666667"},
        {static_cast<long double>(0.1 + 0.2), kPoint, "0.3"},
        {1.23456789012345678L, kPoint, "1.23456789012346"},
        {0.00012L, kPoint, "0.00012"},
        // Fixed notation holds from 1e-5 up to fifteen integer digits.
        {1e-5L, kPoint, "0.00001"},
        {999999999999999.0L, kPoint, "999999999999999"},
        {-123456789012345.0L, kComma, "-123456789012345"},
        // Outside it: scientific, judged after rounding to fifteen digits.
        {9.99999e-6L, kPoint, "9.99999E-6"},
        {1.5e-6L, kPoint, "1.5E-6"},
        {1.5e-6L, kComma, "1,5E-6"},
        {1e-300L, kPoint, "1E-300"},
        {1e15L, kPoint, "1E15"},
        {999999999999999.9L, kPoint, "1E15"},
        {1e20L, kPoint, "1E20"},
        {-2.5e15L, kPoint, "-2.5E15"},
        {1.234567890123456e300L, kPoint, "1.23456789012346E300"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<double>(c.value));
        EXPECT_EQ(FormatGeneral(c.value, c.fmt), c.expected);
    }
}

TEST(NumberFormatTest, LongRenderingsAreComplete) {
    EXPECT_EQ(FormatFloat("%.200f", 0.5L, kComma), "0,5" + std::string(199, '0'));
    const std::string huge = FormatFloat("%.1f", std::ldexp(1.0L, 1000), kPoint);
    // 2^1000 has 302 decimal digits; with "%.1f" the point and one zero bring the length to 304.
    EXPECT_EQ(huge.size(), 302u + 2u);
    // The 304-character text parses back to exactly the double 2^1000.
    EXPECT_EQ(ParseNumber(huge, kPoint), std::ldexp(1.0, 1000));
    // Past the eighth significant digit FormatFixed writes zeros, so 1e300 prints as a one and 300
    // zeros, whatever its binary value holds further down.
    EXPECT_EQ(FormatFixed(1e300L, 2, kPoint), "1" + std::string(300, '0') + ".00");
    // Forty decimals put the 1 at the thirtieth place after 29 zeros, followed by ten more zeros.
    // Unlike -0.004 at two decimals, the value stays nonzero after rounding and keeps its minus
    // sign.
    EXPECT_EQ(FormatFixed(-1e-30L, 40, kPoint),
              "-0." + std::string(29, '0') + "1" + std::string(10, '0'));
    // The largest and the smallest long double print with four-digit exponents, far past the
    // double range. The expected digits are those of the 80-bit extended long double.
    EXPECT_EQ(FormatGeneral(std::numeric_limits<long double>::max(), kPoint),
              "1.18973149535723E4932");
    EXPECT_EQ(FormatGeneral(-std::numeric_limits<long double>::denorm_min(), kPoint),
              "-3.64519953188247E-4951");
}

// Infinities and NaN come out in lower case, with the sign of a negative infinity. A width still
// pads them: "%6.2f" puts two blanks before the four characters of "-inf".
TEST(NumberFormatTest, NonFiniteValuesAreSpelledOut) {
    const long double inf = std::numeric_limits<long double>::infinity();
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    EXPECT_EQ(FormatFixed(inf, 2, kPoint), "inf");
    EXPECT_EQ(FormatGeneral(-inf, kPoint), "-inf");
    EXPECT_EQ(FormatGeneral(nan, kPoint), "nan");
    EXPECT_EQ(FormatFloat("%6.2f", -inf, kPoint), "  -inf");
}

// ---------------------------------------------------------------- ParseNumber

TEST(ParseNumberTest, AcceptsPlainDecimalNumbers) {
    struct Case {
        const char* text;
        NumberFormat fmt;
        double expected;
    };
    // Surrounding blanks and tabs are skipped. A leading '+' or '-' is allowed, and so is an
    // exponent with its own sign. Either side of the separator may be empty, but not both.
    const Case cases[] = {
        {"12", kPoint, 12},
        {"  12 ", kPoint, 12},
        {"\t7\t", kComma, 7},
        {"+3", kPoint, 3},
        {"-0,5", kComma, -0.5},
        {"0.1", kPoint, 0.1},
        {"4651,9", kComma, 4651.9},
        {"1e3", kPoint, 1000},
        {"1E-2", kPoint, 0.01},
        {"2,5e+2", kComma, 250},
        {".5", kPoint, 0.5},
        {"-,5", kComma, -0.5},
        {"5.", kPoint, 5},
        {"007", kPoint, 7},
        {"1.7976931348623157e308", kPoint, std::numeric_limits<double>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> parsed = ParseNumber(c.text, c.fmt);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.expected);
    }
}

TEST(ParseNumberTest, RejectsEverythingElse) {
    struct Case {
        const char* text;
        NumberFormat fmt;
    };
    // A newline is not skipped the way tabs are. The other separator and thousands groupings are
    // refused, and so are words such as inf and nan and hex notation. Exponents that leave the
    // double range fail rather than giving infinity or zero, whether too large (1e309) or too
    // small (1e-400).
    const Case cases[] = {
        {"", kPoint},       {" ", kPoint},       {"1.2.3", kPoint},   {"1 000", kPoint},
        {"abc", kPoint},    {"12a", kPoint},     {"inf", kPoint},     {"-inf", kPoint},
        {"nan", kPoint},    {"0x10", kPoint},    {"--1", kPoint},     {"+-1", kPoint},
        {"- 1", kPoint},    {"1e", kPoint},      {"1e+", kPoint},     {"e5", kPoint},
        {"1e5.5", kPoint},  {".", kPoint},       {"-", kPoint},       {"1.5", kComma},
        {"1,5", kPoint},    {"1,000.5", kPoint}, {"1.000,5", kComma}, {"1e309", kPoint},
        {"-1e309", kPoint}, {"1e-400", kPoint},  {"12\n", kPoint},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "'" << c.text << "' with '" << c.fmt.decimalSeparator << "'");
        const std::optional<double> parsed = ParseNumber(c.text, c.fmt);
        // value_or(0) lets the message show what a wrongly accepted text was read as, without
        // touching an empty optional.
        EXPECT_FALSE(parsed.has_value()) << "read as " << parsed.value_or(0);
    }
}

TEST(ParseNumberTest, ReadsBackWhatTheFormattersWrite) {
    // 1.5e-6 and 2.5e15 land in scientific notation for FormatGeneral, so the E form must read
    // back with either separator too.
    const double values[] = {0.1, -4651.9, 1.0 / 3.0, 1.5e-6, 2.5e15, 123456789.123};
    for (const NumberFormat fmt : {kPoint, kComma}) {
        for (const double value : values) {
            SCOPED_TRACE(testing::Message() << value << " with '" << fmt.decimalSeparator << "'");
            const auto general = ParseNumber(FormatGeneral(value, fmt), fmt);
            ASSERT_TRUE(general.has_value());
            // Fifteen significant digits keep the relative error below 1e-14: 1/3 prints as
            // 0.333333333333333, about 3.3e-16 off.
            EXPECT_NEAR(*general, value, std::fabs(value) * 1e-14);
            // The blanks that the width of 12 puts in front are skipped on reading. The three
            // decimals must give the same double as rounding value * 1000 to an integer and
            // dividing back.
            EXPECT_EQ(ParseNumber(FormatFloat("%12.3f", value, fmt), fmt),
                      std::round(value * 1000) / 1000);
        }
    }
}

// ---------------------------------------------------------------- process locale

// Qt sets the process locale from the environment; a comma locale must not change anything.
class CommaLocaleTest : public testing::Test {
protected:
    void SetUp() override {
        // Several names are tried because installed locale names differ between systems. setlocale
        // returns null for a name it cannot set, and if none works the test is skipped rather than
        // run under a point locale.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8",
                                 "nl_NL.UTF-8", "de_DE", "fr_FR"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) {
                return;
            }
        }
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    // Restoring "C" keeps the comma locale from leaking into tests that run later in the same
    // process.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(CommaLocaleTest, OutputAndParsingIgnoreIt) {
    // Confirms that the chosen locale really uses a comma, so the checks below cannot pass merely
    // under a point locale.
    ASSERT_EQ(*std::localeconv()->decimal_point, ',');
    // With kPoint every routine still writes and reads a point, and kComma still reads a comma;
    // the process setting changes neither.
    EXPECT_EQ(FormatFloat("%6.2f", 1.5L, kPoint), "  1.50");
    EXPECT_EQ(FormatFixed(1234567.891L, 2, kPoint), "1234567.90");
    EXPECT_EQ(FormatGeneral(51.5L, kPoint), "51.5");
    EXPECT_EQ(FormatGeneral(1.5e-6L, kPoint), "1.5E-6");
    EXPECT_EQ(ParseNumber("1.5", kPoint), 1.5);
    EXPECT_FALSE(ParseNumber("1,5", kPoint).has_value());
    EXPECT_EQ(ParseNumber("1,5", kComma), 1.5);
}

// ---------------------------------------------------------------- Windows-1252

std::string AllBytes() {
    // All 256 byte values in order, NUL included; appending through += keeps the zero byte inside
    // the string.
    std::string bytes;
    for (int b = 0; b < 256; ++b) {
        bytes += static_cast<char>(b);
    }
    return bytes;
}

TEST(Cp1252Test, DecodesEachByteToItsCharacter) {
    struct Case {
        unsigned char byte;
        std::string utf8;
    };
    // Bytes below 0x80 pass through unchanged, NUL included, and the others become two- or
    // three-byte UTF-8 sequences.
    const Case cases[] = {
        {0x00, std::string(1, '\0')},
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0x80, "\xE2\x82\xAC"}, // euro sign
        {0x82, "\xE2\x80\x9A"},
        {0x83, "\xC6\x92"},
        {0x8A, "\xC5\xA0"}, // S caron
        {0x8C, "\xC5\x92"},
        {0x96, "\xE2\x80\x93"}, // en dash
        {0x99, "\xE2\x84\xA2"}, // trade mark
        {0x9F, "\xC5\xB8"},     // Y diaeresis
        // The undefined bytes keep the C1 control of their value.
        {0x81, "\xC2\x81"},
        {0x8D, "\xC2\x8D"},
        {0x8F, "\xC2\x8F"},
        {0x90, "\xC2\x90"},
        {0x9D, "\xC2\x9D"},
        // From 0xA0 on the byte is the Latin-1 code point.
        {0xA0, "\xC2\xA0"},
        {0xB2, "\xC2\xB2"},
        {0xB3, "\xC2\xB3"},
        {0xE9, "\xC3\xA9"},
        {0xFF, "\xC3\xBF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "byte " << static_cast<int>(c.byte));
        EXPECT_EQ(Cp1252ToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8);
    }
    // Inside a longer string decoding still goes byte by byte: ASCII letters stay as they are and
    // each high byte expands in place.
    EXPECT_EQ(Cp1252ToUtf8("L\xE4nge 5 m\xB2 \x80"), "L\xC3\xA4nge 5 m\xC2\xB2 \xE2\x82\xAC");
}

TEST(Cp1252Test, EveryByteSurvivesTheRoundTrip) {
    const std::string bytes = AllBytes();
    const std::string utf8 = Cp1252ToUtf8(bytes);
    // Every decoded character has a byte to return to, including the C1 controls of the five
    // undefined bytes, so all 256 bytes come back in order.
    EXPECT_TRUE(IsCp1252Representable(utf8));
    EXPECT_EQ(Utf8ToCp1252(utf8), bytes);
}

TEST(Cp1252Test, EncodesWhatItCanAndSubstitutesTheRest) {
    struct Case {
        std::string utf8;
        std::string bytes;
        bool representable;
    };
    // Encoding replaces each character it cannot map with a substitute and still encodes the rest,
    // and the representability check is false for every case that needed one. "Plain text?" shows
    // that a '?' already in the input is no substitute.
    const Case cases[] = {
        {"", "", true},
        {"Plain text?", "Plain text?", true},
        {"\xE2\x82\xAC 10", "\x80 10", true},
        {"\xC5\xA0\xC5\xB8", "\x8A\x9F", true},
        {"5 m\xC2\xB2", "5 m\xB2", true},
        {"\xC2\x81", "\x81", true},
        // U+0080 is a C1 control the code page gives no byte to.
        {"\xC2\x80", "?", false},
        {"\xC4\x80", "?", false},         // U+0100
        {"a\xE4\xB8\xADz", "a?z", false}, // U+4E2D
        {"\xCE\xA9", "?", false},         // U+03A9
        {"\xF0\x9F\x98\x80", "?", false}, // U+1F600
        // A broken character costs one substitute and spares what follows.
        {"x\x80y", "x?y", false},
        {"\xE2\x82z", "?z", false},
        {"x\xE2\x82", "x?", false},
        {"\xC3\xC3\xA9", "?\xE9", false},
    };
    for (const auto& c : cases) {
        // PrintToString escapes the raw bytes so the trace shows them readably.
        SCOPED_TRACE(testing::PrintToString(c.utf8));
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.bytes);
        EXPECT_EQ(IsCp1252Representable(c.utf8), c.representable);
    }
}

TEST(Cp1252Test, ForbiddenUtf8FormsBecomeOnlySubstitutes) {
    // Decoding any of these leniently would smuggle in a real character ('/' or a byte).
    const std::string malformed[] = {
        "\xC0\xAF",         // overlong '/'
        "\xE0\x80\xAF",     // overlong '/'
        "\xF0\x80\x80\xAF", // overlong '/'
        "\xC1\xBF",         // overlong U+007F
        "\xED\xA0\x80",     // surrogate U+D800
        "\xF4\x90\x80\x80", // past U+10FFFF
        "\xF8\x88\x80\x80\x80",
        "\xFE",
        "\xFF",
    };
    for (const auto& text : malformed) {
        SCOPED_TRACE(testing::PrintToString(text));
        const std::string bytes = Utf8ToCp1252(text);
        // An empty result would pass the next check, since find_first_not_of on an empty string
        // also returns npos.
        ASSERT_FALSE(bytes.empty());
        // Only substitutes may appear. Their count is left open, so a form may cost one substitute
        // or several.
        EXPECT_EQ(bytes.find_first_not_of(kCp1252Substitute), std::string::npos) << bytes;
        EXPECT_FALSE(IsCp1252Representable(text));
    }
}

} // namespace
} // namespace qvjx
