/*
 * Applies the rules of the numeric input boxes: key filters, reading typed text against the limits
 * of a quantity, and the status texts. Text is first turned into a number by TypedValue, where
 * empty text, text that is not a number and values not above 0 all become 0. ReadTypedQuantity
 * then converts an imperial value to metric with the quantity's factor and asks its limits whether
 * it is too large. TextsOf picks the status strings of a quantity.
 */
#include "design/InputRules.h"

namespace qvjx {

namespace {

struct QuantityTexts {
    const char* range;
    const char* error;
};

// The texts are static literals, so the returned reference and the char pointers taken from it
// stay valid for the whole run.
const QuantityTexts& TextsOf(Quantity q) {
    static constexpr QuantityTexts kMoment{" 0 < Bending moment =< ",
                                           " Error: Bending moment > Mmax !"};
    static constexpr QuantityTexts kLoad{" 0 < Compression load =< ",
                                         " Error: Compression load > Nmax !"};
    static constexpr QuantityTexts kDeflection{" 0 < Deflection =< ",
                                               " Error: Deflection > fmax !"};
    switch (q) {
    case Quantity::Load:
        return kLoad;
    case Quantity::Deflection:
        return kDeflection;
    // Moment, and any value not named in the switch, falls through to the moment texts.
    case Quantity::Moment:
        break;
    }
    return kMoment;
}

// Code points that are no character (surrogates, beyond Unicode) are shown as the
// replacement character rather than as broken UTF-8.
void AppendUtf8(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        cp = 0xFFFD;
    }
    // The branch is chosen by the bytes the code point needs, e.g. U+00B3 (³) gives 0xC0 | 0x02 =
    // 0xC2, then 0x80 | 0x33 = 0xB3.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The typed value, or 0 for what reads as nothing.
// Loads are positive: text that is not a number, or a negative one (only a paste gets a
// minus sign past the key filter), counts like an empty box.
double TypedValue(std::string_view text, NumberFormat fmt) {
    if (text.empty()) {
        return 0;
    }
    const double value = ParseNumber(text, fmt).value_or(0.0);
    return value > 0 ? value : 0.0;
}

} // namespace

bool AcceptDigitKey(char32_t key) { return key == kBackspace || (key >= U'0' && key <= U'9'); }

bool AcceptNumericKey(char32_t key, std::string_view currentText, NumberFormat fmt) {
    if (AcceptDigitKey(key)) {
        return true;
    }
    // The separator goes through unsigned char, so a separator byte above 127 compares as its code
    // 128 to 255 rather than as a negative value.
    const auto separator = static_cast<char32_t>(static_cast<unsigned char>(fmt.decimalSeparator));
    // A second separator is refused while the text already holds one.
    return key == separator && currentText.find(fmt.decimalSeparator) == std::string_view::npos;
}

std::string WrongInputMessage(char32_t key) {
    std::string message = " Enter only values > 0. Wrong input:  ";
    AppendUtf8(message, key);
    return message;
}

std::string RangeText(Quantity q, bool metric, NumberFormat fmt) {
    const QuantityLimits& limits = LimitsOf(q);
    return TextsOf(q).range +
           (metric ? FormatFixed(limits.metric, 0, fmt) : FormatFixed(limits.imperial, 1, fmt));
}

const char* QuantityErrorText(Quantity q) { return TextsOf(q).error; }

QuantityReading ReadQuantity(Quantity q, std::string_view text, bool metric, NumberFormat fmt) {
    return ReadTypedQuantity(q, TypedValue(text, fmt), metric);
}

QuantityReading ReadTypedQuantity(Quantity q, double typed, bool metric) {
    // Written as !(typed > 0) so that NaN also reads as zero.
    if (!(typed > 0)) {
        return {};
    }
    const QuantityLimits& limits = LimitsOf(q);
    QuantityReading reading;
    reading.zero = false;
    // The product is formed in long double and rounded back to double once.
    reading.value =
        metric ? typed : static_cast<double>(static_cast<long double>(typed) * limits.factor);
    reading.tooLarge = limits.ExceededBy(reading.value, typed, metric);
    return reading;
}

std::string NormalisedQuantityText(std::string_view text, bool metric, NumberFormat fmt) {
    // The text is read and rewritten the same way, so text that is not a number becomes 0 with the
    // box's decimals.
    return FormatFixed(TypedValue(text, fmt), metric ? 0 : 1, fmt);
}

} // namespace qvjx
