// The double-precision first pass of the Sfmin search and the prepared sort orders against the
// paths they replace: random catalogues, random loads, and bands whose edges sit exactly on,
// and within 1e-12 of, the factors of the combinations. The lists, their order and the
// texts must be the same, not merely close.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "TestCatalogues.h"
#include "catalogue/CombinationTables.h"
#include "design/SafetyFactors.h"
#include "design/Search.h"
#include "document/Document.h"

namespace qvjx {
namespace {

using Indices = std::vector<std::int32_t>;
using Rng = std::mt19937_64;

constexpr NumberFormat kPoint{'.'};

double Uniform(Rng& rng, double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng);
}
int Pick(Rng& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

// A catalogue of random shape whose section values are then spread at random, with a few
// zeros and negative values (which the double pass must hand over to extended precision), and
// masses on a 0.005 grid so that the sorts meet ties and halves.
CombinationTables RandomTables(Rng& rng) {
    testing::CatalogueShape shape;
    shape.jxFormCount = Pick(rng, 1, 4);
    shape.formCount = shape.jxFormCount + Pick(rng, 0, 3);
    shape.jxCount = Pick(rng, 1, 6);
    const int groups = Pick(rng, 1, 4);
    shape.groupSectionCounts.clear();
    shape.groupFormCounts.clear();
    for (int g = 0; g < groups; ++g) {
        shape.groupSectionCounts.push_back(static_cast<std::int16_t>(Pick(rng, 1, 4)));
        shape.groupFormCounts.push_back(static_cast<std::int16_t>(Pick(rng, 1, shape.jxFormCount)));
    }
    CombinationTables t = BuildCombinationTables(testing::MakeCatalogue(shape));
    for (const CombProp::Column p :
         {CombProp::WelQV, CombProp::WelWTYP, CombProp::WelJX, CombProp::Ax}) {
        for (double& v : t.CombProps[p]) {
            const int odd = Pick(rng, 0, 99);
            v = odd == 0 ? 0.0 : odd == 1 ? -v : v * Uniform(rng, 0.3, 3.0);
        }
    }
    for (double& m : t.CombProps[CombProp::Mass100]) {
        m = Pick(rng, 0, 60) * 0.005;
    }
    return t;
}

SearchFilter RandomLoads(Rng& rng) {
    SearchFilter f;
    f.kingPileText = "ALL";
    f.formText = "ALL";
    f.mode = DesignMode::Sfmin;
    const int kind = Pick(rng, 0, 9);
    f.loads.DesignMoment = kind == 0   ? 0.0
                           : kind == 1 ? -Uniform(rng, 0, 500)
                                       : Uniform(rng, 1, 3000);
    f.loads.DesignLoad = kind == 2 ? 0.0 : Uniform(rng, 0, 1500);
    f.loads.DesignDeflection = kind == 3 ? 0.0 : Uniform(rng, 0, 12);
    const double grades[] = {235, 275, 355, 430, 460, 690};
    f.fy = {grades[Pick(rng, 0, 5)], grades[Pick(rng, 0, 5)], grades[Pick(rng, 0, 5)]};
    return f;
}

long double ExtendedMin(const CombinationTables& t, const SearchFilter& f, std::size_t c) {
    const auto& P = t.CombProps;
    return ComputeSafetyFactors(f.loads, f.fy,
                                {P[CombProp::WelQV][c], P[CombProp::WelWTYP][c],
                                 P[CombProp::WelJX][c], P[CombProp::Ax][c]})
        .SfMinResult;
}

// An edge on, or a hair off, the extended minimum factor of a random combination.
long double EdgeNear(Rng& rng, const CombinationTables& t, const SearchFilter& f) {
    const long double s =
        ExtendedMin(t, f, static_cast<std::size_t>(Pick(rng, 0, t.CombinationCount - 1)));
    switch (Pick(rng, 0, 6)) {
    case 0:
        return s;
    case 1:
        return std::nextafter(s, 1e30L);
    case 2:
        return std::nextafter(s, 0.0L);
    case 3:
        return s * (1 + 1e-12L);
    case 4:
        return s * (1 - 1e-12L);
    case 5:
        return static_cast<double>(s); // the double nearest to it
    default:
        return s * (1 + Uniform(rng, -1e-9, 1e-9));
    }
}

TEST(SearchPrecision, DoubleFirstListsExactlyWhatExtendedPrecisionLists) {
    Rng rng(20261213);
    int nearEdges = 0;
    int listedNearEdges = 0;
    for (int trial = 0; trial < 400; ++trial) {
        SCOPED_TRACE(trial);
        const CombinationTables t = RandomTables(rng);
        ASSERT_GT(t.CombinationCount, 0);
        const SortOrders prepared = PrepareSortOrders(t);
        SearchFilter f = RandomLoads(rng);
        switch (Pick(rng, 0, 3)) {
        case 0:
            break; // the default band
        case 1:
            f.SfMinRequired = Uniform(rng, 0.1, 5);
            f.SfMaxRequired = f.SfMinRequired * Uniform(rng, 1.1, 30);
            break;
        case 2:
            f.SfMinRequired = EdgeNear(rng, t, f);
            f.SfMaxRequired = 1e6L;
            break;
        default:
            f.SfMinRequired = EdgeNear(rng, t, f);
            f.SfMaxRequired = EdgeNear(rng, t, f);
            if (f.SfMaxRequired < f.SfMinRequired && Pick(rng, 0, 3) != 0) {
                std::swap(f.SfMinRequired, f.SfMaxRequired);
            }
        }
        const QuickLoads quick = PrepareQuickLoads(f.loads, f.fy);
        for (std::int32_t c = 0; c < t.CombinationCount; ++c) {
            const auto i = static_cast<std::size_t>(c);
            const auto& P = t.CombProps;
            const SectionProperties section{P[CombProp::WelQV][i], P[CombProp::WelWTYP][i],
                                            P[CombProp::WelJX][i], P[CombProp::Ax][i]};
            const double q = QuickSfMin(quick, section);
            const double full = ComputeQuickFactors(quick, section).SfMinResult;
            const long double s = ExtendedMin(t, f, i);
            // The margin holds only while the double pass stays this close; NaN where it does
            // not vouch for the value.
            if (!std::isnan(q)) {
                ASSERT_LE(std::fabs(q - s), 1e-14L * s) << c;
                ASSERT_LE(std::fabs(full - s), 1e-14L * s) << c;
            } else {
                ASSERT_TRUE(std::isnan(full)) << c;
            }
            if (NearEdge(q, f.SfMinRequired) || NearEdge(q, f.SfMaxRequired)) {
                ++nearEdges;
                listedNearEdges += f.SfMinRequired <= s && s <= f.SfMaxRequired;
            }
        }

        SearchFilter extended = f;
        extended.precision = SearchPrecision::ExtendedOnly;
        const int first = Pick(rng, -2, t.CombinationCount / 2);
        const int last = Pick(rng, first, t.CombinationCount + 2);
        Indices fast;
        Indices reference;
        SearchCombinations(t, first, last, f, fast);
        SearchCombinations(t, first, last, extended, reference);
        ASSERT_EQ(fast, reference);

        for (int order = 0; order < static_cast<int>(kSortOrderTexts.size()); ++order) {
            Indices sorted = fast;
            Indices sortedReference = reference;
            SortShownCombinations(t, prepared, order, sorted);
            SortShownCombinations(t, order, sortedReference);
            ASSERT_EQ(sorted, sortedReference) << "order " << order;
            // A list the user re-sorts: ties keep the order of the sort before.
            const int next = Pick(rng, 0, static_cast<int>(kSortOrderTexts.size()) - 1);
            SortShownCombinations(t, prepared, next, sorted);
            SortShownCombinations(t, next, sortedReference);
            ASSERT_EQ(sorted, sortedReference) << "order " << order << " then " << next;
        }
    }
    // The edges were close enough to need confirming, and both decisions occurred there.
    EXPECT_GT(nearEdges, 200);
    EXPECT_GT(listedNearEdges, 50);
    EXPECT_LT(listedNearEdges, nearEdges);
}

// Loads chosen so that a factor lands on, or within 1e-12 of, a step of its two-decimal text.
TEST(SearchPrecision, QuickFactorTextsMatchUnlessNearAStep) {
    Rng rng(42);
    int nearSteps = 0;
    int farSteps = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        SCOPED_TRACE(trial);
        const SectionProperties section{Uniform(rng, 500, 9000), Uniform(rng, 500, 9000),
                                        Pick(rng, 0, 3) == 0 ? 0.0 : Uniform(rng, 500, 9000),
                                        Uniform(rng, 50, 900)};
        DesignLoads loads{Uniform(rng, 1, 3000), Uniform(rng, 0, 1500), Uniform(rng, 0, 12)};
        YieldStrengths fy{355, 355, 355};
        // The king-pile factor with fy = 1, then the fy that puts it on a chosen step.
        const long double unit = ComputeSafetyFactors(loads, {1, 1, 1}, section).SfQV;
        const long double step = Pick(rng, 50, 10100) / 100.0L + 0.005L;
        const long double offset[] = {0, 1e-12L, -1e-12L, 1e-15L, 3e-9L, 0.004L};
        fy.FyQV = static_cast<double>(step * (1 + offset[Pick(rng, 0, 5)]) / unit);
        if (Pick(rng, 0, 1) == 0) {
            fy.FyWTYP = fy.FyQV;
        }

        const SafetyFactors extended = ComputeSafetyFactors(loads, fy, section);
        const QuickFactors q = ComputeQuickFactors(PrepareQuickLoads(loads, fy), section);
        const FactorLabelTexts want = FactorLabels(extended, kPoint);
        const FactorLabelTexts got =
            FactorLabels({q.SfQV, q.SfWTYP, q.SfJX, q.SfMinResult}, kPoint);
        const std::pair<double, const std::string*> checks[] = {{q.SfQV, &want.QV},
                                                                {q.SfWTYP, &want.WTYP},
                                                                {q.SfJX, &want.JX},
                                                                {q.SfMinResult, &want.Min}};
        const std::string* gotTexts[] = {&got.QV, &got.WTYP, &got.JX, &got.Min};
        for (int k = 0; k < 4; ++k) {
            if (NearTextStep(checks[k].first)) {
                ++nearSteps;
                continue;
            }
            ++farSteps;
            ASSERT_EQ(*gotTexts[k], *checks[k].second) << "factor " << k;
        }
    }
    EXPECT_GT(nearSteps, 5000);
    EXPECT_GT(farSteps, 20000);
}

TEST(SearchPrecision, StepsOfTheTextAreFound) {
    for (const double f : {1.005, 2.345, 99.995, 100.0, 0.005}) {
        EXPECT_TRUE(NearTextStep(f)) << f;
        EXPECT_TRUE(NearTextStep(f * (1 + 1e-12))) << f;
        EXPECT_TRUE(NearTextStep(f * (1 - 1e-12))) << f;
        EXPECT_FALSE(NearTextStep(f * (1 + 1e-6))) << f;
    }
    EXPECT_FALSE(NearTextStep(0));
    EXPECT_FALSE(NearTextStep(1.5));
    EXPECT_TRUE(NearTextStep(std::nan("")));
    EXPECT_TRUE(NearTextStep(-1));
}

TEST(SearchPrecision, TheDocumentSearchUsesPreparedOrdersWithTheSameResult) {
    Rng rng(7);
    // One document through every catalogue, as a window that opens one after another: the
    // orders of the last catalogue must never sort the next one's list.
    Document doc;
    doc.catalogue = testing::MakeCatalogue();
    for (int trial = 0; trial < 40; ++trial) {
        SCOPED_TRACE(trial);
        const CombinationTables t = RandomTables(rng);
        SetCombinationTables(doc, t);
        doc.filters.sheetPiles.assign(1, true);
        doc.designMode = DesignMode::Sfmin;
        const SearchFilter f = RandomLoads(rng);
        doc.design.loads = f.loads;
        doc.design.fy = f.fy;
        doc.design.SfMinRequired = 1;
        doc.design.SfMaxRequired = 20;
        SearchFilter extended = f;
        extended.SfMinRequired = 1;
        extended.SfMaxRequired = 20;
        extended.precision = SearchPrecision::ExtendedOnly;
        for (int order = 0; order < static_cast<int>(kSortOrderTexts.size()); ++order) {
            doc.filters.sortOrder = order;
            SearchCombinations(doc);
            Indices reference;
            SearchCombinations(t, 0, t.CombinationCount - 1, extended, reference);
            SortShownCombinations(t, order, reference);
            ASSERT_EQ(doc.ShownCombinations, reference) << "order " << order;
        }
    }
}

} // namespace
} // namespace qvjx
