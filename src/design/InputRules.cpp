#include "design/InputRules.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace qvjx {

namespace {

constexpr char32_t kBackspace = 8;

struct QuantityTexts {
    const char* range;
    const char* error;
};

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

bool AcceptNumericKey(char32_t key, std::string_view currentText, NumberFormat fmt) {
    if (key == kBackspace || (key >= U'0' && key <= U'9')) {
        return true;
    }
    const auto separator = static_cast<char32_t>(static_cast<unsigned char>(fmt.decimalSeparator));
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

const char* QuantityErrorText(Quantity q) {
    return TextsOf(q).error;
}

QuantityReading ReadQuantity(Quantity q, std::string_view text, bool metric, NumberFormat fmt) {
    const double typed = TypedValue(text, fmt);
    if (typed == 0) {
        return {};
    }
    const QuantityLimits& limits = LimitsOf(q);
    QuantityReading reading;
    reading.zero = false;
    reading.value =
        metric ? typed : static_cast<double>(static_cast<long double>(typed) * limits.factor);
    reading.tooLarge = limits.ExceededBy(reading.value, typed, metric);
    return reading;
}

std::string NormalisedQuantityText(std::string_view text, bool metric, NumberFormat fmt) {
    return FormatFixed(TypedValue(text, fmt), metric ? 0 : 1, fmt);
}

bool SfminInRange(long double sfmin) {
    return sfmin >= 1 && sfmin <= 5;
}

bool SfBandAccepted(long double sfmin, long double sfmax) {
    const long double bound = kSfBandFactor * sfmin;
    if (sfmax >= bound) {
        return true;
    }
    // 1.1 x 1.07 lands a few units of the last place above a typed 1.177. A gap that small
    // is rounding; values typed with up to 16 significant digits that differ at all differ
    // by far more.
    constexpr long double kRoundingGap = 64 * std::numeric_limits<long double>::epsilon();
    return bound - sfmax <= kRoundingGap * std::fabs(bound);
}

std::string SafetyFactorText(long double value, NumberFormat fmt) {
    std::string text = FormatFloat("%1.2f", value, fmt);
    if (!std::isfinite(value) || ParseNumberExtended(text, fmt) == value) {
        return text;
    }
    // The shortest fixed notation that reads back as the same value.
    std::array<char, 128> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::fixed);
    if (ec != std::errc{}) {
        return text; // only magnitudes far beyond any safety factor get here
    }
    text.assign(buffer.data(), end);
    if (const auto point = text.find('.'); point != std::string::npos) {
        text[point] = fmt.decimalSeparator;
    }
    return text;
}

std::string SfmaxRangeText(long double sfmin, NumberFormat fmt) {
    return FormatFixed(kSfBandFactor * sfmin, 2, fmt) + " =< Sfmax =<  100";
}

std::optional<long double> ReadNumber(std::string_view text, NumberFormat fmt) {
    if (text.empty()) {
        return std::nullopt;
    }
    // Extended precision, so a typed "2.20" equals 1.1 x 2 computed for the Sfmax bound.
    return ParseNumberExtended(text, fmt);
}

} // namespace qvjx
