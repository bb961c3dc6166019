#include "design/SfBand.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace qvjx {

bool SfBand::MinInRange(long double sfmin) { return sfmin >= kMinLowest && sfmin <= kMinHighest; }

bool SfBand::Accepted(long double sfmin, long double sfmax) {
    const long double bound = kFactor * sfmin;
    if (sfmax >= bound) {
        return true;
    }
    // 1.1 x 1.07 lands a few units of the last place above a typed 1.177. A gap that small
    // is rounding; values typed with up to 16 significant digits that differ at all differ
    // by far more.
    constexpr long double kRoundingGap = 64 * std::numeric_limits<long double>::epsilon();
    return bound - sfmax <= kRoundingGap * std::fabs(bound);
}

bool SfBand::AboveCap(long double sfmax) { return sfmax > kCap; }

long double SfBand::MaxAfterReset(long double sfmin) { return kFactor * sfmin + 0.01L; }

std::string SfBand::MinRangeText(NumberFormat fmt) {
    return " " + FormatGeneral(kMinLowest, fmt) + " =< Sfmin =< " + FormatGeneral(kMinHighest, fmt);
}

std::string SfBand::MaxRangeText(long double sfmin, NumberFormat fmt) {
    return FormatFixed(kFactor * sfmin, 2, fmt) + " =< Sfmax =< " + FormatFloat("%4.0f", kCap, fmt);
}

std::string SfBand::BelowBandText() {
    // The factor is written as in a formula, with a point whatever the user's separator.
    return " Please complete: SfMax > " + FormatGeneral(kFactor, NumberFormat{'.'}) + "*SfMin";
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

std::optional<long double> ReadNumber(std::string_view text, NumberFormat fmt) {
    if (text.empty()) {
        return std::nullopt;
    }
    // Extended precision, so a typed "2.20" equals 1.1 x 2 computed for the Sfmax bound.
    return ParseNumberExtended(text, fmt);
}

} // namespace qvjx
