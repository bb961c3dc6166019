#pragma once

// The safety-factor band of the Sfmin design mode: 1 =< Sfmin =< 5, and 1.1 x Sfmin =< Sfmax
// =< 100. The boxes, the settings reader and the settings writer all judge a band by these
// rules, so a band the window takes is one the next start takes too.

#include <optional>
#include <string>
#include <string_view>

#include "text/NumberFormat.h"

namespace qvjx {

struct SfBand {
    // Sfmax has to reach this multiple of Sfmin.
    static constexpr long double kFactor = 1.1L;
    // The largest Sfmax the box keeps; a larger one is reset to it. The settings file is not
    // held to it.
    static constexpr long double kCap = 100.0L;
    static constexpr long double kMinLowest = 1.0L;
    static constexpr long double kMinHighest = 5.0L;
    // The band a first run starts with, and the values the boxes fall back to.
    static constexpr long double kDefaultMin = 1.5L;
    static constexpr long double kDefaultMax = 10.0L;
    // An empty or invalid Sfmin: far above any Sfmax, so the search lists nothing.
    static constexpr long double kMinUnset = 1000000.0L;

    static bool MinInRange(long double sfmin);
    // Whether Sfmax reaches kFactor x Sfmin. Both values are decimals the user typed: a typed
    // Sfmax that equals 1.1 x Sfmin reaches it, whichever way the binary roundings of the two
    // fall.
    static bool Accepted(long double sfmin, long double sfmax);
    static bool AboveCap(long double sfmax);
    // What Sfmax is reset to when a new Sfmin leaves it below the band: 1.1 x Sfmin + 0.01.
    static long double MaxAfterReset(long double sfmin);

    // " 1 =< Sfmin =< 5".
    static std::string MinRangeText(NumberFormat fmt);
    // "<1.1 x Sfmin with two decimals> =< Sfmax =<  100".
    static std::string MaxRangeText(long double sfmin, NumberFormat fmt);
    // " Please complete: SfMax > 1.1*SfMin".
    static std::string BelowBandText();
};

// How a safety factor is stored in the settings file: two decimals ("2.20") when they hold
// the value exactly, otherwise as many as the value needs ("2.204", a box that was not left),
// so that the file keeps the band the window searched with.
std::string SafetyFactorText(long double value, NumberFormat fmt);
// Parses a safety-factor box's text; nullopt for an empty or non-numeric text.
std::optional<long double> ReadNumber(std::string_view text, NumberFormat fmt);

} // namespace qvjx
