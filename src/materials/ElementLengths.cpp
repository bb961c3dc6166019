/*
 * Converts the four stored element lengths into their field texts when the unit system switches,
 * and judges whether a changed length keeps the order of the wall's elements. SwitchElementLengths
 * picks the metric or imperial path. The imperial path snaps every length and formats the QVN
 * field first; when that field is clamped, it lowers the other lengths before formatting their
 * fields. LengthInOrder compares one pair of lengths per field, and CheckLengthOrder turns a
 * failed comparison into a status message and a beep.
 */
#include "materials/ElementLengths.h"

#include <cstddef>
#include <initializer_list>

#include "units/UnitFactors.h"
#include "units/UnitLimits.h"
#include "units/UnitSwitch.h"

namespace qvjx {

namespace {

// The clamp compares in extended precision, like the quotients it is compared with.
constexpr long double kMaxElementFeet = kElementLengthLimit.imperial;

// Divides in long double, so the comparison with kMaxElementFeet is not skewed by first rounding
// the quotient to double.
long double Feet(double metres) { return static_cast<long double>(metres) / kMetresPerFoot; }

// One element-length field in imperial: its text and the length the text stands for. A length
// beyond what the field accepts is shown as the largest one it does.
struct ImperialField {
    std::string text;
    double metres;
};

// A length beyond the limit replaces both the text and the metres, so the length returned is the
// one the field shows, not the stored one.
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
    // This is the same test that clamped the QVN field, so the other lengths are lowered only when
    // the QVN text was clamped.
    if (Feet(snapped.LengthQV) > kMaxElementFeet) {
        // No other element may be left longer than what the QVN field now shows.
        for (double* other : {&snapped.LengthJX, &snapped.LengthWT, &snapped.LengthYP}) {
            if (*other >= kMaxElementLengthClampedMetres) {
                *other = kMaxElementLengthClampedMetres;
            }
        }
    }
    // These fields are formatted after the lowering above, so their texts and metres follow the
    // adjusted lengths.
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

bool LengthInOrder(LengthField field, const ElementLengths& lengths) {
    switch (field) {
    case LengthField::QV:
        break;
    case LengthField::WT:
        return lengths.LengthWT <= lengths.LengthQV;
    case LengthField::YP:
        return lengths.LengthYP <= lengths.LengthJX;
    case LengthField::JX:
        return lengths.LengthJX <= lengths.LengthWT;
    }
    return true;
}

// Example: WT 12, QV 10, JX 13. WT is out of order, so the WT error and a beep are set; then 12 <
// 13 replaces the message with an empty text while the beep stays true. An empty message clears
// the panel, whereas a nullopt message leaves it as it is.
LengthOrderStatus CheckLengthOrder(LengthField changed, const ElementLengths& lengths) {
    LengthOrderStatus status;
    if (!LengthInOrder(changed, lengths)) {
        static constexpr const char* kOutOfOrder[] = {
            "", " Error: Length of WTD/WTU > length QVN !", " Error: Length of YP > length JX !",
            " Error: length of JX > length WTD/WTU !"};
        // The table is indexed by the enum value, so its entries follow the order QV, WT, YP, JX.
        // The QV entry is never reached, since LengthInOrder always passes QV.
        status.message = kOutOfOrder[static_cast<std::size_t>(changed)];
        status.beep = true;
    }
    if (changed == LengthField::WT && lengths.LengthWT < lengths.LengthJX) {
        status.message = "";
    }
    return status;
}

ElementLengthTexts SwitchElementLengths(const ElementLengths& lengths, bool toMetric,
                                        NumberFormat fmt) {
    return toMetric ? SwitchToMetric(lengths, fmt) : SwitchToImperial(lengths, fmt);
}

} // namespace qvjx
