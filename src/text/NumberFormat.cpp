#include "text/NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <system_error>

namespace qvjx {
namespace {

// Directives are literals in our own code, so a field this wide can only be a typo; refusing
// it keeps such a typo from allocating gigabytes.
constexpr int kLargestFieldNumber = 9999;

// printf's precision when a float directive gives none.
constexpr int kDefaultFloatPrecision = 6;

constexpr int kFixedSignificantDigits = 8;
constexpr int kGeneralSignificantDigits = 15;

// General format switches to scientific outside [1e-5, 1e15), judged on the rounded value.
constexpr int kGeneralSmallestFixedExponent = -5;
constexpr int kGeneralLargestFixedExponent = 14;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// to_chars is exact and locale independent; the stack buffer covers every ordinary number,
// the retry covers the long fixed renderings of huge magnitudes or precisions.
std::string ToChars(long double value, std::chars_format format, int precision) {
    std::array<char, 128> small{};
    auto result =
        std::to_chars(small.data(), small.data() + small.size(), value, format, precision);
    if (result.ec == std::errc{}) {
        return std::string(small.data(), result.ptr);
    }
    constexpr std::size_t kIntegerDigits = std::numeric_limits<long double>::max_exponent10 + 1;
    constexpr std::size_t kSignPointAndExponent = 16;
    std::string big(static_cast<std::size_t>(precision) + kIntegerDigits + kSignPointAndExponent,
                    '\0');
    result = std::to_chars(big.data(), big.data() + big.size(), value, format, precision);
    big.resize(result.ec == std::errc{} ? static_cast<std::size_t>(result.ptr - big.data()) : 0);
    return big;
}

void UseSeparator(std::string& text, char separator) {
    if (const auto point = text.find('.'); point != std::string::npos) {
        text[point] = separator;
    }
}

bool HasNonZeroDigit(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '1' && c <= '9'; });
}

// The significant digits and decimal exponent of a rounded magnitude, as to_chars writes
// them in scientific notation ("d.ddde+XX").
struct Scientific {
    std::string digits;
    int exponent = 0;
};

Scientific RoundToSignificant(long double magnitude, int significantDigits) {
    const std::string text =
        ToChars(magnitude, std::chars_format::scientific, significantDigits - 1);
    Scientific result;
    const auto e = text.find('e');
    for (std::size_t i = 0; i < e; ++i) {
        if (IsDigit(text[i])) {
            result.digits += text[i];
        }
    }
    std::size_t exponentStart = e + 1;
    if (text[exponentStart] == '+') {
        ++exponentStart;
    }
    std::from_chars(text.data() + exponentStart, text.data() + text.size(), result.exponent);
    return result;
}

// Lays out digits whose first one stands for 10^exponent with exactly `decimals` decimals.
// Places the digits do not reach are zeros; callers have already rounded, so no digit falls
// beyond the last decimal.
std::string Positional(std::string_view digits, int exponent, int decimals) {
    const auto digitAt = [&](int place) {
        const auto index = static_cast<std::size_t>(exponent - place);
        return index < digits.size() ? digits[index] : '0';
    };
    std::string out;
    if (exponent < 0) {
        out += '0';
    }
    for (int place = exponent; place >= 0; --place) {
        out += digitAt(place);
    }
    if (decimals > 0) {
        out += '.';
        for (int place = -1; place >= -decimals; --place) {
            out += place > exponent ? '0' : digitAt(place);
        }
    }
    return out;
}

struct Directive {
    bool leftAlign = false;
    int width = 0;
    int precision = -1; // -1: none given
};

// Reads "%[-][width][.precision]<conversion>"; the whole text must be the directive.
std::optional<Directive> ParseDirective(std::string_view text, char conversion,
                                        bool precisionAllowed) {
    const auto readNumber = [&text](std::size_t& pos, int& number) {
        const auto begin = pos;
        while (pos < text.size() && IsDigit(text[pos])) {
            ++pos;
        }
        number = 0;
        if (pos == begin) {
            return true;
        }
        const auto [end, ec] = std::from_chars(text.data() + begin, text.data() + pos, number);
        return ec == std::errc{} && number <= kLargestFieldNumber;
    };

    Directive directive;
    std::size_t pos = 0;
    if (pos >= text.size() || text[pos] != '%') {
        return std::nullopt;
    }
    ++pos;
    if (pos < text.size() && text[pos] == '-') {
        directive.leftAlign = true;
        ++pos;
    }
    // A leading zero before more digits would be printf's zero-padding flag, which nothing
    // here supports; a lone 0 is a width of 0 ("%0.1f").
    if (pos + 1 < text.size() && text[pos] == '0' && IsDigit(text[pos + 1])) {
        return std::nullopt;
    }
    if (!readNumber(pos, directive.width)) {
        return std::nullopt;
    }
    if (pos < text.size() && text[pos] == '.') {
        if (!precisionAllowed) {
            return std::nullopt;
        }
        ++pos;
        // As in printf, a lone point means a precision of zero.
        if (!readNumber(pos, directive.precision)) {
            return std::nullopt;
        }
    }
    if (pos + 1 != text.size() || text[pos] != conversion) {
        return std::nullopt;
    }
    return directive;
}

std::string Pad(std::string text, const Directive& directive) {
    const auto width = static_cast<std::size_t>(directive.width);
    if (text.size() < width) {
        const auto fill = width - text.size();
        if (directive.leftAlign) {
            text.append(fill, ' ');
        } else {
            text.insert(0, fill, ' ');
        }
    }
    return text;
}

} // namespace

std::string FormatFloat(std::string_view directive, long double value, NumberFormat fmt) {
    const auto parsed = ParseDirective(directive, 'f', true);
    if (!parsed) {
        return {};
    }
    const int precision = parsed->precision < 0 ? kDefaultFloatPrecision : parsed->precision;
    std::string text = ToChars(value, std::chars_format::fixed, precision);
    UseSeparator(text, fmt.decimalSeparator);
    return Pad(std::move(text), *parsed);
}

std::string FormatString(std::string_view directive, std::string_view text) {
    const auto parsed = ParseDirective(directive, 's', true);
    if (!parsed) {
        return {};
    }
    if (parsed->precision >= 0) {
        text = text.substr(0, static_cast<std::size_t>(parsed->precision));
    }
    return Pad(std::string(text), *parsed);
}

std::string FormatInt(std::string_view directive, long long value) {
    const auto parsed = ParseDirective(directive, 'd', false);
    if (!parsed) {
        return {};
    }
    std::array<char, std::numeric_limits<long long>::digits10 + 3> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return Pad(std::string(buffer.data(), result.ptr), *parsed);
}

std::string FormatFixed(long double value, int decimals, NumberFormat fmt) {
    if (!std::isfinite(value)) {
        return ToChars(value, std::chars_format::fixed, 0);
    }
    decimals = std::max(decimals, 0);
    const long double magnitude = std::fabs(value);

    // Whichever limit cuts earlier decides the one rounding step; rounding to decimals first
    // and to significant digits afterwards could round a half twice.
    const Scientific significant = RoundToSignificant(magnitude, kFixedSignificantDigits);
    const int lastSignificantPlace = significant.exponent - (kFixedSignificantDigits - 1);
    std::string text = lastSignificantPlace <= -decimals
                           ? ToChars(magnitude, std::chars_format::fixed, decimals)
                           : Positional(significant.digits, significant.exponent, decimals);

    // A value that rounds to zero is shown as plain zero; "-0.00" would only confuse.
    if (std::signbit(value) && HasNonZeroDigit(text)) {
        text.insert(0, 1, '-');
    }
    UseSeparator(text, fmt.decimalSeparator);
    return text;
}

std::string FormatGeneral(long double value, NumberFormat fmt) {
    if (!std::isfinite(value)) {
        return ToChars(value, std::chars_format::fixed, 0);
    }
    if (value == 0) {
        return "0";
    }
    Scientific rounded = RoundToSignificant(std::fabs(value), kGeneralSignificantDigits);
    const auto lastNonZero = rounded.digits.find_last_not_of('0');
    rounded.digits.resize(lastNonZero + 1);

    std::string text;
    if (rounded.exponent < kGeneralSmallestFixedExponent ||
        rounded.exponent > kGeneralLargestFixedExponent) {
        text += rounded.digits.front();
        if (rounded.digits.size() > 1) {
            text += '.';
            text.append(rounded.digits, 1);
        }
        text += 'E';
        std::array<char, 8> exponent{};
        const auto result =
            std::to_chars(exponent.data(), exponent.data() + exponent.size(), rounded.exponent);
        text.append(exponent.data(), result.ptr);
    } else {
        const int decimals =
            std::max(0, static_cast<int>(rounded.digits.size()) - 1 - rounded.exponent);
        text = Positional(rounded.digits, rounded.exponent, decimals);
    }
    if (std::signbit(value)) {
        text.insert(0, 1, '-');
    }
    UseSeparator(text, fmt.decimalSeparator);
    return text;
}

namespace {

// Rebuilds a typed number in the one form from_chars reads, or nullopt when it is not one.
std::optional<std::string> NormaliseNumber(std::string_view text, NumberFormat fmt) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }

    // Rebuilt in the one form from_chars reads: '.' as the point, no '+' in front.
    std::string normal;
    normal.reserve(text.size() + 1);
    std::size_t pos = 0;
    const auto copyDigits = [&] {
        const auto begin = pos;
        while (pos < text.size() && IsDigit(text[pos])) {
            normal += text[pos++];
        }
        return pos - begin;
    };

    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        if (text[pos] == '-') {
            normal += '-';
        }
        ++pos;
    }
    const std::size_t integerDigits = copyDigits();
    std::size_t fractionDigits = 0;
    if (pos < text.size() && text[pos] == fmt.decimalSeparator) {
        if (integerDigits == 0) {
            normal += '0';
        }
        normal += '.';
        ++pos;
        fractionDigits = copyDigits();
    }
    if (integerDigits + fractionDigits == 0) {
        return std::nullopt;
    }
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        normal += 'e';
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            normal += text[pos++];
        }
        if (copyDigits() == 0) {
            return std::nullopt;
        }
    }
    if (pos != text.size()) {
        return std::nullopt;
    }
    return normal;
}

template <typename Float> std::optional<Float> ParseAs(std::string_view text, NumberFormat fmt) {
    const auto normalised = NormaliseNumber(text, fmt);
    if (!normalised) {
        return std::nullopt;
    }
    const std::string& normal = *normalised;

    Float value = 0;
    const char* const end = normal.data() + normal.size();
    const auto [stop, ec] = std::from_chars(normal.data(), end, value);
    // Out of range covers both overflow and underflow to zero: the typed value is not
    // something a double can hold.
    if (ec != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<double> ParseNumber(std::string_view text, NumberFormat fmt) {
    return ParseAs<double>(text, fmt);
}

std::optional<long double> ParseNumberExtended(std::string_view text, NumberFormat fmt) {
    return ParseAs<long double>(text, fmt);
}

} // namespace qvjx
