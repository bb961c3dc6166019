/*
 * Holds the metric limit, imperial limit and factor of each design-box quantity. Moment, and any
 * value that is neither Load nor Deflection, gets the moment limits.
 */
#include "units/UnitLimits.h"

#include "units/UnitFactors.h"

namespace qvjx {

namespace {

constexpr QuantityLimits kMomentLimits{{20700, 4651.9L}, kMomentPerImperial};
constexpr QuantityLimits kLoadLimits{{55300, 3787.9L}, kLoadPerImperial};
constexpr QuantityLimits kDeflectionLimits{{50, 19.6L}, kDeflectionPerImperial};

} // namespace

const QuantityLimits& LimitsOf(Quantity q) {
    switch (q) {
    case Quantity::Load:
        return kLoadLimits;
    case Quantity::Deflection:
        return kDeflectionLimits;
    case Quantity::Moment:
        break;
    }
    return kMomentLimits;
}

} // namespace qvjx
