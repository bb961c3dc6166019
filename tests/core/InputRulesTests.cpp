#include "design/InputRules.h"

#include <gtest/gtest.h>
#include <string>

#include "design/SfBand.h"

namespace qvjx {
namespace {

constexpr NumberFormat kPoint{'.'};
constexpr NumberFormat kComma{','};

TEST(AcceptNumericKeyTest, DigitsBackspaceAndOneSeparator) {
    struct Case {
        char32_t key;
        const char* text;
        NumberFormat fmt;
        bool accepted;
    };
    const Case cases[] = {
        {U'0', "", kPoint, true},
        {U'9', "12.5", kPoint, true},
        {8, "12.5", kPoint, true},
        {U'.', "12", kPoint, true},
        {U'.', "1.2", kPoint, false},
        {U',', "12", kComma, true},
        {U',', "1,2", kComma, false},
        // The other separator is not a number character.
        {U'.', "12", kComma, false},
        {U',', "12", kPoint, false},
        {U'-', "", kPoint, false},
        {U'+', "", kPoint, false},
        {U' ', "1", kPoint, false},
        {U'e', "1", kPoint, false},
        {U'a', "", kPoint, false},
        // Copy, paste and cut arrive as control characters.
        {3, "1", kPoint, false},
        {22, "1", kPoint, false},
        {24, "1", kPoint, false},
        {13, "1", kPoint, false},
        // Codes above 255 whose low byte is a digit or the separator.
        {0x130, "", kPoint, false},
        {0x12E, "", kPoint, false},
        {U'\u00B2', "", kPoint, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << static_cast<unsigned>(c.key) << " text "
                                        << c.text << " separator " << c.fmt.decimalSeparator);
        EXPECT_EQ(AcceptNumericKey(c.key, c.text, c.fmt), c.accepted);
    }
}

TEST(AcceptDigitKeyTest, DigitsAndBackspaceOnly) {
    for (char32_t key = U'0'; key <= U'9'; ++key) {
        EXPECT_TRUE(AcceptDigitKey(key)) << static_cast<unsigned>(key);
    }
    EXPECT_TRUE(AcceptDigitKey(kBackspace));
    for (char32_t key : {U'.', U',', U'-', U'a', U' ', char32_t{13}, char32_t{0x130}}) {
        EXPECT_FALSE(AcceptDigitKey(key)) << static_cast<unsigned>(key);
    }
}

TEST(WrongInputMessageTest, ShowsTheKeyAsUtf8) {
    EXPECT_EQ(WrongInputMessage(U'a'), " Enter only values > 0. Wrong input:  a");
    EXPECT_EQ(WrongInputMessage(U'-'), " Enter only values > 0. Wrong input:  -");
    EXPECT_EQ(WrongInputMessage(U'\u00E9'), " Enter only values > 0. Wrong input:  \xC3\xA9");
    EXPECT_EQ(WrongInputMessage(U'\u20AC'), " Enter only values > 0. Wrong input:  \xE2\x82\xAC");
    EXPECT_EQ(WrongInputMessage(U'\U0001F600'),
              " Enter only values > 0. Wrong input:  \xF0\x9F\x98\x80");
    // Not a character at all: the replacement character, never broken UTF-8.
    EXPECT_EQ(WrongInputMessage(0xD800), " Enter only values > 0. Wrong input:  \xEF\xBF\xBD");
}

TEST(RangeTextTest, LimitInTheUnitsOfTheBox) {
    struct Case {
        Quantity q;
        bool metric;
        NumberFormat fmt;
        const char* expected;
    };
    const Case cases[] = {
        {Quantity::Moment, true, kPoint, " 0 < Bending moment =< 20700"},
        {Quantity::Moment, false, kPoint, " 0 < Bending moment =< 4651.9"},
        {Quantity::Moment, false, kComma, " 0 < Bending moment =< 4651,9"},
        {Quantity::Load, true, kComma, " 0 < Compression load =< 55300"},
        {Quantity::Load, false, kPoint, " 0 < Compression load =< 3787.9"},
        {Quantity::Deflection, true, kPoint, " 0 < Deflection =< 50"},
        {Quantity::Deflection, false, kComma, " 0 < Deflection =< 19,6"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RangeText(c.q, c.metric, c.fmt), c.expected);
    }
    EXPECT_STREQ(QuantityErrorText(Quantity::Moment), " Error: Bending moment > Mmax !");
    EXPECT_STREQ(QuantityErrorText(Quantity::Load), " Error: Compression load > Nmax !");
    EXPECT_STREQ(QuantityErrorText(Quantity::Deflection), " Error: Deflection > fmax !");
}

TEST(ReadQuantityTest, MetricValueAndLimit) {
    struct Case {
        Quantity q;
        const char* text;
        bool metric;
        NumberFormat fmt;
        double value; // metric
        bool zero;
        bool tooLarge;
    };
    const Case cases[] = {
        {Quantity::Moment, "20700", true, kPoint, 20700, false, false},
        {Quantity::Moment, "20700.5", true, kPoint, 20700.5, false, true},
        {Quantity::Moment, "20701", true, kPoint, 20701, false, true},
        {Quantity::Moment, "12,5", true, kComma, 12.5, false, false},
        {Quantity::Moment, "4651.9", false, kPoint, 20699.7501579, false, false},
        {Quantity::Moment, "4652", false, kPoint, 20700.195132, false, true},
        // Its metric value stays below 20700, but the box shows more than 4651.9.
        {Quantity::Moment, "4651.95", false, kPoint, 20699.97264495, false, true},
        {Quantity::Load, "55300", true, kPoint, 55300, false, false},
        {Quantity::Load, "3787.95", false, kPoint, 55299.96007425, false, true},
        {Quantity::Deflection, "50", true, kPoint, 50, false, false},
        {Quantity::Deflection, "50.01", true, kPoint, 50.01, false, true},
        {Quantity::Deflection, "19,6", false, kComma, 49.78391376, false, false},
        {Quantity::Deflection, "19.7", false, kPoint, 50.03791332, false, true},
        // What reads as nothing.
        {Quantity::Moment, "", true, kPoint, 0, true, false},
        {Quantity::Moment, "0", false, kPoint, 0, true, false},
        {Quantity::Load, "0.000", true, kPoint, 0, true, false},
        {Quantity::Load, "12,5", true, kPoint, 0, true, false},
        {Quantity::Load, "1.2.3", true, kPoint, 0, true, false},
        {Quantity::Deflection, "abc", false, kPoint, 0, true, false},
        // A pasted negative value is no load either.
        {Quantity::Moment, "-5", true, kPoint, 0, true, false},
        {Quantity::Deflection, "-0.5", false, kPoint, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << (c.metric ? " metric" : " imperial"));
        const QuantityReading r = ReadQuantity(c.q, c.text, c.metric, c.fmt);
        EXPECT_NEAR(r.value, c.value, 1e-9);
        EXPECT_EQ(r.zero, c.zero);
        EXPECT_EQ(r.tooLarge, c.tooLarge);
    }
    // The conversion is taken in extended precision: in doubles 152.1 x 4.449741 would end one
    // unit above the double nearest to 676.8056061.
    EXPECT_EQ(ReadQuantity(Quantity::Moment, "152.1", false, kPoint).value, 676.8056061);
}

TEST(NormalisedQuantityTextTest, NoDecimalsMetricOneImperial) {
    struct Case {
        const char* text;
        bool metric;
        NumberFormat fmt;
        const char* expected;
    };
    const Case cases[] = {
        {"123.6", true, kPoint, "124"},   {"12.34", false, kPoint, "12.3"},
        {"12,36", false, kComma, "12,4"}, {"20700", true, kComma, "20700"},
        {"7", false, kPoint, "7.0"},      {"", true, kPoint, "0"},
        {"", false, kComma, "0,0"},       {"0", false, kPoint, "0.0"},
        {"abc", true, kPoint, "0"},       {"1,5", false, kPoint, "0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NormalisedQuantityText(c.text, c.metric, c.fmt), c.expected);
    }
}

TEST(SafetyBandTest, SfminRangeAndSfmaxText) {
    EXPECT_TRUE(SfBand::MinInRange(1));
    EXPECT_TRUE(SfBand::MinInRange(2.5L));
    EXPECT_TRUE(SfBand::MinInRange(5));
    EXPECT_FALSE(SfBand::MinInRange(0.999L));
    EXPECT_FALSE(SfBand::MinInRange(5.0001L));
    EXPECT_FALSE(SfBand::MinInRange(SfBand::kMinUnset));

    EXPECT_EQ(SfBand::MaxRangeText(1.5L, kPoint), "1.65 =< Sfmax =<  100");
    EXPECT_EQ(SfBand::MaxRangeText(2, kComma), "2,20 =< Sfmax =<  100");
    EXPECT_EQ(SfBand::MaxRangeText(5, kPoint), "5.50 =< Sfmax =<  100");
}

// The texts are built from the band's numbers; they must read as they always have, with
// either separator.
TEST(SafetyBandTest, TextsNameTheBandsNumbers) {
    EXPECT_EQ(SfBand::MinRangeText(kPoint), " 1 =< Sfmin =< 5");
    EXPECT_EQ(SfBand::MinRangeText(kComma), " 1 =< Sfmin =< 5");
    EXPECT_EQ(SfBand::BelowBandText(), " Please complete: SfMax > 1.1*SfMin");
    EXPECT_EQ(SfBand::MaxRangeText(10, kComma), "11,00 =< Sfmax =<  100");
}

TEST(SafetyBandTest, CapAndReset) {
    EXPECT_FALSE(SfBand::AboveCap(100));
    EXPECT_TRUE(SfBand::AboveCap(100.01L));
    EXPECT_FALSE(SfBand::AboveCap(SfBand::kDefaultMax));
    // Sfmin 1.50 with Sfmax 1.60 resets Sfmax to 1.66; the reset value is in the band.
    const long double reset = SfBand::MaxAfterReset(1.5L);
    EXPECT_EQ(FormatFixed(reset, 2, kPoint), "1.66");
    EXPECT_TRUE(SfBand::Accepted(1.5L, *ReadNumber(FormatFixed(reset, 2, kPoint), kPoint)));
    EXPECT_EQ(FormatFixed(SfBand::MaxAfterReset(5), 2, kComma), "5,51");
}

// The band test of the boxes: its value is in the settings tests (every two-decimal Sfmin at
// its bound); here, the values the boxes put in when they hold nothing.
TEST(SafetyBandTest, UnsetValuesNeverMakeABand) {
    EXPECT_TRUE(SfBand::Accepted(2, 2.2L));
    EXPECT_FALSE(SfBand::Accepted(2, 2.19L));
    // An empty or invalid Sfmin lists nothing, whatever Sfmax is.
    EXPECT_FALSE(SfBand::Accepted(SfBand::kMinUnset, 100));
    // An empty Sfmax (0) is below any valid Sfmin.
    EXPECT_FALSE(SfBand::Accepted(1, 0));
}

TEST(SafetyFactorTextTest, TwoDecimalsUnlessTheValueNeedsMore) {
    struct Case {
        const char* typed;
        NumberFormat fmt;
        const char* shown;
    };
    const Case cases[] = {
        {"2.2", kPoint, "2.20"},
        {"2.20", kPoint, "2.20"},
        {"3", kPoint, "3.00"},
        {"100", kPoint, "100.00"},
        {"0.1", kPoint, "0.10"},
        {"2.204", kPoint, "2.204"},
        {"2.2040", kPoint, "2.204"},
        {"1.177", kPoint, "1.177"},
        // "%1.2f" of 1.005 would give 1.00 (its binary value is a hair below 1.005).
        {"1.005", kPoint, "1.005"},
        {"4.123456789", kPoint, "4.123456789"},
        {"2,5", kComma, "2,50"},
        {"2,204", kComma, "2,204"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto value = ReadNumber(c.typed, c.fmt);
        ASSERT_TRUE(value.has_value());
        const std::string shown = SafetyFactorText(*value, c.fmt);
        EXPECT_EQ(shown, c.shown);
        // Shown or stored, the value stays what was typed.
        EXPECT_EQ(ReadNumber(shown, c.fmt), value);
    }
}

TEST(ReadNumberTest, ExtendedPrecisionOrNothing) {
    EXPECT_FALSE(ReadNumber("", kPoint).has_value());
    EXPECT_FALSE(ReadNumber("abc", kPoint).has_value());
    EXPECT_FALSE(ReadNumber("2,2", kPoint).has_value());
    ASSERT_TRUE(ReadNumber("2,5", kComma).has_value());
    EXPECT_EQ(*ReadNumber("2,5", kComma), 2.5L);
    // A typed Sfmax equal to 1.1 x Sfmin must not fall below it.
    ASSERT_TRUE(ReadNumber("2.20", kPoint).has_value());
    EXPECT_EQ(*ReadNumber("2.20", kPoint), 1.1L * 2.0L);
}

} // namespace
} // namespace qvjx
