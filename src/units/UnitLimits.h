#pragma once

// The limits of the typed inputs in both unit systems. An imperial limit is the metric one in
// the units the user types, rounded down to what the box shows, so that a box never shows a
// value above its limit. It is kept as the decimal it is written as, in extended precision,
// like the lengths in feet a unit switch compares with it.

namespace qvjx {

struct UnitLimit {
    double metric;
    long double imperial;

    // Whether a typed value is above the limit: its metric value above the metric limit or, in
    // imperial units, the typed value above the imperial one (its metric product can fall just
    // below the metric limit while the box shows more than the imperial limit). The typed value
    // is compared as typed, with the double nearest to the limit: "324.8" is not above 324.8.
    constexpr bool ExceededBy(double metricValue, double typed, bool metricUnits) const {
        return metricValue > metric || (!metricUnits && typed > static_cast<double>(imperial));
    }
    // The limit in the units shown.
    constexpr long double InUnits(bool metricUnits) const {
        return metricUnits ? metric : imperial;
    }
};

// The longest element, the QVN king pile; every other element stays within its length.
inline constexpr UnitLimit kElementLengthLimit{99, 324.8L}; // m, ft
// What a length clamped to 324.8 ft stands for in metres (324.8 x 0.304799).
inline constexpr double kMaxElementLengthClampedMetres = 98.9987152;
inline constexpr UnitLimit kWallLengthLimit{2000, 6561.7L}; // m, ft
// The longest pieces that are rolled; longer ones are spliced, which the length fields warn
// of. The JX length is tested in metres in both systems; its feet are only shown.
inline constexpr UnitLimit kQvRollingLength{33, 108.26L}; // m, ft
inline constexpr UnitLimit kJxRollingLength{31, 101.7L};  // m, ft

// The loads of the design boxes.
enum class Quantity { Moment, Load, Deflection };

// Metric: kNm/m, kN/m, cm; imperial: kips*ft/ft, kips/ft, in. Imperial value x factor = metric
// value.
struct QuantityLimits : UnitLimit {
    double factor;
};
const QuantityLimits& LimitsOf(Quantity q);

} // namespace qvjx
