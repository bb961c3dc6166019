#pragma once

// Number <-> text conversions used everywhere a number is shown, typed, stored or reported.
// Everything is formatted in the C locale and then gets the user's decimal separator, so the
// process locale (which Qt sets from the environment) never leaks into the output.

#include <optional>
#include <string>
#include <string_view>

namespace qvjx {

struct NumberFormat {
    char decimalSeparator = '.';
};

// printf-style directives: "%[-][width][.precision]f", "%[-][width][.precision]s",
// "%[-][width]d". Widths pad, never cut; the precision of an "s" directive is the one that
// cuts ("%11.9s" keeps the first 9 characters, right-aligned in 11). Strings are treated
// as single-byte text (one byte = one character). A malformed directive yields "".
std::string FormatFloat(std::string_view directive, long double value, NumberFormat fmt);
std::string FormatString(std::string_view directive, std::string_view text);
std::string FormatInt(std::string_view directive, long long value);

// Fixed notation with `decimals` decimals and at most 8 significant digits: digits past the
// eighth significant one are shown as zeros (123456789.123 with 2 decimals gives
// "123456790.00"). Halves of the exact binary value go to even.
std::string FormatFixed(long double value, int decimals, NumberFormat fmt);

// Shortest general format: up to 15 significant digits, no trailing zeros, no trailing
// separator; scientific ("1.5E-6", "1E20") below 1e-5 or from 1e15 on.
std::string FormatGeneral(long double value, NumberFormat fmt);

// Parses a decimal number written with the given separator: optional blanks around it, an
// optional sign, digits with at most one separator, an optional exponent. Anything else
// (another separator, thousands separators, an empty text, inf, nan) fails.
std::optional<double> ParseNumber(std::string_view text, NumberFormat fmt);
// The same in extended precision, for values compared in extended precision (the safety
// factor band): "2.20" must equal 1.1 x 2 there, which a double cannot hold.
std::optional<long double> ParseNumberExtended(std::string_view text, NumberFormat fmt);

} // namespace qvjx
