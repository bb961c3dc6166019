/*
 * Tests the chart helpers of design/Front. LightestFront picks the points that no other finite
 * point beats on mass and strength. ChartPoints turns table lines into mass/strength pairs, in
 * either unit system or as smallest safety factors, and the title, hint and stepping functions
 * work on those points. Fixed cases pin down ties, duplicates and non-finite values, and a
 * brute-force version of the definition checks LightestFront on random lists. ThreeCombinations
 * and kStepPoints are shared fixtures; the stepping tests first confirm the front of kStepPoints
 * and then walk along it.
 */
#include "design/Front.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "design/SafetyFactors.h"
#include "units/UnitFactors.h"

namespace qvjx {
namespace {

// The cases expect a NaN coordinate to keep a point off the front and out of stepping.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using Indices = std::vector<std::size_t>;

// One table row: a label printed on failure, the input list and the expected front as indices into
// points.
struct FrontCase {
    const char* what;
    std::vector<ChartPoint> points;
    Indices front; // by mass ascending
};

class LightestFrontTest : public ::testing::TestWithParam<FrontCase> {};

// Whole vectors are compared, so the test checks both which points are on the front and their mass
// order.
TEST_P(LightestFrontTest, KeepsExactlyTheUnbeaten) {
    const FrontCase& c = GetParam();
    EXPECT_EQ(LightestFront(c.points), c.front) << c.what;
}

// Two traces: in the third case masses 300, 100 and 200 sort to indices 1, 2, 0. In the tie case
// both (100,2) entries stay ahead of (150,4), while (120,1) is beaten by them.
INSTANTIATE_TEST_SUITE_P(
    Cases, LightestFrontTest,
    ::testing::Values(
        FrontCase{"nothing listed", {}, {}}, FrontCase{"one point", {{100, 2}}, {0}},
        FrontCase{"heavier and stronger each time: all on the front",
                  {{300, 3}, {100, 1}, {200, 2}},
                  {1, 2, 0}},
        FrontCase{"a heavier, weaker point is beaten", {{100, 2}, {200, 1}}, {0}},
        FrontCase{"a heavier point of equal strength is beaten", {{100, 2}, {200, 2}}, {0}},
        FrontCase{"equal mass: the weaker is beaten by the stronger", {{100, 1}, {100, 3}}, {1}},
        FrontCase{"equal mass and strength: both stay, in list order",
                  {{150, 4}, {100, 2}, {100, 2}, {120, 1}},
                  {1, 2, 0}},
        FrontCase{"duplicates of a beaten point all go", {{100, 5}, {200, 4}, {200, 4}}, {0}},
        FrontCase{"a lighter point of equal strength beats a tie group",
                  {{200, 3}, {100, 3}, {200, 3}},
                  {1}},
        FrontCase{"points that are not finite are skipped and beat nothing",
                  {{kNaN, 9},
                   {100, 1},
                   {50, kNaN},
                   {200, 2},
                   {std::numeric_limits<double>::infinity(), 10}},
                  {1, 3}},
        FrontCase{"negative and zero strengths compare as numbers",
                  {{10, -1}, {20, 0}, {30, -2}},
                  {0, 1}}),
    [](const ::testing::TestParamInfo<FrontCase>& info) {
        // Test names must be alphanumeric, so the index names each case and the label goes into
        // the failure message instead.
        return "Case" + std::to_string(info.index);
    });

// What the front is by its definition, in O(n²).
Indices BruteForceFront(const std::vector<ChartPoint>& p) {
    Indices front;
    for (std::size_t i = 0; i < p.size(); ++i) {
        // A non-finite point is neither kept nor used to beat others, matching the last fixed
        // case.
        if (!std::isfinite(p[i].mass) || !std::isfinite(p[i].strength)) {
            continue;
        }
        bool beaten = false;
        for (std::size_t j = 0; j < p.size() && !beaten; ++j) {
            if (!std::isfinite(p[j].mass) || !std::isfinite(p[j].strength)) {
                continue;
            }
            // A point is beaten only if another is at least as light and as strong and strictly
            // better in one. So no point beats itself or an exact duplicate, and equal points stay
            // together. For example (100,2) beats (200,2) because 100 < 200 with equal strength.
            beaten = p[j].mass <= p[i].mass && p[j].strength >= p[i].strength &&
                     (p[j].mass < p[i].mass || p[j].strength > p[i].strength);
        }
        if (!beaten) {
            front.push_back(i);
        }
    }
    // stable_sort keeps list order among equal masses, the same tie rule the fixed cases expect of
    // LightestFront.
    std::stable_sort(front.begin(), front.end(),
                     [&](std::size_t a, std::size_t b) { return p[a].mass < p[b].mass; });
    return front;
}

TEST(LightestFrontTest, AgreesWithTheDefinitionOnRandomLists) {
    // A fixed seed makes every round reproducible, and the failing round number is printed.
    std::mt19937 random(20261213);
    for (int round = 0; round < 300; ++round) {
        // Few distinct values, so that equal masses, equal strengths and duplicates are common.
        const int values = 1 + static_cast<int>(random() % 12);
        // Values run from 0 through values inclusive, so a round draws from 2 to 13 distinct
        // numbers.
        std::uniform_int_distribution<int> value(0, values);
        // Lists have 0 to 59 points, so the empty list is tried too.
        std::vector<ChartPoint> points(random() % 60);
        for (ChartPoint& p : points) {
            p = {static_cast<double>(value(random)), static_cast<double>(value(random))};
            // About one point in 25 gets a NaN strength, to exercise the skipping.
            if (random() % 25 == 0) {
                p.strength = kNaN;
            }
        }
        ASSERT_EQ(LightestFront(points), BruteForceFront(points)) << "round " << round;
    }
}

// Three combinations: light and weak, middle, heavy and strong; the last lacks its properties.
CombinationTables ThreeCombinations() {
    CombinationTables t;
    t.CombinationCount = 3;
    for (const char* name : {"QVN 1000-12 / JX 12", "QVN 1200-24 / JX 14", "QVN 1400-C1"}) {
        t.CombinationNames.push_back(String35::FromBytes(name));
    }
    // Every property column from 1 through kCombPropCount first gets three zeros, so properties
    // not set below read as 0 instead of being missing.
    for (int p = 1; p <= kCombPropCount; ++p) {
        t.CombProps[p].assign(3, 0.0);
    }
    // Wel rises with mass. WelWTYP and WelJX are 1.5 and 2 times WelQV, and every line has Ax 200.
    const double wel[] = {2000, 3000, 4000};
    const double mass[] = {150, 180, 230};
    for (std::size_t i = 0; i < 3; ++i) {
        t.CombProps[CombProp::WelQV][i] = wel[i];
        t.CombProps[CombProp::WelWTYP][i] = wel[i] * 1.5;
        t.CombProps[CombProp::WelJX][i] = wel[i] * 2;
        t.CombProps[CombProp::Ax][i] = 200;
        t.CombProps[CombProp::Mass100][i] = mass[i];
    }
    return t;
}

TEST(ChartPointsTest, MassAndModulusInBothUnitSystems) {
    const CombinationTables t = ThreeCombinations();
    const std::vector<std::int32_t> shown = {2, 0};
    ChartInputs in;
    in.metric = true;
    // In metric combination mode the mass is Mass100 and the strength is WelQV, both unchanged.
    const std::vector<ChartPoint> metric = ChartPoints(t, shown, in);
    ASSERT_EQ(metric.size(), 2U);
    EXPECT_DOUBLE_EQ(metric[0].mass, 230);
    EXPECT_DOUBLE_EQ(metric[0].strength, 4000);
    EXPECT_DOUBLE_EQ(metric[1].mass, 150);

    in.metric = false;
    const std::vector<ChartPoint> imperial = ChartPoints(t, shown, in);
    // Imperial values are the metric ones divided by the unit factors, e.g. 230 /
    // kMassPerImperial.
    EXPECT_DOUBLE_EQ(imperial[0].mass, 230 / static_cast<double>(kMassPerImperial));
    EXPECT_DOUBLE_EQ(imperial[0].strength, 4000 / static_cast<double>(kModulusPerImperial));
}

TEST(ChartPointsTest, SfminModeShowsTheSmallestFactorOfEachLine) {
    const CombinationTables t = ThreeCombinations();
    ChartInputs in;
    // Sfmin mode replaces the strength with the smallest safety factor from the line's section
    // under the given loads and yield strengths.
    in.mode = DesignMode::Sfmin;
    in.loads = {600, 150, 3};
    in.fy = {355, 355, 355};
    in.metric = false; // the factor has no unit
    const std::vector<std::int32_t> shown = {0, 1};
    const std::vector<ChartPoint> points = ChartPoints(t, shown, in);
    ASSERT_EQ(points.size(), 2U);
    for (std::size_t k = 0; k < 2; ++k) {
        const auto i = static_cast<std::size_t>(shown[k]);
        // The test rebuilds the line's SectionProperties so that the expected factor comes
        // straight from ComputeSafetyFactors.
        const SectionProperties s{t.CombProps[CombProp::WelQV][i],
                                  t.CombProps[CombProp::WelWTYP][i],
                                  t.CombProps[CombProp::WelJX][i], t.CombProps[CombProp::Ax][i]};
        EXPECT_DOUBLE_EQ(points[k].strength,
                         static_cast<double>(ComputeSafetyFactors(in.loads, in.fy, s).SfMinResult));
        EXPECT_GT(points[k].strength, 0);
    }
    EXPECT_LT(points[0].strength, points[1].strength); // more steel, more safety
}

TEST(ChartPointsTest, LinesOutsideTheTablesGiveNoPoint) {
    CombinationTables t = ThreeCombinations();
    t.CombProps[CombProp::Mass100].resize(2); // a half-filled table
    // -1 and 7 lie outside the three lines, yet each still yields a point, so positions keep
    // matching shown.
    const std::vector<std::int32_t> shown = {-1, 1, 2, 7};
    const std::vector<ChartPoint> points = ChartPoints(t, shown, {});
    ASSERT_EQ(points.size(), 4U);
    EXPECT_TRUE(std::isnan(points[0].mass));
    EXPECT_DOUBLE_EQ(points[1].mass, 180);
    EXPECT_TRUE(std::isnan(points[2].mass));
    EXPECT_TRUE(std::isnan(points[3].mass));
    // Only index 1 is finite, so it alone can be on the front.
    EXPECT_EQ(LightestFront(points), (Indices{1}));
}

TEST(ChartTitlesTest, NameTheUnitOfTheUnitSystem) {
    // The metric flag alone picks the unit, and in Sfmin mode the title has no unit in either
    // system.
    EXPECT_EQ(ChartMassTitle(true), "Mass at 100 % JX length (kg/m²)");
    EXPECT_EQ(ChartMassTitle(false), "Mass at 100 % JX length (lb/ft²)");
    EXPECT_EQ(ChartStrengthTitle(DesignMode::Combination, true), "Section modulus Wel (cm³/m)");
    EXPECT_EQ(ChartStrengthTitle(DesignMode::Combination, false), "Section modulus Wel (in³/ft)");
    EXPECT_EQ(ChartStrengthTitle(DesignMode::Sfmin, false), "Smallest safety factor Sfmin (-)");
}

TEST(ChartPointHintTest, NameBothValuesAndTheFrontMark) {
    struct Case {
        DesignMode mode;
        bool metric;
        bool onFront;
        NumberFormat fmt;
        const char* expected;
    };
    // Mass shows one decimal (182.43 → 182.4) and Sfmin two (1.567 → 1.57). Wel shows none in
    // metric (1570.44 → 1570) but one in imperial (1570,4). fmt's character is the decimal mark,
    // and the front line appears only when onFront is set.
    const Case cases[] = {
        {DesignMode::Sfmin,
         true,
         true,
         {'.'},
         "QVN 1000-12\nMass: 182.4 kg/m²\nSfmin: 1.57\nlightest for its strength"},
        {DesignMode::Sfmin, false, false, {','}, "QVN 1000-12\nMass: 182,4 lb/ft²\nSfmin: 1,57"},
        {DesignMode::Combination,
         true,
         false,
         {'.'},
         "QVN 1000-12\nMass: 182.4 kg/m²\nWel: 1570 cm³/m"},
        {DesignMode::Combination,
         false,
         true,
         {','},
         "QVN 1000-12\nMass: 182,4 lb/ft²\nWel: 1570,4 in³/ft\nlightest for its strength"},
    };
    for (const Case& c : cases) {
        // The same numbers are passed for both systems and come back unchanged, so the hint
        // formats values already in the chosen unit without converting them.
        EXPECT_EQ(ChartPointHint("QVN 1000-12",
                                 {182.43, c.mode == DesignMode::Sfmin ? 1.567 : 1570.44}, c.mode,
                                 c.metric, c.onFront, c.fmt),
                  c.expected);
    }
}

// A front 0 -> 2 -> 4 (by mass), 1 and 3 beaten, 5 has no value.
const std::vector<ChartPoint> kStepPoints = {{100, 1},   {150, 0.5}, {200, 2},
                                             {250, 1.5}, {300, 3},   {kNaN, kNaN}};

TEST(StepAlongFrontTest, MovesFromPointToPoint) {
    // Point 1 (150,0.5) is beaten by 0 and point 3 (250,1.5) by 2; point 5 has no value.
    const Indices front = LightestFront(kStepPoints);
    ASSERT_EQ(front, (Indices{0, 2, 4}));
    struct Case {
        std::optional<std::size_t> current;
        int step;
        std::optional<std::size_t> expected;
    };
    // With no current point, or one without a value, either step starts at the lightest front
    // point, and stepping past either end gives nullopt. From a point off the front, +1 goes to
    // the next heavier front point and -1 to the next lighter one; for example, from 3 at mass 250
    // it goes to 4 at 300 or back to 2 at 200.
    const Case cases[] = {
        {std::nullopt, +1, 0},
        {std::nullopt, -1, 0},
        {5, +1, 0}, // no point yet
        {0, +1, 2},
        {2, +1, 4},
        {4, +1, std::nullopt}, // to the right
        {4, -1, 2},
        {0, -1, std::nullopt}, // to the left
        {1, +1, 2},
        {1, -1, 0},
        {3, +1, 4},
        {3, -1, 2}, // from off the front
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StepAlongFront(kStepPoints, front, c.current, c.step), c.expected)
            << "from " << (c.current ? static_cast<int>(*c.current) : -1) << " step " << c.step;
    }
    // With an empty front there is nowhere to step.
    EXPECT_EQ(StepAlongFront(kStepPoints, Indices{}, 0, +1), std::nullopt);
}

TEST(StepVerticallyTest, GoesToTheNextStrengthUpOrDown) {
    struct Case {
        std::optional<std::size_t> current;
        bool up;
        std::optional<std::size_t> expected;
    };
    // Ordered by strength the points run 1 (0.5), 0 (1), 3 (1.5), 2 (2), 4 (3). Stepping up walks
    // this chain, stepping down walks it back, and the NaN point 5 is never reached.
    const Case cases[] = {
        {std::nullopt, true, 1},
        {std::nullopt, false, 4}, // weakest / strongest first
        {1, true, 0},
        {0, true, 3},
        {3, true, 2},
        {4, true, std::nullopt},
        {2, false, 3},
        {1, false, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StepVertically(kStepPoints, c.current, c.up), c.expected)
            << "from " << (c.current ? static_cast<int>(*c.current) : -1) << " up " << c.up;
    }
    // Among equal strengths the one nearest in mass wins.
    const std::vector<ChartPoint> level = {{100, 1}, {400, 2}, {120, 2}, {90, 2}};
    // From (100,1) going up, the three points of strength 2 lie at mass distances 300, 20 and 10,
    // so index 3 wins.
    EXPECT_EQ(StepVertically(level, 0, true), 3U);
}

} // namespace
} // namespace qvjx
