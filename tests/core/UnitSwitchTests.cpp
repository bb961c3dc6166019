#include "units/UnitSwitch.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

#include "design/InputRules.h"
#include "materials/ElementLengths.h"

namespace qvjx {
namespace {

constexpr NumberFormat kPoint{'.'};
constexpr NumberFormat kComma{','};

// The largest element length the imperial fields accept, 324.80 ft, in metres.
constexpr double kClampedMetres = 98.9987152;

// Expected values below are the doubles nearest to the exact decimal results
// (hundredths of a foot x 0.304799 / 100), worked out apart from this code.
TEST(SnapLengthTest, ToHundredthsOfAFoot) {
    struct Case {
        double metres;
        double snapped;
    };
    const Case cases[] = {
        {12.0, 11.99993663},   // 3937.01 -> 3937
        {7.0, 7.00123303},     // 2296.595 -> 2297: rounded, not cut
        {5.0, 4.9987036},      // 1640.43 -> 1640
        {200.0, 199.99995983}, // 65617.0 -> 65617
        // These three end one unit off when the product is taken in doubles.
        {10.0, 10.00045519},    // 3280.84 -> 3281
        {1.0, 0.99974072},      // 328.085 -> 328
        {99.0, kClampedMetres}, // 32480.4 -> 32480
        {0.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.metres << " m");
        EXPECT_EQ(SnapLengthToImperial(c.metres), c.snapped);
        // A length already on the imperial grid stays where it is.
        EXPECT_EQ(SnapLengthToImperial(c.snapped), c.snapped);
    }
}

TEST(SnapLengthTest, ToCentimetresHalvesToEven) {
    struct Case {
        double metres;
        double snapped;
    };
    const Case cases[] = {
        {11.99993663, 12.0},
        {98.9987152, 99.0},
        {7.00123303, 7.0},
        {150.004, 150.0},
        // Exact binary halves of a centimetre go to the even neighbour.
        {0.125, 0.12},
        {0.375, 0.38},
        {1.625, 1.62},
        // 12.345 is stored a little above the half, so it goes up.
        {12.345, 12.35},
        {0.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.metres << " m");
        EXPECT_EQ(SnapLengthToMetric(c.metres), c.snapped);
    }
}

// Field texts and lengths after a switch, listed per field so a failure names the field.
struct FieldsAfterSwitch {
    const char* QV;
    const char* WT;
    const char* YP;
    const char* JX;
    ElementLengths lengths;
};

void ExpectFields(const ElementLengthTexts& actual, const FieldsAfterSwitch& expected) {
    EXPECT_EQ(actual.QV, expected.QV) << "QVN text";
    EXPECT_EQ(actual.WT, expected.WT) << "WT text";
    EXPECT_EQ(actual.YP, expected.YP) << "YP text";
    EXPECT_EQ(actual.JX, expected.JX) << "JX text";
    EXPECT_EQ(actual.lengths.LengthQV, expected.lengths.LengthQV) << "QVN length";
    EXPECT_EQ(actual.lengths.LengthWT, expected.lengths.LengthWT) << "WT length";
    EXPECT_EQ(actual.lengths.LengthYP, expected.lengths.LengthYP) << "YP length";
    EXPECT_EQ(actual.lengths.LengthJX, expected.lengths.LengthJX) << "JX length";
}

ElementLengths Lengths(double qv, double wt, double yp, double jx) {
    ElementLengths l;
    l.LengthQV = qv;
    l.LengthWT = wt;
    l.LengthYP = yp;
    l.LengthJX = jx;
    return l;
}

TEST(SwitchElementLengthsTest, ToImperialSnapsAndClampsEachField) {
    struct Case {
        const char* name;
        ElementLengths stored;
        NumberFormat fmt;
        FieldsAfterSwitch expected;
    };
    const Case cases[] = {
        {"every field its own length",
         Lengths(12, 10, 5, 7),
         kPoint,
         {"39.37", "32.81", "16.40", "22.97",
          Lengths(11.99993663, 10.00045519, 4.9987036, 7.00123303)}},
        {"comma",
         Lengths(12, 10, 5, 7),
         kComma,
         {"39,37", "32,81", "16,40", "22,97",
          Lengths(11.99993663, 10.00045519, 4.9987036, 7.00123303)}},
        // 99 m snaps to 324.80 ft, the largest length the fields take.
        {"all at 99 m",
         Lengths(99, 99, 99, 99),
         kPoint,
         {"324.80", "324.80", "324.80", "324.80",
          Lengths(kClampedMetres, kClampedMetres, kClampedMetres, kClampedMetres)}},
        // Only the field beyond the limit is clamped; 98 m (321.52 ft) is left alone.
        {"WT clamped, QVN not",
         Lengths(10, 100, 98, 0),
         kPoint,
         {"32.81", "324.80", "321.52", "0.00",
          Lengths(10.00045519, kClampedMetres, 97.99897448, 0)}},
        // 99.01 m snaps to 324.84 ft, just beyond the limit.
        {"just beyond the limit",
         Lengths(12, 99.01, 5, 99.01),
         kPoint,
         {"39.37", "324.80", "16.40", "324.80",
          Lengths(11.99993663, kClampedMetres, 4.9987036, kClampedMetres)}},
        // A clamped QVN leaves a shorter element as it was (98.99 m -> 324.77 ft).
        {"QVN clamped",
         Lengths(99.01, 98.99, 200, 120),
         kComma,
         {"324,80", "324,77", "324,80", "324,80",
          Lengths(kClampedMetres, 98.98957123, kClampedMetres, kClampedMetres)}},
        {"zeros",
         Lengths(0, 0, 0, 0),
         kComma,
         {"0,00", "0,00", "0,00", "0,00", Lengths(0, 0, 0, 0)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectFields(SwitchElementLengths(c.stored, false, c.fmt), c.expected);
    }
}

TEST(SwitchElementLengthsTest, ToMetricSnapsToCentimetresWithoutClamp) {
    struct Case {
        const char* name;
        ElementLengths stored;
        NumberFormat fmt;
        FieldsAfterSwitch expected;
    };
    const Case cases[] = {
        {"from imperial lengths",
         Lengths(11.99993663, kClampedMetres, 4.9987036, 7.00123303),
         kPoint,
         {"12.00", "99.00", "5.00", "7.00", Lengths(12, 99, 5, 7)}},
        // Metric fields have no 324.8 ft limit, and halves of a centimetre go to even.
        {"long and half centimetres",
         Lengths(150.004, 500, 0.125, 0.375),
         kComma,
         {"150,00", "500,00", "0,12", "0,38", Lengths(150, 500, 0.12, 0.38)}},
        {"zeros",
         Lengths(0, 0, 0, 0),
         kPoint,
         {"0.00", "0.00", "0.00", "0.00", Lengths(0, 0, 0, 0)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectFields(SwitchElementLengths(c.stored, true, c.fmt), c.expected);
    }
}

TEST(SwitchElementLengthsTest, SwitchingBackAndForthIsStable) {
    // 12.00 m is held as 39.37 ft and comes back as 12.00 m, however often the user switches.
    ElementLengths lengths = Lengths(12, 99, 5, 7);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const ElementLengthTexts imperial = SwitchElementLengths(lengths, false, kPoint);
        ExpectFields(imperial, {"39.37", "324.80", "16.40", "22.97",
                                Lengths(11.99993663, kClampedMetres, 4.9987036, 7.00123303)});
        const ElementLengthTexts metric = SwitchElementLengths(imperial.lengths, true, kPoint);
        ExpectFields(metric, {"12.00", "99.00", "5.00", "7.00", Lengths(12, 99, 5, 7)});
        lengths = metric.lengths;
    }
}

TEST(WallLengthTextTest, MetresOrFeetClampedToTheLimit) {
    struct Case {
        double metres;
        bool metric;
        NumberFormat fmt;
        const char* expected;
    };
    const Case cases[] = {
        {2000, true, kPoint, "2000.0"},
        {12.34, true, kComma, "12,3"},
        {0, true, kPoint, "0.0"},
        {12, false, kPoint, "39.4"},        // 39.370 ft
        {100, false, kComma, "328,1"},      // 328.085 ft
        {1999.98, false, kPoint, "6561.6"}, // 6561.636 ft
        // 6561.7 ft itself, 1999.9995983 m.
        {1999.9995983, false, kPoint, "6561.7"},
        {2000, false, kPoint, "6561.7"}, // 6561.701 ft
        // 6561.767 ft would round to 6561.8 without the clamp.
        {2000.02, false, kPoint, "6561.7"},
        {2000.02, false, kComma, "6561,7"},
        {1e6, false, kPoint, "6561.7"},
        {0, false, kComma, "0,0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.metres << (c.metric ? " metric " : " imperial ")
                                        << c.fmt.decimalSeparator);
        EXPECT_EQ(WallLengthText(c.metres, c.metric, c.fmt), c.expected);
    }
}

TEST(QuantityTextAfterSwitchTest, MetricShowsWholeUnits) {
    struct Case {
        Quantity q;
        double value;
        NumberFormat fmt;
        const char* expected;
    };
    const Case cases[] = {
        // The stored values of the imperial limits 4651.9, 3787.9 and 19.6.
        {Quantity::Moment, 20699.7501579, kPoint, "20700"},
        {Quantity::Load, 55299.2301285, kComma, "55299"},
        {Quantity::Deflection, 49.78391376, kPoint, "50"},
        {Quantity::Moment, 1234.6, kComma, "1235"},
        {Quantity::Deflection, 12.4, kPoint, "12"},
        {Quantity::Moment, 0, kPoint, "0"},
        {Quantity::Load, 0, kComma, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value);
        EXPECT_EQ(QuantityTextAfterSwitch(c.q, c.value, true, c.fmt), c.expected);
    }
}

TEST(QuantityTextAfterSwitchTest, ImperialClampedToTheBoxLimit) {
    struct Case {
        Quantity q;
        double value; // metric
        NumberFormat fmt;
        const char* expected;
    };
    const Case cases[] = {
        // 20700 / 4.449741 = 4651.956 would show 4652.0.
        {Quantity::Moment, 20700, kPoint, "4651.9"},
        {Quantity::Moment, 20700, kComma, "4651,9"},
        {Quantity::Moment, 20699.98, kPoint, "4651.9"},      // 4651.952
        {Quantity::Moment, 20699.7501579, kPoint, "4651.9"}, // 4651.9 itself
        {Quantity::Moment, 20699.5, kPoint, "4651.8"},       // 4651.844
        {Quantity::Moment, 1000, kComma, "224,7"},           // 224.732
        {Quantity::Moment, 1e7, kPoint, "4651.9"},
        {Quantity::Moment, 0, kPoint, "0.0"},
        // 55300 / 14.598915 = 3787.953 would show 3788.0.
        {Quantity::Load, 55300, kPoint, "3787.9"},
        {Quantity::Load, 55299.99, kComma, "3787,9"},      // 3787.952
        {Quantity::Load, 55299.2301285, kPoint, "3787.9"}, // 3787.9 itself
        {Quantity::Load, 1000, kPoint, "68.5"},            // 68.498
        {Quantity::Load, 0, kComma, "0,0"},
        // 50 / 2.539995 = 19.685 is above 19.6; unclamped it would show 19.7.
        {Quantity::Deflection, 50, kPoint, "19.6"},
        {Quantity::Deflection, 50, kComma, "19,6"},
        // 19.6 in stored with 2.5399956 is 19.600005 in by the clamp's factor.
        {Quantity::Deflection, 49.78391376, kPoint, "19.6"},
        {Quantity::Deflection, 25, kPoint, "9.8"}, // 9.8425
        // Shown with 2.5399956: 19.5499984 in. The clamp's 2.539995 would give 19.5500031.
        {Quantity::Deflection, 49.65691, kPoint, "19.5"},
        {Quantity::Deflection, 0, kPoint, "0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.q) << " " << c.value << " " << c.fmt.decimalSeparator);
        EXPECT_EQ(QuantityTextAfterSwitch(c.q, c.value, false, c.fmt), c.expected);
    }
}

// Whatever a box held in one system, the text it gets after the switch must be accepted by the
// box in the other one, and must stand for (about) the same load.
TEST(QuantityTextAfterSwitchTest, TextsAreAcceptedByTheBoxes) {
    for (Quantity q : {Quantity::Moment, Quantity::Load, Quantity::Deflection}) {
        const QuantityLimits& limits = LimitsOf(q);
        constexpr int kSteps = 2000;
        for (int i = 1; i <= kSteps; ++i) {
            const double value = limits.metric * i / kSteps;
            SCOPED_TRACE(testing::Message() << static_cast<int>(q) << " " << value);

            const std::string imperial = QuantityTextAfterSwitch(q, value, false, kComma);
            const QuantityReading readImperial = ReadQuantity(q, imperial, false, kComma);
            EXPECT_FALSE(readImperial.tooLarge) << imperial;
            // Off by at most half the last decimal, from the clamped value where it is clamped.
            const double shown =
                std::min(value, static_cast<double>(limits.imperial) * limits.factor);
            EXPECT_NEAR(readImperial.value, shown, 0.0501 * limits.factor) << imperial;

            const std::string metric = QuantityTextAfterSwitch(q, value, true, kComma);
            const QuantityReading readMetric = ReadQuantity(q, metric, true, kComma);
            EXPECT_FALSE(readMetric.tooLarge) << metric;
            EXPECT_NEAR(readMetric.value, value, 0.5) << metric;
        }
    }
}

TEST(UnitLabelsTest, MetricCaptions) {
    const UnitLabelTexts labels = UnitLabels(true);
    EXPECT_EQ(labels.length, "m");
    EXPECT_EQ(labels.moment, "kNm/m");
    EXPECT_EQ(labels.load, "kN/m");
    EXPECT_EQ(labels.deflection, "cm");
    const std::string grades =
        std::string(2, ' ') + "Steel Grades" + std::string(19, ' ') + "fy (MPa) ";
    EXPECT_EQ(labels.steelGradesCaption, grades);
    EXPECT_EQ(labels.steelGradesOwnCaption, grades);
    // UTF-8: superscript two is C2 B2, superscript three C2 B3.
    EXPECT_EQ(labels.massPerArea, "kg/m\xC2\xB2");
    EXPECT_EQ(labels.area, "cm\xC2\xB2/m");
    EXPECT_EQ(labels.inertia, "cm4/m");
    EXPECT_EQ(labels.modulus, "cm\xC2\xB3/m");
}

TEST(UnitLabelsTest, ImperialCaptions) {
    const UnitLabelTexts labels = UnitLabels(false);
    EXPECT_EQ(labels.length, "ft");
    EXPECT_EQ(labels.moment, "kips*ft/ft");
    EXPECT_EQ(labels.load, "kips/ft");
    EXPECT_EQ(labels.deflection, "in");
    const std::string grades = "Steel Grades" + std::string(19, ' ') + "fy (ksi) ";
    EXPECT_EQ(labels.steelGradesCaption, std::string(2, ' ') + grades);
    // The own grades' caption has a single leading blank in imperial.
    EXPECT_EQ(labels.steelGradesOwnCaption, std::string(1, ' ') + grades);
    EXPECT_EQ(labels.massPerArea, "lb/ft\xC2\xB2");
    EXPECT_EQ(labels.area, "in\xC2\xB2/ft");
    EXPECT_EQ(labels.inertia, "in4/ft");
    EXPECT_EQ(labels.modulus, "in\xC2\xB3/ft");
}

} // namespace
} // namespace qvjx
