#pragma once

// The design check: Sf = fy / ((M + N x f) / Wel + N / Ax) for each element of the wall.
// All inputs are metric: M in kNm/m, N in kN/m, f in cm, fy in MPa, Wel in cm³/m, Ax in cm²/m.

#include <string>

#include "text/NumberFormat.h"

namespace qvjx {

struct DesignLoads {
    double DesignMoment = 0;     // kNm/m
    double DesignLoad = 0;       // kN/m
    double DesignDeflection = 0; // cm
};

struct YieldStrengths {
    double FyQV = 0;   // MPa
    double FyWTYP = 0; // MPa
    double FyJX = 0;   // MPa
};

// The section properties of the combination being checked.
struct SectionProperties {
    double SelectedWelQV = 0;   // CombProps[CombProp::WelQV]
    double SelectedWelWTYP = 0; // CombProps[CombProp::WelWTYP]
    double SelectedWelJX = 0;   // CombProps[CombProp::WelJX], 0 for a stand-alone system
    double SelectedAx = 0;      // CombProps[CombProp::Ax]
};

// 0 stands for "not available".
struct SafetyFactors {
    long double SfQV = 0;
    long double SfWTYP = 0;
    long double SfJX = 0;
    // The king-pile factor lowered by the connector factor and by a positive sheet-pile factor;
    // 0 when the king-pile factor is not available. An unavailable connector factor makes it
    // 0 too, so such a combination never passes a required band.
    long double SfMinResult = 0;
};

// A factor whose section modulus or area is 0 (while the king-pile modulus is positive)
// cannot be computed and is 0 rather than a division by zero.
SafetyFactors ComputeSafetyFactors(const DesignLoads& loads, const YieldStrengths& fy,
                                   const SectionProperties& section);

inline constexpr char kNotAvailable[] = "N/A";

// ">100" above 100, otherwise fixed with two decimals ("100.00" for exactly 100).
std::string FactorText(long double factor, NumberFormat fmt);

// The texts of the four result labels (each shown twice: design tab and built-up tab).
struct FactorLabelTexts {
    std::string QV;
    std::string WTYP;
    std::string JX;
    std::string Min;
};
FactorLabelTexts FactorLabels(const SafetyFactors& factors, NumberFormat fmt);

} // namespace qvjx
