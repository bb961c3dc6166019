#pragma once

// The values the safety factors are computed from and their results: the user's loads, the
// chosen yields, the last factors and the required band. Always metric.

#include "design/SafetyFactors.h"
#include "design/SfBand.h"

namespace qvjx {

struct DesignState {
    DesignLoads loads;
    YieldStrengths fy;

    SafetyFactors factors;
    long double SfMinRequired = SfBand::kDefaultMin;
    long double SfMaxRequired = SfBand::kDefaultMax;
};

} // namespace qvjx
