#pragma once

// What a switch between metric and imperial units does to the values on screen: the unit
// captions of each system, the snapping of stored lengths to what the new system shows, and
// the texts of the input boxes, clamped to the other system's input limits so that a switch
// never produces an input the boxes would refuse.

#include <array>
#include <string>

#include "text/NumberFormat.h"
#include "units/UnitLimits.h"

namespace qvjx {

// Snapping of a stored length at the switch: to hundredths of a foot (imperial) or to
// centimetres (metric), in extended precision, halves to even:
// imperial: Round(L x 100 / 0.304799) x 0.304799 / 100; metric: Round(L x 100) / 100.
double SnapLengthToImperial(double metres);
double SnapLengthToMetric(double metres);

// Text of the wall-length field after a switch: metres with "%1.1f", or feet with "%1.1f"
// clamped to "6561.7".
std::string WallLengthText(double metres, bool metric, NumberFormat fmt);

// Text of a load box (M, N, f) after a switch, from its stored metric value: metric with no
// decimals; imperial with one decimal, clamped to the imperial limit ("4651.9", "3787.9",
// "19.6"). The deflection is tested against its limit with 2.539995 and shown with
// 2.5399956. Both use FormatFixed (8 significant digits).
std::string QuantityTextAfterSwitch(Quantity q, double metricValue, bool metric, NumberFormat fmt);

// The unit captions of one system (UTF-8).
struct UnitLabelTexts {
    std::string length; // LengthUnitText: "m" / "ft"
    std::string moment, load, deflection;
    std::string steelGradesCaption;    // GB_SteelGrades
    std::string steelGradesOwnCaption; // GB_SteelGrades_Own
    std::string massPerArea;           // Lbl_Weight_m2Units, Lbl_g_Units, Lbl_g_Units_b
    std::string area;                  // Lbl_Ax_Units
    std::string inertia;               // Lbl_Ix_Units
    std::string modulus;               // Lbl_Sx_Units, Lbl_Sx_Units_b
};
UnitLabelTexts UnitLabels(bool metric);

} // namespace qvjx
