#pragma once

// Small, valid catalogues built in code. Tests change one thing at a time and write them
// with WriteCatalogue, so every file a test reads is made right there.

#include <vector>

#include "catalogue/Catalogue.h"

namespace qvjx::testing {

struct CatalogueShape {
    std::vector<std::int16_t> groupSectionCounts = {2, 3};
    std::vector<std::int16_t> groupFormCounts = {4, 2};
    int jxCount = 3;
    int formCount = 6;
    int jxFormCount = 4;
    int extraSystems = 0; // records after the used ones, never read
};

// A catalogue of the given shape with plausible, distinct values: every table as long as its
// count, names that survive scrambling, no zero distances or widths.
Catalogue MakeCatalogue(const CatalogueShape& shape = {});

// The largest catalogue the format allows: 16 groups of 4 sections with 4 JX forms give 256
// systems per JX section; 127 JX sections and 4 stand-alone forms x 64 sections make
// 127 x 256 + 256 = 32,768 combinations.
CatalogueShape LargestCatalogueShape();

// Recomputes the counts that follow from the table lengths after a test changed tables.
void SyncCounts(Catalogue& c);

} // namespace qvjx::testing
