#pragma once

#include <optional>

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueFile.h"

namespace qvjx {

// Most combinations a catalogue may have: the first search passes the last index as a
// 16-bit value.
inline constexpr int kMaxCombinationCount = 32768;

// Group sums and the number of combinations, computed in 64 bits so that no count in a
// damaged file can overflow them.
struct CombinationCounts {
    long long SystemsPerJX = 0;
    long long GroupSectionTotal = 0;
    long long StandAloneCount = 0;
    long long CombinationCount = 0;
};
CombinationCounts CountCombinations(const Catalogue& catalogue);

// Finds what would make BuildCombinationTables index past a table or divide by zero: group
// counts below zero, JXFormCount outside 0 .. FormCount, more than 32,768 combinations,
// SystemCount below what the groups and forms need, a connector index outside the connector
// table, a used system with a flange or connector distance of 0, a combination whose width
// is 0, a used JX section whose height is 0. Also checks that the tables are as long as
// their counts say.
std::optional<CatalogueError> CheckDerivable(const Catalogue& catalogue);

// Derives every system / sheet-pile combination with its name and twelve properties.
// Intermediates are computed in extended precision and stored as doubles. A catalogue that
// CheckDerivable refuses yields empty tables.
CombinationTables BuildCombinationTables(const Catalogue& catalogue);

} // namespace qvjx
