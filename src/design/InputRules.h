#pragma once

// Rules of the numeric input boxes: the key filter, reading M, N and f against their limits
// (units/UnitLimits.h), the texts of the status bar, and how a value is normalised when its
// box is left.

#include <string>
#include <string_view>

#include "text/NumberFormat.h"
#include "units/UnitLimits.h"

namespace qvjx {

// The one control character the key filters let through.
inline constexpr char32_t kBackspace = 8;

// The key filter of the whole-number box (the number of systems): backspace and digits.
bool AcceptDigitKey(char32_t key);
// The key filter shared by the numeric boxes: backspace, digits and one decimal separator.
// Anything else, including codes above 255, is rejected.
bool AcceptNumericKey(char32_t key, std::string_view currentText, NumberFormat fmt);

// Status text for a rejected key (UTF-8).
std::string WrongInputMessage(char32_t key);

// " 0 < Bending moment =< 20700" (metric) or "... 4651.9" (imperial); limits: LimitsOf.
std::string RangeText(Quantity q, bool metric, NumberFormat fmt);
// The status text of a value above the limit: " Error: Bending moment > Mmax !" ...
const char* QuantityErrorText(Quantity q);

// Reading a box: the metric value, or whether it is above the limit. Empty text, 0, negative
// values and text that is not a number read as 0.
struct QuantityReading {
    double value = 0; // metric
    bool zero = true; // empty, 0 or not a number
    bool tooLarge = false;
};
QuantityReading ReadQuantity(Quantity q, std::string_view text, bool metric, NumberFormat fmt);
// The same for a value already read from its text (a load case file), in the units given.
QuantityReading ReadTypedQuantity(Quantity q, double typed, bool metric);

// Text of a box once it is left: the value with no decimals (metric) or one (imperial).
std::string NormalisedQuantityText(std::string_view text, bool metric, NumberFormat fmt);

} // namespace qvjx
