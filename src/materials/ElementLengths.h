#pragma once

// The lengths of the elements of a wall, the order they keep, and what a switch of the unit
// system does to them.

#include <optional>
#include <string>

#include "text/NumberFormat.h"

namespace qvjx {

// Stored element lengths, always metres.
struct ElementLengths {
    double LengthQV = 0;
    double LengthWT = 0;
    double LengthYP = 0;
    double LengthJX = 0;
};

enum class LengthField { QV, WT, YP, JX };

// The order of a wall's elements: the WT connectors no longer than the QVN king pile, the JX
// sheet pile no longer than the WT connectors, the YP connectors no longer than the JX sheet
// pile. Whether a field's length keeps it (the QVN length always does). The ok marks and the
// messages of the length fields both judge by this.
bool LengthInOrder(LengthField field, const ElementLengths& lengths);

// What a change of an element length shows about the order in the status bar (panel 1;
// nullopt: the text shown stays) and whether it beeps. A WT, YP or JX length out of order
// shows its error ("Error: Length of YP > length JX !") with a beep. A WT length below the JX
// length then clears the status, its own error included.
struct LengthOrderStatus {
    std::optional<std::string> message;
    bool beep = false;
};
LengthOrderStatus CheckLengthOrder(LengthField changed, const ElementLengths& lengths);

// The texts of the four element-length fields after a switch, and the lengths as they stand
// afterwards. To imperial: every length is snapped (order JX, WT, YP, QV), each field shows
// its length in feet with "%1.2f", clamped to "324.80"; when the QVN length is clamped, every
// other length of 98.9987152 m or more becomes exactly 98.9987152 m. To metric: snapped to
// centimetres and shown in metres with "%1.2f", no clamping. The lengths returned are those
// the fields' texts stand for (a clamped field stands for 98.9987152 m).
struct ElementLengthTexts {
    std::string QV, WT, YP, JX;
    ElementLengths lengths;
};
ElementLengthTexts SwitchElementLengths(const ElementLengths& lengths, bool toMetric,
                                        NumberFormat fmt);

} // namespace qvjx
