#pragma once

// The lengths of the elements of a wall, and what a switch of the unit system does to them.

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
