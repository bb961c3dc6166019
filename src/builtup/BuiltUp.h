#pragma once

// The built-up system: a king pile and an intermediary sheet pile picked on the built-up page
// instead of from the catalogue list. Their properties come from two component tables that
// are searched by name fragments inside the combination name; the resulting section moduli,
// area and width replace those of the selected catalogue combination in the design state.
//
// Texts are UTF-8. Table names are Windows-1252 bytes, as everywhere in the catalogue.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/FixedString.h"
#include "design/DesignState.h"
#include "design/SafetyFactors.h"
#include "text/NumberFormat.h"

namespace qvjx {

// One king-pile entry (the columns BuiltUpKingNames .. BuiltUpKingWidth).
struct BuiltUpKingEntry {
    String11 Name;             // name fragment searched for inside the combination name
    double Fibre = 0;          // neutral axis to the king pile's outer fibre, mm
    double ConnectorFibre = 0; // neutral axis to the front-flange connector's outer fibre, mm
    double Area = 0;           // steel area of the king-pile part of one system, cm²
    std::int32_t Inertia = 0;  // moment of inertia of the king-pile part of one system, cm⁴
    std::int32_t Width = 0;    // width share of the king-pile part of one system, mm
    // Steel area of one king-pile section, cm². Area above also holds the connectors (and
    // both king piles of a double system), so it cannot give the king pile's own mass per
    // metre, which the material list shows: that is this area x 0.785.
    double SectionArea = 0;
};

// One intermediary entry (the columns BuiltUpIntermediaryNames .. BuiltUpIntermediaryWidth).
struct BuiltUpIntermediaryEntry {
    String11 Name;            // sheet pile name, e.g. "JX 12"
    double Height = 0;        // height h of the sheet pile, mm
    std::int32_t Inertia = 0; // moment of inertia of the intermediary part of one system, cm⁴
    std::int32_t Width = 0;   // width share of the intermediary part of one system, mm
};

// The component tables. One struct per entry keeps the columns of a list the same length by
// construction; a list's count (BuiltUpKingCount, BuiltUpIntermediaryCount) is its size. The
// product ships both lists empty, which leaves the built-up mode without results.
struct BuiltUpTables {
    std::vector<BuiltUpKingEntry> King;
    std::vector<BuiltUpIntermediaryEntry> Intermediary;
};

// Columns of the intermediary radio group: enough for the items to fill at most three rows
// (0 for no items).
int IntermediaryColumns(int count);

// The items of the intermediary radio group: " " + name of each entry, in table order.
std::vector<std::string> IntermediaryItems(const BuiltUpTables& tables);

// BuiltUpCombinationName from the selected item texts of the four radio groups, taken as they
// stand (leading blanks included): "QV" + qv + thick + "-" + solution + " /" + intermediary.
// An intermediary group without items contributes an empty text. (Named apart from the window's
// BuiltUpCombinationName and ComputeBuiltUpSystem so that its members do not hide these.)
std::string ComposeBuiltUpName(std::string_view qvItem, std::string_view thickItem,
                               std::string_view solutionItem, std::string_view intermediaryItem);

// The caption of GB_Properties after a computation: "   " + name + " ".
std::string BuiltUpPropertiesCaption(std::string_view combinationName);

// The outcome of one computation.
struct BuiltUpSystem {
    // False when no king entry or no intermediary entry matches the name, when the system
    // width is not positive, or when any result is not a finite number. An invalid system
    // stores zeros (which the safety factors read as "not available") and shows "N/A".
    bool valid = false;

    // Per system, as gathered from the matching entries (0 when not valid).
    long double I = 0; // cm⁴, king pile plus intermediary
    long double b = 0; // system width, m
    long double A = 0; // king-pile steel area, cm²

    // Per metre of wall, extended precision (0 when not valid).
    long double WxQV = 0;   // section modulus at the king pile, cm³/m
    long double WxWTYP = 0; // at the connectors, cm³/m
    long double WxJX = 0;   // at the intermediary, cm³/m
    long double Ax = 0;     // A / b, cm²/m

    // The values that go into the design state: SelectedWelQV, SelectedWelWTYP, SelectedWelJX,
    // SelectedAx, and SelectedWidthSys in m.
    SectionProperties section;
    double SelectedWidthSys = 0;
};

// Looks up both tables with the combination name (UTF-8, compared as Windows-1252 bytes):
// an entry matches when its name occurs anywhere in the combination name, case-sensitive;
// the last matching entry of a list supplies the values. An empty entry name never matches,
// so an unused table row cannot capture every combination.
BuiltUpSystem ComputeBuiltUp(const BuiltUpTables& tables, std::string_view combinationName);

// The SectionArea of the king-pile entry that ComputeBuiltUp takes for the name (the last
// match): the king pile's own section for the material list, whether or not an intermediary
// matches too. None when no entry matches or its area is not a positive number, so that no
// mass is shown for a king pile the tables do not describe.
std::optional<double> BuiltUpKingPileArea(const BuiltUpTables& tables,
                                          std::string_view combinationName);

// The status text while the system width is not available; the unit is left off because
// there is no value for it to qualify.
inline constexpr char kBuiltUpWidthNotAvailable[] = " System width b = N/A";

// The two mass rows have no defined computation; they always show this.
inline constexpr const char* kBuiltUpMassText = kNotAvailable;

// What the page shows after a computation, in the current unit system.
struct BuiltUpTexts {
    std::string widthStatus; // SB1 panel 0: " System width b = 1.50 m" / "... 4.92 ft"
    std::string Ax;          // Lbl_AxSystem_Res
    std::string Ix;          // Lbl_IxSystem_Res
    std::string SxQV;        // Lbl_SxQV_Res
    std::string SxWTYP;      // Lbl_SxWTYP_Res
    std::string massJX60;    // Lbl_Weight_A_60_Res, always kBuiltUpMassText
    std::string massJX100;   // Lbl_Weight_A_100_Res, always kBuiltUpMassText
};

// Metric: b 2 decimals, Ax 1, Ix 0, both moduli 0. Imperial: b in ft 2 decimals, Ax in in²/ft
// 2, Ix in in⁴/ft 1, both moduli in in³/ft 1. An invalid system shows kNotAvailable in every
// result and kBuiltUpWidthNotAvailable in the status panel.
BuiltUpTexts BuiltUpDisplayTexts(const BuiltUpSystem& system, bool metric, NumberFormat fmt);

} // namespace qvjx
