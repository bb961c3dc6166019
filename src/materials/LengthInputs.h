#pragma once

// The rules of the material-list inputs that need no window: reading an element length or a
// wall size typed in either unit system, the range hints and messages, and the derivation of
// the number of systems from a wall length (and back) with the system width b.

#include <optional>
#include <string>
#include <string_view>

#include "materials/ElementLengths.h"
#include "text/NumberFormat.h"
#include "units/UnitLimits.h"

namespace qvjx {

// A typed length or wall size. Empty: an empty text or the value 0. Invalid: not a number
// with the user's decimal separator (only a paste gets one past the key filters, and the
// length fields have none); an element length reads it as empty, like the grid does.
struct LengthReading {
    enum Kind { Empty, Invalid, Value } kind = Empty;
    double typed = 0;  // in the unit shown
    double metres = 0; // typed x 0.304799 in imperial
};
LengthReading ReadLength(std::string_view text, bool metric, NumberFormat fmt);

// The message of a text that is not a number: "'abc' is not a valid floating point value".
std::string NotANumberMessage(std::string_view text);

// Panel 0 while a length field has the focus (`unit` is "m" or "ft").
std::string LengthRangeHint(LengthField field, const ElementLengths& lengths, bool metric,
                            std::string_view unit, NumberFormat fmt);

// The messages of the QVN field: for an empty field, and for a length beyond the rolling
// length of 33 m (108.3 ft).
std::string QvEmptyMessage(bool metric, NumberFormat fmt);
std::string QvSplicingMessage(bool metric, std::string_view unit, NumberFormat fmt);
// The JX rolling-length warning: 31.0 m or 101.7 ft.
std::string JxSplicingMessage(bool metric, std::string_view unit, NumberFormat fmt);

// Wall size. b: the system width in metres; addition: LengthWallAddition.
struct WallSize {
    enum Kind { Empty, Invalid, TooLarge, Value } kind = Empty;
    double LengthWall = 0; // metres
    int NbOfSystems = 0;
    double LengthTotalWall = 0; // metres; 0 when there is no whole system
};
// From a typed wall length: NbOfSystems = Round(LengthWall / b), halves to even.
WallSize WallFromLengthText(std::string_view text, bool metric, double b, double addition,
                            NumberFormat fmt);
// From a typed number of systems (digits only): the wall is NbOfSystems x b.
WallSize WallFromSystemsText(std::string_view text, double b, double addition);
// The largest number of systems of a wall of at most 2000 m.
int MaxSystems(double b);
// A length shown with "%1.1f" in metres or feet.
std::string WallLengthShown(double metres, bool metric, NumberFormat fmt);

} // namespace qvjx
