/*
 * Rounds long double values to a number of decimals by scaling with a power of ten, rounding to an
 * integer and scaling back, in half-even and half-away variants. It also converts a value to the
 * nearest int, clamped to the int range.
 */
#include "text/Rounding.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace qvjx {

namespace {

long double PowerOfTen(int exponent) {
    long double p = 1.0L;
    // An exponent of zero or less leaves p at 1.
    for (int i = 0; i < exponent; ++i) {
        p *= 10.0L;
    }
    return p;
}

template <typename RoundFn>
long double RoundScaled(long double value, int decimals, RoundFn round) {
    if (!std::isfinite(value)) {
        return value;
    }
    if (decimals >= 0) {
        const long double scale = PowerOfTen(decimals);
        return round(value * scale) / scale;
    }
    // Negative decimals round to tens, hundreds and so on. For example, 1250 with -2 gives
    // 1250/100 = 12.5, which half-away rounds to 1300 and half-even to 1200.
    const long double scale = PowerOfTen(-decimals);
    return round(value / scale) * scale;
}

} // namespace

long double RoundHalfEven(long double value, int decimals) {
    // rintl follows the current rounding mode, which the program never changes from
    // round-to-nearest-even.
    return RoundScaled(value, decimals, [](long double x) { return std::rintl(x); });
}

long double RoundHalfAway(long double value, int decimals) {
    return RoundScaled(value, decimals, [](long double x) { return std::roundl(x); });
}

// NaN gives 0, values beyond the int range clamp to its limits, and halves go to even through
// rintl.
int Nearest(long double value) {
    if (std::isnan(value)) {
        return 0;
    }
    const long double r = std::rintl(value);
    if (r >= static_cast<long double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (r <= static_cast<long double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(r);
}

} // namespace qvjx
