#pragma once

// Texts of the selected combination: the property grid, its hints, the group caption, the
// solution code.

#include <array>
#include <string>
#include <string_view>

#include "catalogue/Catalogue.h"
#include "text/NumberFormat.h"

namespace qvjx {

inline constexpr int kPropertyColumns = 8;

// Row 0 (quantity) and row 1 (unit) of the grid, UTF-8.
std::array<std::string, kPropertyColumns> PropertyGridHeader();
std::array<std::string, kPropertyColumns> PropertyGridUnits(bool metric);

// Row 2 for combination c of the tables.
std::array<std::string, kPropertyColumns> PropertyGridValues(const CombinationTables& tables,
                                                             std::int32_t c, bool metric,
                                                             NumberFormat fmt);
// Row 2 when nothing is selected: "--" in every column.
std::array<std::string, kPropertyColumns> PropertyGridEmptyValues();

// Hint of the grid for a column under the mouse (-1 or beyond: no column text).
std::string PropertyGridHint(int column);

// " System Properties: " + name + two blanks (name as UTF-8); with no combination (empty
// name) just " System Properties: ".
std::string SystemPropertiesCaption(std::string_view name);

// The solution code ("12", "14", "24", "26", "C1", "C23" or empty) of a combination name:
// the first of "-12", "-14", "-24", "-26", "-C1", "-C23" found in the first 30 characters.
std::string SolutionCode(std::string_view combinationName);

// System width beside "System width" on the material list page: "%10.3f" m or, imperial,
// / 0.304799 with "%10.2f" ft.
std::string SystemWidthText(double widthNom, bool metric, NumberFormat fmt);

// " Index of selected item: " + index + " ".
std::string ListIndexHint(int index);

} // namespace qvjx
