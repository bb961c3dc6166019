#include "units/UnitSwitch.h"

#include "text/Rounding.h"
#include "units/UnitFactors.h"

namespace qvjx {

namespace {

long double Feet(double metres) { return static_cast<long double>(metres) / kMetresPerFoot; }

} // namespace

double SnapLengthToImperial(double metres) {
    const long double hundredthsOfFoot =
        RoundHalfEven(static_cast<long double>(metres) * 100.0L / kMetresPerFoot);
    return static_cast<double>(hundredthsOfFoot * kMetresPerFoot / 100.0L);
}

double SnapLengthToMetric(double metres) {
    return static_cast<double>(RoundHalfEven(static_cast<long double>(metres) * 100.0L) / 100.0L);
}

std::string WallLengthText(double metres, bool metric, NumberFormat fmt) {
    if (metric) {
        return FormatFloat("%1.1f", metres, fmt);
    }
    const long double feet = Feet(metres);
    const long double limit = kWallLengthLimit.imperial;
    return FormatFloat("%1.1f", feet > limit ? limit : feet, fmt);
}

std::string QuantityTextAfterSwitch(Quantity q, double metricValue, bool metric, NumberFormat fmt) {
    if (metric) {
        return FormatFixed(metricValue, 0, fmt);
    }
    const QuantityLimits& limits = LimitsOf(q);
    const long double value = metricValue;
    const long double clampFactor =
        q == Quantity::Deflection ? kDeflectionClampPerImperial : limits.factor;
    // Shown as the imperial limit itself, so the box never holds a value it would refuse. The
    // switch has always compared with the limit as the box reads it, a double.
    const double imperialLimit = static_cast<double>(limits.imperial);
    if (value / clampFactor > imperialLimit) {
        return FormatFixed(imperialLimit, 1, fmt);
    }
    return FormatFixed(value / limits.factor, 1, fmt);
}

UnitLabelTexts UnitLabels(bool metric) {
    if (metric) {
        UnitLabelTexts labels{
            "m", "kNm/m", "kN/m",  "cm",    "  Steel Grades                   fy (MPa) ",
            "",  "kg/m²", "cm²/m", "cm4/m", "cm³/m"};
        labels.steelGradesOwnCaption = labels.steelGradesCaption;
        return labels;
    }
    // The own-grades caption has one leading blank less than the other one in imperial.
    return {"ft",
            "kips*ft/ft",
            "kips/ft",
            "in",
            "  Steel Grades                   fy (ksi) ",
            " Steel Grades                   fy (ksi) ",
            "lb/ft²",
            "in²/ft",
            "in4/ft",
            "in³/ft"};
}

} // namespace qvjx
