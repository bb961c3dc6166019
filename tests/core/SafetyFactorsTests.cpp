#include "design/SafetyFactors.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace qvjx {
namespace {

constexpr NumberFormat kPoint{'.'};
constexpr NumberFormat kComma{','};

constexpr YieldStrengths kFy355{355, 355, 355};

// A king pile, its connectors and a sheet pile, each with a different modulus so that every
// factor differs.
constexpr SectionProperties kCombined{4000, 5000, 2000, 200};
constexpr SectionProperties kStandAlone{4000, 5000, 0, 200};

struct LabelCase {
    const char* what;
    DesignLoads loads;
    YieldStrengths fy;
    SectionProperties section;
    FactorLabelTexts expected;
};

TEST(SafetyFactorsTest, LabelsOfTypicalAndLimitLoads) {
    const LabelCase cases[] = {
        // Meff = 300 + 100 x 5 / 100 = 305; QV 76.25 + 5, WTYP 61 + 5, JX 152.5 alone.
        {"bending with axial load",
         {300, 100, 5},
         kFy355,
         kCombined,
         {"4.37", "5.38", "2.33", "2.33"}},
        {"no load", {0, 0, 0}, kFy355, kCombined, {"N/A", "N/A", "N/A", "N/A"}},
        // Only the axial stress 100 / 200 x 10 = 5; no moment reaches the sheet pile.
        {"axial load without deflection",
         {0, 100, 0},
         {355, 300, 355},
         kCombined,
         {"71.00", "60.00", "N/A", "60.00"}},
        // The deflection alone makes a moment of 5: QV 1.25 + 5, WTYP 1 + 5, JX 2.5.
        {"axial load with deflection",
         {0, 100, 5},
         kFy355,
         kCombined,
         {"56.80", "59.17", ">100", "56.80"}},
        {"stand-alone system", {300, 100, 5}, kFy355, kStandAlone, {"4.37", "5.38", "N/A", "4.37"}},
        {"every factor above 100", {1, 0, 0}, kFy355, kCombined, {">100", ">100", ">100", ">100"}},
        {"no king-pile modulus",
         {300, 100, 5},
         kFy355,
         {0, 5000, 2000, 200},
         {"N/A", "N/A", "N/A", "N/A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FactorLabelTexts t =
            FactorLabels(ComputeSafetyFactors(c.loads, c.fy, c.section), kPoint);
        EXPECT_EQ(t.QV, c.expected.QV);
        EXPECT_EQ(t.WTYP, c.expected.WTYP);
        EXPECT_EQ(t.JX, c.expected.JX);
        EXPECT_EQ(t.Min, c.expected.Min);
    }
}

TEST(SafetyFactorsTest, ComputesInExtendedPrecision) {
    const SafetyFactors sf = ComputeSafetyFactors({300, 100, 5}, kFy355, kCombined);
    EXPECT_NEAR(static_cast<double>(sf.SfQV), 355.0 / 81.25, 1e-15);
    EXPECT_NEAR(static_cast<double>(sf.SfWTYP), 355.0 / 66.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(sf.SfJX), 355.0 / 152.5, 1e-15);
    EXPECT_EQ(sf.SfMinResult, sf.SfJX);

    // Loads and moduli that give exact factors must give them exactly, or a band bound typed
    // as that value would miss the combination.
    const SafetyFactors exact =
        ComputeSafetyFactors({1000, 0, 0}, {1000, 1000, 1000}, {2000, 4000, 0, 100});
    EXPECT_EQ(exact.SfQV, 2.0L);
    EXPECT_EQ(exact.SfWTYP, 4.0L);
    EXPECT_EQ(exact.SfMinResult, 2.0L);
}

// A modulus or area of 0 must never turn into an infinite stress or a factor of NaN.
TEST(SafetyFactorsTest, ZeroDivisorsMakeOnlyTheAffectedFactorsUnavailable) {
    struct Case {
        const char* what;
        DesignLoads loads;
        SectionProperties section;
        FactorLabelTexts expected;
    };
    const Case cases[] = {
        // Connector modulus 0 under a moment: that factor is unknown, so is the minimum.
        {"no connector modulus, moment",
         {300, 100, 5},
         {4000, 0, 2000, 200},
         {"4.37", "N/A", "2.33", "N/A"}},
        // Without any moment the connector modulus is not needed.
        {"no connector modulus, axial load only",
         {0, 100, 0},
         {4000, 0, 2000, 200},
         {"71.00", "71.00", "N/A", "71.00"}},
        // The axial term feeds both the king-pile and the connector factor.
        {"no area, axial load",
         {300, 100, 5},
         {4000, 5000, 2000, 0},
         {"N/A", "N/A", "2.33", "N/A"}},
        {"no area, no axial load",
         {300, 0, 5},
         {4000, 5000, 2000, 0},
         {"4.73", "5.92", "2.37", "2.37"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SafetyFactors sf = ComputeSafetyFactors(c.loads, kFy355, c.section);
        for (long double x : {sf.SfQV, sf.SfWTYP, sf.SfJX, sf.SfMinResult}) {
            EXPECT_TRUE(std::isfinite(x));
        }
        const FactorLabelTexts t = FactorLabels(sf, kPoint);
        EXPECT_EQ(t.QV, c.expected.QV);
        EXPECT_EQ(t.WTYP, c.expected.WTYP);
        EXPECT_EQ(t.JX, c.expected.JX);
        EXPECT_EQ(t.Min, c.expected.Min);
    }
}

// Every mix of zero and non-zero loads and properties: finite, non-negative factors, and a
// minimum that is either unavailable or the smallest available factor with both king-pile
// and connector factors known.
TEST(SafetyFactorsTest, AnyMixOfZerosGivesFiniteFactorsAndAConsistentMinimum) {
    for (int mask = 0; mask < (1 << 7); ++mask) {
        const auto pick = [mask](int bit, double value) { return (mask >> bit) & 1 ? value : 0.0; };
        const DesignLoads loads{pick(0, 250), pick(1, 80), pick(2, 4)};
        const SectionProperties section{pick(3, 3000), pick(4, 3500), pick(5, 1800), pick(6, 150)};
        SCOPED_TRACE(mask);
        const SafetyFactors sf = ComputeSafetyFactors(loads, kFy355, section);
        for (long double x : {sf.SfQV, sf.SfWTYP, sf.SfJX, sf.SfMinResult}) {
            ASSERT_TRUE(std::isfinite(x));
            ASSERT_GE(x, 0.0L);
        }
        if (sf.SfMinResult > 0) {
            EXPECT_GT(sf.SfQV, 0);
            EXPECT_GT(sf.SfWTYP, 0);
            long double smallest = std::fmin(sf.SfQV, sf.SfWTYP);
            if (sf.SfJX > 0) {
                smallest = std::fmin(smallest, sf.SfJX);
            }
            EXPECT_EQ(sf.SfMinResult, smallest);
        }
    }
}

TEST(FactorTextTest, TwoDecimalsUpToOneHundred) {
    struct Case {
        long double factor;
        NumberFormat fmt;
        const char* expected;
    };
    const Case cases[] = {
        {4.3692307L, kPoint, "4.37"}, {1.53L, kComma, "1,53"},     {0, kPoint, "0.00"},
        {100.0L, kPoint, "100.00"},   {99.996L, kPoint, "100.00"}, {99.994L, kPoint, "99.99"},
        {100.001L, kPoint, ">100"},   {1e30L, kComma, ">100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.factor));
        EXPECT_EQ(FactorText(c.factor, c.fmt), c.expected);
    }
}

TEST(FactorLabelsTest, ConnectorFactorIsShownOnlyWithTheKingPileFactor) {
    SafetyFactors sf;
    sf.SfWTYP = 3;
    sf.SfJX = 2.5L;
    const FactorLabelTexts noKingPile = FactorLabels(sf, kComma);
    EXPECT_EQ(noKingPile.QV, "N/A");
    EXPECT_EQ(noKingPile.WTYP, "N/A");
    EXPECT_EQ(noKingPile.JX, "2,50");
    EXPECT_EQ(noKingPile.Min, "N/A");

    sf.SfQV = 4;
    sf.SfMinResult = 2.5L;
    const FactorLabelTexts all = FactorLabels(sf, kComma);
    EXPECT_EQ(all.QV, "4,00");
    EXPECT_EQ(all.WTYP, "3,00");
    EXPECT_EQ(all.Min, "2,50");
}

} // namespace
} // namespace qvjx
