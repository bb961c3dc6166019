#include "units/UnitSwitch.h"

#include "text/Rounding.h"
#include "units/UnitFactors.h"

#include <initializer_list>

namespace qvjx {

namespace {

// The clamps compare in extended precision, like the quotients they are compared with.
constexpr long double kMaxElementFeet = 324.8L;
constexpr long double kMaxWallFeet = 6561.7L;

long double Feet(double metres) {
    return static_cast<long double>(metres) / kMetresPerFoot;
}

// One element-length field in imperial: its text and the length the text stands for. A length
// beyond what the field accepts is shown as the largest one it does.
struct ImperialField {
    std::string text;
    double metres;
};

ImperialField ImperialElementField(double metres, NumberFormat fmt) {
    const long double feet = Feet(metres);
    if (feet > kMaxElementFeet) {
        return {FormatFloat("%1.2f", kMaxElementFeet, fmt), kMaxElementLengthClampedMetres};
    }
    return {FormatFloat("%1.2f", feet, fmt), metres};
}

ElementLengthTexts SwitchToImperial(const ElementLengths& stored, NumberFormat fmt) {
    ElementLengths snapped;
    snapped.LengthJX = SnapLengthToImperial(stored.LengthJX);
    snapped.LengthWT = SnapLengthToImperial(stored.LengthWT);
    snapped.LengthYP = SnapLengthToImperial(stored.LengthYP);
    snapped.LengthQV = SnapLengthToImperial(stored.LengthQV);

    const ImperialField qv = ImperialElementField(snapped.LengthQV, fmt);
    if (Feet(snapped.LengthQV) > kMaxElementFeet) {
        // No other element may be left longer than what the QVN field now shows.
        for (double* other : {&snapped.LengthJX, &snapped.LengthWT, &snapped.LengthYP}) {
            if (*other >= kMaxElementLengthClampedMetres) {
                *other = kMaxElementLengthClampedMetres;
            }
        }
    }
    const ImperialField wt = ImperialElementField(snapped.LengthWT, fmt);
    const ImperialField jx = ImperialElementField(snapped.LengthJX, fmt);
    const ImperialField yp = ImperialElementField(snapped.LengthYP, fmt);

    ElementLengthTexts result;
    result.QV = qv.text;
    result.WT = wt.text;
    result.YP = yp.text;
    result.JX = jx.text;
    result.lengths.LengthQV = qv.metres;
    result.lengths.LengthWT = wt.metres;
    result.lengths.LengthYP = yp.metres;
    result.lengths.LengthJX = jx.metres;
    return result;
}

ElementLengthTexts SwitchToMetric(const ElementLengths& stored, NumberFormat fmt) {
    ElementLengthTexts result;
    result.lengths.LengthJX = SnapLengthToMetric(stored.LengthJX);
    result.lengths.LengthWT = SnapLengthToMetric(stored.LengthWT);
    result.lengths.LengthYP = SnapLengthToMetric(stored.LengthYP);
    result.lengths.LengthQV = SnapLengthToMetric(stored.LengthQV);
    // Every imperial length fits the metric fields, so nothing is clamped this way.
    result.QV = FormatFloat("%1.2f", result.lengths.LengthQV, fmt);
    result.WT = FormatFloat("%1.2f", result.lengths.LengthWT, fmt);
    result.YP = FormatFloat("%1.2f", result.lengths.LengthYP, fmt);
    result.JX = FormatFloat("%1.2f", result.lengths.LengthJX, fmt);
    return result;
}

} // namespace

double SnapLengthToImperial(double metres) {
    const long double hundredthsOfFoot =
        RoundHalfEven(static_cast<long double>(metres) * 100.0L / kMetresPerFoot);
    return static_cast<double>(hundredthsOfFoot * kMetresPerFoot / 100.0L);
}

double SnapLengthToMetric(double metres) {
    return static_cast<double>(RoundHalfEven(static_cast<long double>(metres) * 100.0L) / 100.0L);
}

ElementLengthTexts SwitchElementLengths(const ElementLengths& lengths, bool toMetric,
                                        NumberFormat fmt) {
    return toMetric ? SwitchToMetric(lengths, fmt) : SwitchToImperial(lengths, fmt);
}

std::string WallLengthText(double metres, bool metric, NumberFormat fmt) {
    if (metric) {
        return FormatFloat("%1.1f", metres, fmt);
    }
    const long double feet = Feet(metres);
    return FormatFloat("%1.1f", feet > kMaxWallFeet ? kMaxWallFeet : feet, fmt);
}

std::string QuantityTextAfterSwitch(Quantity q, double metricValue, bool metric, NumberFormat fmt) {
    if (metric) {
        return FormatFixed(metricValue, 0, fmt);
    }
    const QuantityLimits& limits = LimitsOf(q);
    const long double value = metricValue;
    const long double clampFactor =
        q == Quantity::Deflection ? kDeflectionClampPerImperial : limits.factor;
    // Shown as the imperial limit itself, so the box never holds a value it would refuse.
    if (value / clampFactor > limits.imperialLimit) {
        return FormatFixed(limits.imperialLimit, 1, fmt);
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
