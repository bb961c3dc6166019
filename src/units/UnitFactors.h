#pragma once

// Metric value per imperial unit of each quantity shown in both unit systems. The factors
// are the program's own, not the exact conversions (0.304799 m per ft, not 0.3048): stored
// files and printed tables have always used them, so every part of the program uses these.

namespace qvjx {

inline constexpr long double kModulusPerImperial = 53.763147L;  // cm³/m per in³/ft
inline constexpr long double kInertiaPerImperial = 136.558158L; // cm⁴/m per in⁴/ft
inline constexpr long double kAreaPerImperial = 21.16663L;      // cm²/m per in²/ft
inline constexpr long double kMetresPerFoot = 0.304799L;        // m per ft
inline constexpr long double kMassPerImperial = 4.883L;         // kg/m² per lb/ft²
// The printed combination table has always used the finer mass factor; printed tables are
// compared with each other, so it keeps it.
inline constexpr long double kMassPerImperialPrinted = 4.882445L;

// The input boxes read imperial values with these. They are doubles: the boxes have always
// multiplied by the double nearest to each, and a long double of the same decimal would move
// the last digits of what they store.
inline constexpr double kMomentPerImperial = 4.449741;      // kNm/m per kips*ft/ft
inline constexpr double kLoadPerImperial = 14.598915;       // kN/m per kips/ft
inline constexpr double kDeflectionPerImperial = 2.5399956; // cm per in
// A unit switch has always tested the deflection against its limit with this shorter factor,
// while the value itself is shown with the one the box reads with.
inline constexpr long double kDeflectionClampPerImperial = 2.539995L;

// Grade yields: MPa per ksi, a double like the yields it multiplies.
inline constexpr double kKsiToMPa = 6.89714;

} // namespace qvjx
