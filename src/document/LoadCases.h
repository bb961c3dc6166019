#pragma once

// Several load cases checked at once: each construction stage (an excavation step, an anchor
// placed, a crane on the crest, the final state) gives its own moment, load and deflection.
// Every case of a combination is checked exactly as the design page checks its one load; the
// combination stands or falls by its envelope, the smallest minimum safety factor over the
// cases.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "design/SafetyFactors.h"
#include "document/Document.h"

namespace qvjx {

struct LoadCase {
    std::string name;  // UTF-8
    DesignLoads loads; // metric
};

struct EnvelopeLine {
    std::int32_t combination = 0;
    // The smallest SfMinResult over the cases; 0 ("not available") when any case cannot be
    // checked, or when there are no cases.
    long double envelope = 0;
    // The first case, in case order, that gives the envelope.
    std::size_t governing = 0;
};

// The factors of every case for combination c, with the yields of the document's grades.
std::vector<SafetyFactors> CaseFactors(const Document& doc, std::int32_t c,
                                       std::span<const LoadCase> cases);

// The envelope of combination c.
EnvelopeLine Envelope(const Document& doc, std::int32_t c, std::span<const LoadCase> cases);

// The combination list of the design page over several cases: the same blocks, king-pile and
// solution filters and sort order (doc.filters), the same yields (doc.design.fy); in the
// Sfmin mode the band (doc.design.SfMinRequired .. SfMaxRequired) holds the envelope, in the
// combination mode every combination the filters leave is listed. With one case the list
// equals the design page's, line for line.
// In the Sfmin mode a combination's envelope is first worked out in double precision; only one
// within kQuickMargin of a band edge, or one the double pass cannot vouch for, is decided in
// extended precision, so the list is the extended-only one (`precision` keeps that path for
// tests and benchmarks). The listed lines' envelopes and governing cases are always extended.
std::vector<EnvelopeLine> SearchLoadCases(const Document& doc, std::span<const LoadCase> cases,
                                          SearchPrecision precision = SearchPrecision::DoubleFirst);

} // namespace qvjx
