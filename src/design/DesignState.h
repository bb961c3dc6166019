#pragma once

// The design state of the main window: the user's loads, the chosen yields, the properties of
// the selected combination and its safety factors. Always metric.

#include <string>

#include "design/SafetyFactors.h"
#include "design/SfBand.h"

namespace qvjx {

struct DesignState {
    DesignLoads loads;
    YieldStrengths fy;

    std::string SelectedCombinationName; // Windows-1252, at most 30 characters
    SectionProperties section;           // SelectedWelQV, SelectedWelWTYP, SelectedWelJX, SelectedAx
    double SelectedIx = 0;
    double SelectedWidthSys = 0;
    double SelectedWidthNom = 0;
    std::string SelectedSolution; // "12", "14", "24", "26", "C1", "C23" or empty

    SafetyFactors factors;
    long double SfMinRequired = SfBand::kDefaultMin;
    long double SfMaxRequired = SfBand::kDefaultMax;
};

} // namespace qvjx
