/*
 * Turns typed element lengths, wall lengths and numbers of systems into values in metres, and
 * builds the hints and messages shown for them. ReadLength is the common reader.
 * WallFromLengthText builds on it and derives the number of systems by half-to-even rounding.
 * WallFromSystemsText goes the other way, multiplying by the system width b. Lengths are converted
 * to the shown unit with kMetresPerFoot in long double before formatting.
 */
#include "materials/LengthInputs.h"

#include <cmath>
#include <limits>

#include "text/Rounding.h"
#include "units/UnitFactors.h"

namespace qvjx {

namespace {

std::string Shown(long double value, const char* directive, NumberFormat fmt) {
    return FormatFloat(directive, value, fmt);
}

long double InUnit(double metres, bool metric) {
    return metric ? static_cast<long double>(metres)
                  : static_cast<long double>(metres) / kMetresPerFoot;
}

} // namespace

// An empty text and a value equal to zero both give Empty, and a failed ParseNumber gives Invalid;
// only a nonzero number gives Value. typed keeps the number as entered. In imperial, metres is the
// product with kMetresPerFoot, computed in long double and then narrowed.
LengthReading ReadLength(std::string_view text, bool metric, NumberFormat fmt) {
    LengthReading r;
    if (text.empty()) {
        return r;
    }
    const std::optional<double> value = ParseNumber(text, fmt);
    if (!value) {
        r.kind = LengthReading::Invalid;
        return r;
    }
    if (*value == 0) {
        return r;
    }
    r.kind = LengthReading::Value;
    r.typed = *value;
    r.metres =
        metric ? *value : static_cast<double>(static_cast<long double>(*value) * kMetresPerFoot);
    return r;
}

std::string NotANumberMessage(std::string_view text) {
    return "'" + std::string(text) + "' is not a valid floating point value";
}

// Each bound is the length of the element this field must not exceed, using the same pairs that
// LengthInOrder checks, converted to the shown unit. Only the QVN bound is the fixed limit.
std::string LengthRangeHint(LengthField field, const ElementLengths& lengths, bool metric,
                            std::string_view unit, NumberFormat fmt) {
    const std::string u(unit);
    switch (field) {
    case LengthField::QV:
        return " 0 < Length QVN =< " + Shown(kElementLengthLimit.InUnits(metric), "%1.2f", fmt) + u;
    case LengthField::WT:
        return " 0 < Length WTD/WTU =< Length QVN = " +
               Shown(InUnit(lengths.LengthQV, metric), "%1.2f", fmt) + " " + u;
    case LengthField::JX:
        return " 0 < Length JX =< Length WTD/WTU = " +
               Shown(InUnit(lengths.LengthWT, metric), "%1.2f", fmt) + u;
    case LengthField::YP:
        return " 0 < Length YP =< Length JX = " +
               Shown(InUnit(lengths.LengthJX, metric), "%1.2f", fmt) + u;
    }
    return {};
}

std::string QvEmptyMessage(bool metric, NumberFormat fmt) {
    return " 0 < Length QVN =< " + Shown(kElementLengthLimit.InUnits(metric), "%1.1f", fmt) +
           (metric ? " m" : " ft");
}

std::string QvSplicingMessage(bool metric, std::string_view unit, NumberFormat fmt) {
    return " Splicing required! Max. rolling length of QV-N = " +
           Shown(kQvRollingLength.InUnits(metric), "%1.1f", fmt) + " " + std::string(unit);
}

std::string JxSplicingMessage(bool metric, std::string_view unit, NumberFormat fmt) {
    return "Length JX > L_max rolling = " + Shown(kJxRollingLength.InUnits(metric), "%1.1f", fmt) +
           " " + std::string(unit) + " => splicing!";
}

// Example with b 2.5 m and addition 0.5: a wall of 6.25 m gives 6.25 / 2.5 = 2.5, which rounds to
// 2 systems, so LengthTotalWall is 2 x 2.5 + 0.5 = 5.5 m. A quotient past the int range is held at
// the int maximum.
WallSize WallFromLengthText(std::string_view text, bool metric, double b, double addition,
                            NumberFormat fmt) {
    WallSize w;
    const LengthReading r = ReadLength(text, metric, fmt);
    if (r.kind == LengthReading::Empty) {
        return w;
    }
    if (r.kind == LengthReading::Invalid) {
        w.kind = WallSize::Invalid;
        return w;
    }
    if (kWallLengthLimit.ExceededBy(r.metres, r.typed, metric)) {
        w.kind = WallSize::TooLarge;
        return w;
    }
    w.kind = WallSize::Value;
    w.LengthWall = r.metres;
    // Without a selected system there is nothing to count (b is 0 only before a selection).
    if (b > 0) {
        const long double n = RoundHalfEven(static_cast<long double>(r.metres) / b);
        w.NbOfSystems = n > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                            : static_cast<int>(n);
    }
    // A wall shorter than half a system rounds to 0 systems (1.0 / 2.5 = 0.4), and then
    // LengthTotalWall stays 0.
    if (w.NbOfSystems >= 1) {
        w.LengthTotalWall =
            static_cast<double>(static_cast<long double>(w.NbOfSystems) * b + addition);
    }
    return w;
}

// Signs, blanks and separators all make the text Invalid, and a text of only zeros is Empty. The
// limit is checked against n x b in metres whatever unit is shown.
WallSize WallFromSystemsText(std::string_view text, double b, double addition) {
    WallSize w;
    if (text.empty()) {
        return w;
    }
    long long n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            w.kind = WallSize::Invalid;
            return w;
        }
        // Anything this long is far above the largest wall anyway.
        n = n > 1'000'000'000LL ? n : n * 10 + (c - '0');
    }
    if (n == 0) {
        return w;
    }
    const long double length = static_cast<long double>(n) * b;
    if (length > kWallLengthLimit.metric) {
        w.kind = WallSize::TooLarge;
        return w;
    }
    w.kind = WallSize::Value;
    w.NbOfSystems = static_cast<int>(n);
    w.LengthWall = static_cast<double>(length);
    w.LengthTotalWall = static_cast<double>(length + addition);
    return w;
}

// A b that is zero, negative or NaN yields 0, because !(b > 0) holds for each. Truncation rather
// than rounding keeps the count times b within the limit.
int MaxSystems(double b) {
    if (!(b > 0)) {
        return 0;
    }
    const long double n = std::trunc(static_cast<long double>(kWallLengthLimit.metric) / b);
    return n > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                               : static_cast<int>(n);
}

std::string WallLengthShown(double metres, bool metric, NumberFormat fmt) {
    return Shown(InUnit(metres, metric), "%1.1f", fmt);
}

} // namespace qvjx
