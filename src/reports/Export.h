#pragma once

// The export of the listed combinations: a fixed-column text file with the section modulus,
// the mass and the inertia of each, for other tools to read. Lines are Windows-1252 bytes; the
// caller ends each with CR LF while writing.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "text/NumberFormat.h"

namespace qvjx {

// `listed`: the combination index of every line of the list, in list order (empty when the
// list holds no combinations). Indices outside the tables are skipped.
std::vector<std::string> ExportLines(const CombinationTables& tables,
                                     std::span<const std::int32_t> listed, bool metric,
                                     NumberFormat fmt);

} // namespace qvjx
