/*
 * Checks the load case search and the load case file reader. Each document is built from a
 * generated test catalogue. Random catalogue shapes, grades, filters, sort orders, loads and
 * safety bands compare SearchLoadCases with three things: the design page's single-load list, its
 * own two precisions, and a plain loop of Envelope calls. Envelope and CaseFactors give a
 * combination's smallest per-case minimum factor and the case that governs it. The file tests feed
 * CSV and JSON bytes to ReadLoadCaseFile and check either the cases read or the line, field and
 * reason of the refusal.
 */
#include "document/LoadCases.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "TestCatalogues.h"
#include "catalogue/CombinationTables.h"
#include "design/SafetyFactors.h"
#include "document/Document.h"
#include "document/LoadCaseFile.h"
#include "units/UnitFactors.h"

namespace qvjx {
namespace {

constexpr NumberFormat kPoint{'.'};

// Builds a metric document from a test catalogue of the given shape. The combination tables come
// from that catalogue, and the sheet pile filter has one entry per JX name plus entry 0, with only
// entry 0 set. ResetGrades is called last, once catalogue, tables and filters are in place.
Document MakeDocument(const testing::CatalogueShape& shape = {}) {
    Document doc;
    doc.catalogue = testing::MakeCatalogue(shape);
    doc.combinations = BuildCombinationTables(doc.catalogue);
    doc.MetricUnits = true;
    doc.filters.sheetPiles.assign(doc.catalogue.JXNames.size() + 1, false);
    doc.filters.sheetPiles[0] = true;
    ResetGrades(doc, kPoint);
    return doc;
}

// Draws a catalogue shape from rng, so each seed gives a fixed sequence of shapes: 1 to 8 forms, 1
// to min(forms, 4) JX forms, 1 to 5 groups of 1 to 4 sections and 1 to the JX form count forms
// each, and 1 to 6 JX entries; pick is inclusive at both ends.
testing::CatalogueShape RandomShape(std::mt19937& rng) {
    const auto pick = [&rng](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    testing::CatalogueShape shape;
    shape.formCount = pick(1, 8);
    shape.jxFormCount = pick(1, std::min(shape.formCount, 4));
    const int groups = pick(1, 5);
    shape.groupSectionCounts.clear();
    shape.groupFormCounts.clear();
    for (int g = 0; g < groups; ++g) {
        shape.groupSectionCounts.push_back(static_cast<std::int16_t>(pick(1, 4)));
        shape.groupFormCounts.push_back(static_cast<std::int16_t>(pick(1, shape.jxFormCount)));
    }
    shape.jxCount = pick(1, 6);
    return shape;
}

// The design page's lines: every listed combination with the texts its factor labels show
// once the line is selected.
struct PageLine {
    std::int32_t combination;
    FactorLabelTexts texts;
};

// Takes the document by value because it writes selected. SearchCombinations fills
// ShownCombinations, and ComputeSafetyFactors is called only after selected is set to each line in
// turn, giving the labels that line shows once selected.
std::vector<PageLine> DesignPageLines(Document doc) {
    std::vector<PageLine> lines;
    SearchCombinations(doc);
    for (std::size_t i = 0; i < doc.ShownCombinations.size(); ++i) {
        doc.selected = i;
        lines.push_back(
            {doc.ShownCombinations[i], FactorLabels(doc.ComputeSafetyFactors(), kPoint)});
    }
    return lines;
}

// With one case the batch list is the design page's list: the same combinations in the same
// order, and the same shown factors; on random catalogues, filters, grades, sort orders and
// loads, with bands whose edges sit exactly on a combination's minimum factor.
TEST(LoadCaseSearch, OneCaseListsWhatTheDesignPageLists) {
    // A fixed seed keeps the 300 rounds the same on every run, so a failure's round number points
    // at one reproducible document.
    std::mt19937 rng(20261213);
    const auto pick = [&rng](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    const auto real = [&rng](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    };
    int listedLines = 0, edgeLines = 0;
    for (int round = 0; round < 300; ++round) {
        Document doc = MakeDocument(RandomShape(rng));
        doc.MetricUnits = pick(0, 1) == 1;
        // MetricUnits was just drawn, so the grades are reset again before a QV and a WT/YP grade
        // are picked and their grade rules applied.
        ResetGrades(doc, kPoint);
        doc.grades.QV = pick(0, 2);
        ApplyGradeRules(doc, GradeList::QV, kPoint);
        doc.grades.WTYP = pick(0, 1);
        ApplyGradeRules(doc, GradeList::WTYP, kPoint);
        doc.designMode = pick(0, 3) == 0 ? DesignMode::Combination : DesignMode::Sfmin;
        // King pile and form filters are set in one round of three, to any value from 0 to the
        // list size; the sheet piles are redrawn in one round of three from entry 1, with entry 0
        // cleared.
        doc.filters.kingPile =
            pick(0, 2) == 0 ? pick(0, static_cast<int>(doc.catalogue.KingPileFilterNames.size()))
                            : 0;
        doc.filters.form = pick(0, 2) == 0 ? pick(0, doc.catalogue.FormCount) : 0;
        if (pick(0, 2) == 0) {
            doc.filters.sheetPiles.assign(doc.filters.sheetPiles.size(), false);
            for (std::size_t j = 1; j < doc.filters.sheetPiles.size(); ++j) {
                doc.filters.sheetPiles[j] = pick(0, 1) == 1;
            }
        }
        doc.filters.sortOrder = pick(0, 6);
        // Zero loads, loads that only some sections carry, and everything in between.
        const double M = pick(0, 9) == 0 ? 0.0 : real(0, 3000);
        const double N = pick(0, 4) == 0 ? 0.0 : real(0, 2000);
        const double f = pick(0, 4) == 0 ? 0.0 : real(0, 20);
        doc.design.loads = {M, N, f};

        // all lists every combination index, 0 to CombinationCount - 1, to draw the combination
        // whose factor becomes a band edge.
        std::vector<std::int32_t> all(static_cast<std::size_t>(doc.combinations.CombinationCount));
        for (std::size_t c = 0; c < all.size(); ++c) {
            all[c] = static_cast<std::int32_t>(c);
        }
        // A single case with the design loads makes the envelope the combination's own minimum
        // factor, the value the search compares with the band.
        const auto sfOf = [&doc](std::int32_t c) {
            const LoadCase one{"only", doc.design.loads};
            return Envelope(doc, c, std::span(&one, 1)).envelope;
        };
        switch (pick(0, 3)) {
        case 0: // the default band
            break;
        case 1: // both edges on a combination's own factor
            doc.design.SfMinRequired =
                sfOf(all[static_cast<std::size_t>(pick(0, static_cast<int>(all.size()) - 1))]);
            doc.design.SfMaxRequired =
                sfOf(all[static_cast<std::size_t>(pick(0, static_cast<int>(all.size()) - 1))]);
            // Two independent draws can put the maximum below the minimum; swapping keeps Sfmin =<
            // Sfmax.
            if (doc.design.SfMaxRequired < doc.design.SfMinRequired) {
                std::swap(doc.design.SfMinRequired, doc.design.SfMaxRequired);
            }
            ++edgeLines;
            break;
        case 2: // a band one unit of the last place inside or outside an edge
        {
            const long double edge =
                sfOf(all[static_cast<std::size_t>(pick(0, static_cast<int>(all.size()) - 1))]);
            // nextafter moves the edge one long double step down (toward 0) or up (toward 1e9), so
            // that combination falls just inside or just outside the band; Sfmax at three times
            // the edge keeps the upper side open.
            doc.design.SfMinRequired = std::nextafter(edge, pick(0, 1) ? 0.0L : 1e9L);
            doc.design.SfMaxRequired = edge * 3;
            ++edgeLines;
            break;
        }
        default:
            // Otherwise Sfmin is drawn from 1 to 5 and Sfmax is 1.1 to 10 times it, so Sfmax >=
            // 1.1 x Sfmin holds.
            doc.design.SfMinRequired = real(1, 5);
            doc.design.SfMaxRequired = doc.design.SfMinRequired * real(1.1, 10);
            break;
        }

        const std::vector<PageLine> page = DesignPageLines(doc);
        const LoadCase one{"only", doc.design.loads};
        const std::vector<EnvelopeLine> batch = SearchLoadCases(doc, std::span(&one, 1));
        ASSERT_EQ(batch.size(), page.size()) << "round " << round;
        for (std::size_t i = 0; i < page.size(); ++i) {
            ASSERT_EQ(batch[i].combination, page[i].combination)
                << "round " << round << " line " << i;
            // With one case the governing case is always index 0. The batch envelope must equal
            // that case's SfMinResult exactly, not just closely.
            EXPECT_EQ(batch[i].governing, 0u);
            const std::vector<SafetyFactors> f1 =
                CaseFactors(doc, batch[i].combination, std::span(&one, 1));
            ASSERT_EQ(f1.size(), 1u);
            const FactorLabelTexts t = FactorLabels(f1[0], kPoint);
            EXPECT_EQ(t.QV, page[i].texts.QV);
            EXPECT_EQ(t.WTYP, page[i].texts.WTYP);
            EXPECT_EQ(t.JX, page[i].texts.JX);
            EXPECT_EQ(t.Min, page[i].texts.Min);
            EXPECT_EQ(batch[i].envelope, f1[0].SfMinResult);
        }
        listedLines += static_cast<int>(page.size());
    }
    // The rounds have to have listed something, and tried the band edges, to show anything.
    EXPECT_GT(listedLines, 1000);
    EXPECT_GT(edgeLines, 50);
}

// The double pass decides nothing the extended-only search decides otherwise: several cases,
// random catalogues, grades, filters and sort orders, and band edges put exactly on a
// combination's extended envelope, one unit of the last place beside it, and 1e-12 and 1e-9
// (relative) away, where a double envelope could fall on the other side.
TEST(LoadCaseSearch, TheDoublePassListsWhatTheExtendedSearchLists) {
    std::mt19937 rng(4711);
    const auto pick = [&rng](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    const auto real = [&rng](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    };
    int listed = 0, atEdges = 0;
    for (int round = 0; round < 300; ++round) {
        Document doc = MakeDocument(RandomShape(rng));
        doc.grades.QV = pick(0, 2);
        ApplyGradeRules(doc, GradeList::QV, kPoint);
        doc.designMode = DesignMode::Sfmin;
        doc.filters.sortOrder = pick(0, 6);
        std::vector<LoadCase> cases;
        // Makes 1 to 6 cases named stage k, counting down. M is zero in one case of ten and N in
        // one of five; f is never forced to zero.
        for (int k = pick(1, 6); k > 0; --k) {
            cases.push_back({"stage " + std::to_string(k),
                             {pick(0, 9) == 0 ? 0.0 : real(0, 3000),
                              pick(0, 4) == 0 ? 0.0 : real(0, 2000), real(0, 20)}});
        }
        const int count = doc.combinations.CombinationCount;
        // The edge is the envelope over all cases of one random combination.
        const long double edge = Envelope(doc, pick(0, count - 1), cases).envelope;
        // Relative offsets for the edge: 0 puts it exactly on the envelope, the others 1e-12 or
        // 1e-9 beside it; an envelope of 2.5 with 1e-9 gives an edge of 2.5000000025.
        const long double away[] = {0.0L, 1e-12L, -1e-12L, 1e-9L, -1e-9L, 2e-9L};
        switch (pick(0, 3)) {
        // Case 0 puts Sfmin on or near the edge and case 1 does the same for Sfmax. Case 2 puts
        // Sfmin one step beside the edge, with Sfmax one step above twice it.
        case 0:
            doc.design.SfMinRequired = edge * (1 + away[pick(0, 5)]);
            doc.design.SfMaxRequired = doc.design.SfMinRequired * real(1.1, 4);
            ++atEdges;
            break;
        case 1:
            doc.design.SfMaxRequired = edge * (1 + away[pick(0, 5)]);
            doc.design.SfMinRequired = doc.design.SfMaxRequired / real(1.1, 4);
            ++atEdges;
            break;
        case 2:
            doc.design.SfMinRequired = std::nextafter(edge, pick(0, 1) ? 0.0L : 1e9L);
            doc.design.SfMaxRequired = std::nextafter(edge * 2, 1e9L);
            ++atEdges;
            break;
        default:
            doc.design.SfMinRequired = real(1, 5);
            doc.design.SfMaxRequired = doc.design.SfMinRequired * real(1.1, 10);
            break;
        }
        // DoubleFirst and ExtendedOnly must give the same lines, in the same order, with the same
        // envelope and governing case.
        const auto quick = SearchLoadCases(doc, cases, SearchPrecision::DoubleFirst);
        const auto extended = SearchLoadCases(doc, cases, SearchPrecision::ExtendedOnly);
        ASSERT_EQ(quick.size(), extended.size()) << "round " << round;
        for (std::size_t i = 0; i < quick.size(); ++i) {
            ASSERT_EQ(quick[i].combination, extended[i].combination) << "round " << round;
            EXPECT_EQ(quick[i].envelope, extended[i].envelope);
            EXPECT_EQ(quick[i].governing, extended[i].governing);
        }
        listed += static_cast<int>(quick.size());
    }
    EXPECT_GT(listed, 1000);
    EXPECT_GT(atEdges, 150);
}

// A large batch is shared by two threads: the list is still every combination whose envelope
// lies in the band, once, in the order a single pass gives.
TEST(LoadCaseSearch, ALargeBatchListsWhatOnePassLists) {
    // Runs eight cases against a 1.5 to 6.0 band on the largest catalogue shape. M runs from 200
    // to 830, N from 300 down to 90 and f from 1 to 8 (k = 7 gives 830, 90, 8).
    Document doc = MakeDocument(testing::LargestCatalogueShape());
    doc.designMode = DesignMode::Sfmin;
    doc.design.SfMinRequired = 1.5L;
    doc.design.SfMaxRequired = 6.0L;
    std::vector<LoadCase> cases;
    for (int k = 0; k < 8; ++k) {
        cases.push_back({"stage " + std::to_string(k), {200.0 + 90 * k, 300.0 - 30 * k, 1.0 + k}});
    }
    // The expected list is one Envelope per combination in index order, kept when 1.5 =< envelope
    // =< 6.0; both edges belong to the band.
    std::vector<EnvelopeLine> expected;
    for (std::int32_t c = 0; c < doc.combinations.CombinationCount; ++c) {
        const EnvelopeLine line = Envelope(doc, c, cases);
        if (1.5L <= line.envelope && line.envelope <= 6.0L) {
            expected.push_back(line);
        }
    }
    // More than 1000 lines but fewer than all combinations: the band must split the list for the
    // comparison to show anything.
    ASSERT_GT(expected.size(), 1000u);
    ASSERT_LT(expected.size(), static_cast<std::size_t>(doc.combinations.CombinationCount));
    for (const SearchPrecision precision :
         {SearchPrecision::DoubleFirst, SearchPrecision::ExtendedOnly}) {
        const std::vector<EnvelopeLine> got = SearchLoadCases(doc, cases, precision);
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            ASSERT_EQ(got[i].combination, expected[i].combination) << "line " << i;
            EXPECT_EQ(got[i].envelope, expected[i].envelope);
            EXPECT_EQ(got[i].governing, expected[i].governing);
        }
    }
}

// The envelope is the smallest SfMinResult over the cases. Anchor and crane have equal loads and
// so equal factors, and the governing index is 1, the earlier of the two.
TEST(LoadCaseSearch, TheEnvelopeIsTheSmallestMinimumAndTheFirstCaseGoverns) {
    Document doc = MakeDocument();
    const std::int32_t c = 0;
    const std::vector<LoadCase> cases = {
        {"excavation", {200, 50, 1}},
        {"anchor", {400, 80, 2}}, // the heaviest
        {"crane", {400, 80, 2}},  // as heavy: the earlier case governs
        {"final", {100, 20, 0.5}},
    };
    const std::vector<SafetyFactors> each = CaseFactors(doc, c, cases);
    ASSERT_EQ(each.size(), cases.size());
    const EnvelopeLine line = Envelope(doc, c, cases);
    EXPECT_EQ(line.governing, 1u);
    EXPECT_EQ(line.envelope, each[1].SfMinResult);
    for (const SafetyFactors& f : each) {
        EXPECT_LE(line.envelope, f.SfMinResult);
    }
    // The heaviest case's minimum factor is strictly below the first case's, so the envelope is
    // not just the first case's factor.
    EXPECT_LT(each[1].SfMinResult, each[0].SfMinResult);

    // A case that cannot be checked (no load at all) makes the envelope "not available".
    const std::vector<LoadCase> withIdle = {{"loaded", {300, 100, 2}}, {"idle", {0, 0, 0}}};
    // The idle case, with all loads zero, yields envelope 0 and is itself reported as governing
    // (index 1); an empty case list also gives 0.
    const EnvelopeLine idle = Envelope(doc, c, withIdle);
    EXPECT_EQ(idle.envelope, 0);
    EXPECT_EQ(idle.governing, 1u);
    EXPECT_EQ(Envelope(doc, c, {}).envelope, 0);
}

// A band whose lower edge is the lowest light-case envelope still lists every combination for the
// light case alone, since the lower edge is inclusive. Adding the heavy case lowers the envelopes,
// so fewer lines pass, and each line's envelope is its envelope over both cases.
TEST(LoadCaseSearch, TheBandHoldsTheEnvelopeNotEachCase) {
    Document doc = MakeDocument();
    doc.designMode = DesignMode::Sfmin;
    const std::vector<LoadCase> light = {{"light", {100, 20, 1}}};
    const std::vector<LoadCase> both = {{"light", {100, 20, 1}}, {"heavy", {900, 200, 4}}};
    doc.design.SfMinRequired = 1.0L;
    doc.design.SfMaxRequired = 1e9L;
    const auto everyLight = SearchLoadCases(doc, light);
    ASSERT_FALSE(everyLight.empty());
    // A band that takes the light case's factors of every combination but not the heavy one's.
    long double lowest = 1e300L;
    for (const EnvelopeLine& l : everyLight) {
        lowest = std::min(lowest, l.envelope);
    }
    doc.design.SfMinRequired = lowest;
    EXPECT_EQ(SearchLoadCases(doc, light).size(), everyLight.size());
    const auto withHeavy = SearchLoadCases(doc, both);
    EXPECT_LT(withHeavy.size(), everyLight.size());
    for (const EnvelopeLine& l : withHeavy) {
        EXPECT_GE(l.envelope, lowest);
        EXPECT_EQ(l.envelope, Envelope(doc, l.combination, both).envelope);
    }
    // The combination mode lists every combination, each with its envelope.
    doc.designMode = DesignMode::Combination;
    const auto listed = SearchLoadCases(doc, both);
    EXPECT_EQ(static_cast<std::int32_t>(listed.size()), doc.combinations.CombinationCount);
    for (const EnvelopeLine& l : listed) {
        EXPECT_EQ(l.governing, 1u);
    }
}

// ---- The case files ---------------------------------------------------------------------------

struct GoodFile {
    const char* what;
    std::string bytes;
    bool metric;
    // Holds loads in metric units. For an imperial file the moment is the typed value times
    // kMomentPerImperial, taken in long double and then narrowed to double.
    std::vector<LoadCase> expected;
};

TEST(LoadCaseFile, ReadsCsvAndJsonAsWritten) {
    // Covers a comma separator with a decimal point, and a semicolon with a decimal comma. Also
    // covered are a UTF-8 BOM, CRLF, blank lines, quoted fields with doubled quotes, trimmed
    // spaces, a last line without a newline, and JSON with fields in any order, an exponent and a
    // non-ASCII name.
    const std::vector<GoodFile> files = {
        {"comma, point",
         "name,M,N,f\nstage 1,250,80,1.5\nfinal,300.25,0,0\n",
         true,
         {{"stage 1", {250, 80, 1.5}}, {"final", {300.25, 0, 0}}}},
        {"semicolon, decimal comma, CRLF, BOM, blank lines",
         "\xEF\xBB\xBFname;M;N;f\r\n\r\nstage 1;250,5;80;1,5\r\nfinal;300;10;2\r\n\r\n",
         true,
         {{"stage 1", {250.5, 80, 1.5}}, {"final", {300, 10, 2}}}},
        {"quoted names, CRLF",
         "name,M,N,f\r\n\"crane, crest\",1,2,3\r\n\"the \"\"final\"\" state\",4,5,\"6\"\r\n",
         true,
         {{"crane, crest", {1, 2, 3}}, {"the \"final\" state", {4, 5, 6}}}},
        {"no newline at the end, spaces around fields",
         " name , M , N , f \n a , 1 , 2 , 3",
         true,
         {{"a", {1, 2, 3}}}},
        {"imperial",
         "name,M,N,f\ns,100,0,0\n",
         false,
         {{"s",
           {static_cast<double>(static_cast<long double>(100.0) * kMomentPerImperial), 0, 0}}}},
        {"json",
         "[{\"name\": \"dig\", \"M\": 250, \"N\": 80.5, \"f\": 1},\n {\"f\": 0, \"N\": 0, \"M\": "
         "1e2, \"name\": \"Ü\"}]",
         true,
         {{"dig", {250, 80.5, 1}}, {"\xC3\x9C", {100, 0, 0}}}},
    };
    for (const GoodFile& f : files) {
        const LoadCaseFileRead read = ReadLoadCaseFile(f.bytes, f.metric);
        ASSERT_FALSE(read.error) << f.what << ": " << read.error->Describe("x");
        ASSERT_EQ(read.cases.size(), f.expected.size()) << f.what;
        for (std::size_t k = 0; k < f.expected.size(); ++k) {
            EXPECT_EQ(read.cases[k].name, f.expected[k].name) << f.what;
            EXPECT_EQ(read.cases[k].loads.DesignMoment, f.expected[k].loads.DesignMoment) << f.what;
            EXPECT_EQ(read.cases[k].loads.DesignLoad, f.expected[k].loads.DesignLoad) << f.what;
            EXPECT_EQ(read.cases[k].loads.DesignDeflection, f.expected[k].loads.DesignDeflection)
                << f.what;
        }
    }
}

// line is 1-based. field is empty when the refusal concerns a line or the file rather than one
// field, and reason need only contain the given text.
struct BadFile {
    const char* what;
    std::string bytes;
    std::size_t line;
    const char* field;
    const char* reason; // a part of the reason
};

TEST(LoadCaseFile, RefusesWithLineAndField) {
    const std::vector<BadFile> files = {
        {"empty file", "", 1, "", "header"},
        {"wrong header", "name,M,N\n", 1, "", "header \"name,M,N,f\""},
        {"header only", "name,M,N,f\n", 2, "", "no load case"},
        {"too few fields", "name,M,N,f\na,1,2,3\nb,1,2\n", 3, "", "3 fields"},
        {"not a number", "name,M,N,f\na,1,2,3\nb,1,x2,3\n", 3, "N", "not a number"},
        {"empty value", "name;M;N;f\na;1;;3\n", 2, "N", "not a number"},
        {"negative", "name,M,N,f\na,-1,2,3\n", 2, "M", "negative"},
        {"above the limit", "name,M,N,f\na,1,2,3\nb,99999,2,3\n", 3, "M", "20700"},
        {"imperial limit", "name,M,N,f\na,5000,2,3\n", 2, "M", "4651.9"},
        {"mixed decimal separators", "name;M;N;f\na;1,5;2;3\nb;1;2.5;3\n", 3, "N", "line 2"},
        {"two separators in a number", "name;M;N;f\na;1,5,5;2;3\n", 2, "M", "not a number"},
        {"empty name", "name,M,N,f\n,1,2,3\n", 2, "name", "empty"},
        {"duplicate name", "name,M,N,f\na,1,2,3\nb,1,2,3\na,4,5,6\n", 4, "name", "line 2"},
        {"open quote", "name,M,N,f\na,1,2,3\n\"b,1,2,3\n", 3, "", "not closed"},
        {"text after a quote", "name,M,N,f\n\"a\"x,1,2,3\n", 2, "", "closing quote"},
        {"line break in a name", "name,M,N,f\n\"a\nb\",1,2,3\n", 2, "name", "line break"},
        {"not UTF-8", "name,M,N,f\n\xFF,1,2,3\n", 2, "name", "UTF-8"},
        {"json syntax",
         "[{\"name\": \"a\", \"M\": 1, \"N\": 2, \"f\": 3},\n {\"name\": \"b\",\n \"M\": 1,, }]", 3,
         "", "not valid JSON"},
        {"json not a list", "{\"name\": \"a\"}", 1, "", "list of cases"},
        {"json empty list", "[]", 1, "", "no load case"},
        {"json element not an object",
         "[\n  {\"name\": \"a\", \"M\": 1, \"N\": 2, \"f\": 3},\n  42\n]", 3, "", "object"},
        {"json missing field",
         "[\n{\"name\": \"a\", \"M\": 1, \"N\": 2, \"f\": 3},\n{\"name\": \"b\", \"M\": 1, \"N\": "
         "2}]",
         3, "f", "missing"},
        {"json text value", "[{\"name\": \"a\",\n \"M\": \"1\", \"N\": 2, \"f\": 3}]", 2, "M",
         "number"},
        {"json unknown field", "[{\"name\": \"a\", \"M\": 1, \"N\": 2, \"f\": 3,\n\n \"m\": 4}]", 3,
         "m", "not a field"},
        {"json name not a text", "[{\"name\": 7, \"M\": 1, \"N\": 2, \"f\": 3}]", 1, "name",
         "text"},
        {"json above the limit", "[{\"name\": \"a\",\n\"M\": 1,\n\"N\": 2,\n\"f\": 1e9}]", 4, "f",
         "limit"},
        {"json duplicate name",
         "[{\"name\": \"a\", \"M\": 1, \"N\": 2, \"f\": 3},\n{\"name\": \"a\", \"M\": 1, \"N\": 2, "
         "\"f\": 3}]",
         2, "name", "line 1"},
        {"json number beyond a double", "[{\"name\": \"a\", \"M\": 1, \"N\": 2,\n \"f\": 1e999}]",
         2, "f", "too large"},
        {"json too deep", "[" + std::string(100, '[') + std::string(100, ']') + "]", 1, "",
         "deeply"},
    };
    for (const BadFile& f : files) {
        // Only the imperial limit case is read in imperial units, where 5000 is above the 4651.9
        // limit; it is picked by its description.
        const bool metric = std::string(f.what) != "imperial limit";
        const LoadCaseFileRead read = ReadLoadCaseFile(f.bytes, metric);
        ASSERT_TRUE(read.error) << f.what;
        // A refused file yields no cases at all, even when the lines before the bad one were good.
        EXPECT_TRUE(read.cases.empty()) << f.what;
        EXPECT_EQ(read.error->line, f.line) << f.what << ": " << read.error->reason;
        EXPECT_EQ(read.error->field, f.field) << f.what << ": " << read.error->reason;
        EXPECT_NE(read.error->reason.find(f.reason), std::string::npos)
            << f.what << ": " << read.error->reason;
        // Describe starts with the file name, the line, a colon and a space, as in stages.csv:3: ,
        // and names a non-empty field as field "N".
        const std::string described = read.error->Describe("stages.csv");
        EXPECT_EQ(described.rfind("stages.csv:" + std::to_string(f.line) + ": ", 0), 0u)
            << described;
        if (*f.field != '\0') {
            EXPECT_NE(described.find("field \"" + std::string(f.field) + "\""), std::string::npos)
                << described;
        }
    }
}

} // namespace
} // namespace qvjx
