// Reading element lengths and wall sizes, the range hints and messages of the length fields,
// and the number of systems of a wall.

#include <gtest/gtest.h>

#include "materials/ElementLengths.h"
#include "materials/LengthInputs.h"

namespace {

using namespace qvjx;

// The two number formats used throughout: decimal point and decimal comma. Text written with the
// other format's separator reads as Invalid, as the "12.5" case under kComma shows.
constexpr NumberFormat kPoint{'.'};
constexpr NumberFormat kComma{','};

// A zero in any spelling ("0", "0.00") reads as Empty like a blank box, so only non-zero numbers
// come back as Value; text that is not a number in the given format is Invalid.
TEST(ReadLengthTest, EmptyZeroInvalidAndFeet) {
    EXPECT_EQ(ReadLength("", true, kPoint).kind, LengthReading::Empty);
    EXPECT_EQ(ReadLength("0", true, kPoint).kind, LengthReading::Empty);
    EXPECT_EQ(ReadLength("0.00", true, kPoint).kind, LengthReading::Empty);
    EXPECT_EQ(ReadLength("abc", true, kPoint).kind, LengthReading::Invalid);
    EXPECT_EQ(ReadLength("12.5", true, kComma).kind, LengthReading::Invalid);

    const LengthReading metric = ReadLength("12,5", true, kComma);
    EXPECT_EQ(metric.kind, LengthReading::Value);
    EXPECT_EQ(metric.metres, 12.5);
    // 39.37 ft x 0.304799 = 11.99993663 m.
    const LengthReading feet = ReadLength("39.37", false, kPoint);
    // typed keeps the number as entered in feet while metres holds the converted value; the limit
    // checks below are handed both.
    EXPECT_EQ(feet.typed, 39.37);
    EXPECT_NEAR(feet.metres, 11.99993663, 1e-12);
    // A negative length is a value: the rules (and the marks) refuse it, not the reader.
    EXPECT_EQ(ReadLength("-3", true, kPoint).metres, -3.0);
}

// The QVN hint names the fixed element limit (99.00 m, 324,80 ft). The WT, JX and YP hints name
// the current length of the element next above, so they are built from l. Texts are compared
// exactly, spacing before the unit included.
TEST(LengthMessagesTest, HintsAndMessagesInBothUnits) {
    ElementLengths l;
    l.LengthQV = 20;
    l.LengthWT = 18.5;
    l.LengthJX = 3.048; // 10 ft
    struct Case {
        std::string got;
        std::string expected;
    };
    // The same limit is written with two decimals in the hints (99.00, 324,80) and one in the
    // empty and splicing messages (99.0, 324,8). Each text follows the separator of the format it
    // is given.
    const Case cases[] = {
        {LengthRangeHint(LengthField::QV, l, true, "m", kPoint), " 0 < Length QVN =< 99.00m"},
        {LengthRangeHint(LengthField::QV, l, false, "ft", kComma), " 0 < Length QVN =< 324,80ft"},
        {LengthRangeHint(LengthField::WT, l, true, "m", kPoint),
         " 0 < Length WTD/WTU =< Length QVN = 20.00 m"},
        {LengthRangeHint(LengthField::JX, l, true, "m", kPoint),
         " 0 < Length JX =< Length WTD/WTU = 18.50m"},
        {LengthRangeHint(LengthField::YP, l, false, "ft", kPoint),
         " 0 < Length YP =< Length JX = 10.00ft"},
        {QvEmptyMessage(true, kPoint), " 0 < Length QVN =< 99.0 m"},
        {QvEmptyMessage(false, kComma), " 0 < Length QVN =< 324,8 ft"},
        {QvSplicingMessage(true, "m", kPoint),
         " Splicing required! Max. rolling length of QV-N = 33.0 m"},
        {QvSplicingMessage(false, "ft", kPoint),
         " Splicing required! Max. rolling length of QV-N = 108.3 ft"},
        {JxSplicingMessage(true, "m", kPoint), "Length JX > L_max rolling = 31.0 m => splicing!"},
        {JxSplicingMessage(false, "ft", kComma),
         "Length JX > L_max rolling = 101,7 ft => splicing!"},
        {NotANumberMessage("1..2"), "'1..2' is not a valid floating point value"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.expected);
    }
}

// A value typed at a limit is within it, in either system; one a little past the imperial
// limit is above it even where its metric value is still below the metric limit.
TEST(LengthLimitsTest, TypedAtTheLimitIsWithinIt) {
    struct Case {
        const char* limitName;
        const UnitLimit& limit;
        const char* text;
        bool metric;
        bool exceeded;
    };
    // The imperial cases compare the typed feet with the imperial limit. So 324.801 ft is refused
    // although it is 98.99901 m, under 99 m, and 108.261 ft is refused at 32.99797 m, under 33 m.
    const Case cases[] = {
        {"element", kElementLengthLimit, "99", true, false},
        {"element", kElementLengthLimit, "99.01", true, true},
        {"element", kElementLengthLimit, "324.8", false, false},
        {"element", kElementLengthLimit, "324.801", false, true}, // 98.99901 m
        {"wall", kWallLengthLimit, "2000", true, false},
        {"wall", kWallLengthLimit, "2000.1", true, true},
        {"wall", kWallLengthLimit, "6561.7", false, false},
        {"wall", kWallLengthLimit, "6561.71", false, true}, // 1999.98 m
        {"QVN rolling", kQvRollingLength, "33", true, false},
        {"QVN rolling", kQvRollingLength, "108.26", false, false},
        {"QVN rolling", kQvRollingLength, "108.261", false, true}, // 32.99797 m
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.limitName << " " << c.text);
        const LengthReading r = ReadLength(c.text, c.metric, kPoint);
        ASSERT_EQ(r.kind, LengthReading::Value);
        EXPECT_EQ(c.limit.ExceededBy(r.metres, r.typed, c.metric), c.exceeded);
    }
    // The wall reader keeps the same rule with its 2000 m / 6561.7 ft limit: 6561.71 ft, about
    // 1999.98 m, is TooLarge.
    EXPECT_EQ(WallFromLengthText("6561.7", false, 2.0, 0, kPoint).kind, WallSize::Value);
    EXPECT_EQ(WallFromLengthText("6561.71", false, 2.0, 0, kPoint).kind, WallSize::TooLarge);
}

// The order WT =< QVN, JX =< WT, YP =< JX: the status a changed field shows and its beep.
TEST(LengthOrderTest, MessageAndBeepOfTheChangedField) {
    // lengths is brace-initialised in member order QV, WT, YP, JX, so {10, 12, 0, 15} is QV 10, WT
    // 12, YP 0, JX 15.
    struct Case {
        const char* what;
        LengthField changed;
        ElementLengths lengths; // QV, WT, YP, JX
        const char* message;    // nullptr: the status stays
        bool beep;
    };
    // A null message means the status keeps what it showed, and an empty string means it is
    // cleared. So a beep can come with a cleared status, as with WT 12 above QVN 10 while JX 15 is
    // above WT.
    const Case cases[] = {
        {"WT above QVN",
         LengthField::WT,
         {10, 12, 0, 0},
         " Error: Length of WTD/WTU > length QVN !",
         true},
        {"WT equal to QVN", LengthField::WT, {10, 10, 0, 5}, nullptr, false},
        {"WT above QVN and below JX: cleared, but it beeped",
         LengthField::WT,
         {10, 12, 0, 15},
         "",
         true},
        {"WT below JX only", LengthField::WT, {20, 12, 0, 15}, "", false},
        {"YP above JX",
         LengthField::YP,
         {20, 15, 11, 10},
         " Error: Length of YP > length JX !",
         true},
        {"YP equal to JX", LengthField::YP, {20, 15, 10, 10}, nullptr, false},
        {"JX above WT",
         LengthField::JX,
         {20, 15, 0, 16},
         " Error: length of JX > length WTD/WTU !",
         true},
        // Only the element next above counts here; the JX mark also holds JX to QVN.
        {"JX above QVN, within WT", LengthField::JX, {10, 12, 0, 11}, nullptr, false},
        {"QVN below everything", LengthField::QV, {1, 12, 13, 14}, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // For every case LengthInOrder must agree with CheckLengthOrder: the field is in order
        // exactly when no beep is due.
        const LengthOrderStatus status = CheckLengthOrder(c.changed, c.lengths);
        ASSERT_EQ(status.message.has_value(), c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(*status.message, c.message);
        }
        EXPECT_EQ(status.beep, c.beep);
        EXPECT_EQ(LengthInOrder(c.changed, c.lengths), !c.beep);
    }
}

TEST(WallSizeTest, SystemsFromTheWallLength) {
    struct Case {
        const char* text;
        bool metric;
        double b;
        double addition;
        WallSize::Kind kind;
        int systems;
        double total;
    };
    // Systems are L / b rounded half to even, and the total is systems x b + addition. For
    // example, 10 / 1.5 = 6.67 gives 7, and 7 x 1.5 + 0.5 = 11.0. With no whole system (0.7 m) or
    // no width (b = 0), the total stays 0 and no addition is made.
    const Case cases[] = {
        {"10", true, 1.5, 0.5, WallSize::Value, 7, 11.0},  // 6.67 -> 7; 7 x 1.5 + 0.5
        {"0.7", true, 1.5, 0.5, WallSize::Value, 0, 0.0},  // no whole system
        {"2.25", true, 1.5, 0.5, WallSize::Value, 2, 3.5}, // 1.5 -> 2 (even)
        {"3.75", true, 1.5, 0.5, WallSize::Value, 2, 3.5}, // 2.5 -> 2 (even)
        {"2000", true, 2.9, 1.0, WallSize::Value, 690, 2002.0},
        {"2000.1", true, 2.9, 1.0, WallSize::TooLarge, 0, 0},
        {"6561.7", false, 2.9, 0, WallSize::Value, 690, 2001.0},
        {"6561.8", false, 2.9, 0, WallSize::TooLarge, 0, 0},
        {"", true, 2.9, 0, WallSize::Empty, 0, 0},
        {"0", true, 2.9, 0, WallSize::Empty, 0, 0},
        {"x", true, 2.9, 0, WallSize::Invalid, 0, 0},
        {"10", true, 0.0, 0.5, WallSize::Value, 0, 0.0}, // no system width yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const WallSize w = WallFromLengthText(c.text, c.metric, c.b, c.addition, kPoint);
        EXPECT_EQ(w.kind, c.kind);
        EXPECT_EQ(w.NbOfSystems, c.systems);
        EXPECT_NEAR(w.LengthTotalWall, c.total, 1e-9);
    }
}

TEST(WallSizeTest, WallFromTheNumberOfSystems) {
    // From a count, LengthWall is systems x b (7 x 1.5 = 10.5) and LengthTotalWall adds the
    // addition (11.0).
    WallSize w = WallFromSystemsText("7", 1.5, 0.5);
    EXPECT_EQ(w.kind, WallSize::Value);
    EXPECT_EQ(w.LengthWall, 10.5);
    EXPECT_EQ(w.LengthTotalWall, 11.0);
    // 1400 x 1.5 = 2100 m: above the largest wall; 1333 is the largest count.
    EXPECT_EQ(WallFromSystemsText("1400", 1.5, 0.5).kind, WallSize::TooLarge);
    EXPECT_EQ(WallFromSystemsText("1333", 1.5, 0.5).kind, WallSize::Value);
    // MaxSystems is the largest count whose wall stays within 2000 m. 1333 x 1.5 = 1999.5 but 1334
    // x 1.5 = 2001; 689 x 2.9 = 1998.1 but 690 x 2.9 = 2001; with no width it is 0.
    EXPECT_EQ(MaxSystems(1.5), 1333);
    EXPECT_EQ(MaxSystems(2.9), 689);
    EXPECT_EQ(MaxSystems(0), 0);
    EXPECT_EQ(WallFromSystemsText("", 1.5, 0).kind, WallSize::Empty);
    EXPECT_EQ(WallFromSystemsText("0", 1.5, 0).kind, WallSize::Empty);
    EXPECT_EQ(WallFromSystemsText("1a", 1.5, 0).kind, WallSize::Invalid);
    // An absurdly long number neither overflows nor passes.
    EXPECT_EQ(WallFromSystemsText("99999999999999999999999", 1.5, 0).kind, WallSize::TooLarge);
}

TEST(WallSizeTest, LengthsShownInTheUnit) {
    // WallLengthShown gives one decimal in the display unit: 3.048 m is 10,0 ft with a decimal
    // comma.
    EXPECT_EQ(WallLengthShown(11.0, true, kPoint), "11.0");
    EXPECT_EQ(WallLengthShown(3.048, false, kComma), "10,0");
}

} // namespace
