#pragma once

// The material list of a wall: the grid of 9 rows x 8 columns (two header rows) that shows,
// for every kind of element of the selected combination, its section, mass per length,
// length, piece mass, pieces per system and per wall, and the totals; and the mass per wall
// area. Every later step reads the values back from the formatted cell texts, so the
// numbers always agree with what is shown (and printed).
//
// Texts are UTF-8. Catalogue names (Windows-1252 in the tables) are converted.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/Catalogue.h"
#include "materials/ElementLengths.h"
#include "text/NumberFormat.h"

namespace qvjx {

inline constexpr int kMaterialColumns = 8;
inline constexpr int kMaterialRows = 9;
using MaterialGrid = std::array<std::array<std::string, kMaterialColumns>, kMaterialRows>;

// The cell text of a value that cannot be computed.
inline constexpr char kNoValue[] = " ---- ";

// Header rows 0 and 1 in the unit system: "Sections" / "Weight" "kg/m" | "lb/ft" / "Length"
// "  m" | "  ft" / "Weight" "metric t" | "net t" / "Pieces/" "system" / "Pieces/" "wall" /
// "Total" "metric t" | "net t" / "Grand Total" "metric t" | "net t" (row 1 of column 0 is
// empty).
void SetMaterialListHeaders(MaterialGrid& grid, bool metric);

// Column widths at the screen's resolution: 105, 65, 65, 65, 50, 50, 80, 85 pixels at 96 dpi,
// each Round(width x ppi / 96), halves to even; and the row height Round(24 x ppi / 96).
std::array<int, kMaterialColumns> MaterialListColumnWidths(int pixelsPerInch);
int MaterialListRowHeight(int pixelsPerInch);

// What the selection of a combination writes besides the grid.
struct MaterialListSections {
    // The grid with rows 2 to 8 cleared and then filled (names, masses per length, pieces per
    // system); header rows as given.
    MaterialGrid grid;
    bool kingPileFound = false;
    // Which inputs apply; nullopt: the name has no solution code, leave them as they are.
    std::optional<bool> wtAndJxEnabled; // LblEdit_LengthWT, LblEdit_LengthJX, their labels
                                        // and their ok / no marks
    std::optional<bool> ypEnabled;      // LblEdit_LengthYP, its label and mark
    // "-C1" / "-C23": no JX sections (the JX grade list is hidden, Bevel1 gets its hint).
    std::optional<bool> noJxSections;
    std::optional<double> LengthWallAddition; // metres: 0.5 (12, 14), 1.0 (24, 26), 0 (C1, C23)
};

// The steel area of one king-pile section of a catalogue combination, cm² (CombProps[12]);
// none for an index outside the tables.
std::optional<double> CatalogueKingPileArea(const CombinationTables& tables,
                                            std::int32_t combination);

// `name`: the full combination name (Windows-1252, as in CombinationNames); `kingPileArea`:
// the steel area of one section of the wall's own king pile in cm², whose x 0.785 is the
// king pile's mass per metre (the catalogue combination's, or the built-up king pile's);
// none leaves that mass empty, which the totals report as not computable;
// `catalogueMode`: the design page is enabled (only then the JX row is filled).
MaterialListSections FillMaterialListSections(const Catalogue& catalogue,
                                              std::optional<double> kingPileArea,
                                              std::string_view name, const MaterialGrid& headers,
                                              bool catalogueMode, bool metric, NumberFormat fmt);

enum class LengthMark { Unchanged, Ok, No };

struct MaterialListInputs {
    std::string combinationName; // caption of Lbl_QVCombination (empty: nothing is updated)
    // Texts of the four length fields, in the current unit: QVN, WT, YP, JX. A text that is
    // not a number counts as an empty field.
    std::array<std::string, 4> fieldTexts;
    bool wtEnabled = true;      // LblEdit_LengthWT (and Lbl_LengthWT) enabled
    bool ypEnabled = false;     // LblEdit_LengthYP enabled
    bool ypMarkVisible = false; // Image_Ok_YP shown
    ElementLengths lengths;     // stored, metres
    int NbOfSystems = 0;
    double LengthTotalWall = 0; // metres
    bool metric = true;
    NumberFormat fmt;
};

struct MaterialListUpdate {
    bool ran = false; // false when the combination name is empty
    bool LengthsValid = false;
    std::array<LengthMark, 4> marks{};    // QVN, WT, YP, JX
    std::optional<double> GrandTotalMass; // the grand total cell's value, when it is a number
    std::string weightPerArea;            // Lbl_Weight_m2Results: "%10.1f" kg/m², "%10.2f"
                                          // lb/ft², or " -- "
};

// Computes the length, piece-mass, pieces-per-wall and total cells of `grid` in place.
MaterialListUpdate UpdateMaterialList(MaterialGrid& grid, const MaterialListInputs& in);

} // namespace qvjx
