#include "settings/Settings.h"

#include <optional>

namespace qvjx {

namespace {

constexpr std::string_view kUnitsSection = "Units";
constexpr std::string_view kMetricKey = "Metric";
constexpr std::string_view kSfMinSection = "SFMinReq";
constexpr std::string_view kSfMinKey = "SFMinRequired";
constexpr std::string_view kSfMaxSection = "SFMaxReq";
constexpr std::string_view kSfMaxKey = "SFMaxRequired";
constexpr std::string_view kDesignPageSection = "QVN Catalogue";
constexpr std::string_view kDesignPageKey = "Enabled";

// Sfmax must lie above this multiple of Sfmin; the product is taken in extended precision so
// that "2.20" against "2.00" sits exactly on the bound and is refused.
constexpr long double kBandFactor = 1.1L;

constexpr std::string_view kFactorDirective = "%1.2f";
constexpr int kFactorDecimals = 2;

Settings Refused(NumberFormat fmt) {
    Settings settings = DefaultSettings(fmt);
    settings.usedDefaults = true;
    return settings;
}

} // namespace

Settings DefaultSettings(NumberFormat fmt) {
    Settings settings;
    settings.MetricUnits = true;
    settings.SfminText = FormatFixed(kDefaultSfMin, kFactorDecimals, fmt);
    settings.SfMinRequired = kDefaultSfMin;
    settings.SfMaxText = FormatFixed(kDefaultSfMax, kFactorDecimals, fmt);
    settings.SfMaxRequired = kDefaultSfMax;
    settings.DesignPageEnabled = true;
    return settings;
}

Settings ReadSettings(const IniFile& file, NumberFormat fmt, bool metricFallback,
                      bool pageFallback) {
    Settings settings;
    settings.MetricUnits = file.ReadBool(kUnitsSection, kMetricKey, metricFallback);

    settings.SfminText = file.ReadString(kSfMinSection, kSfMinKey).value_or("");
    const auto sfmin = ParseNumberExtended(settings.SfminText, fmt);
    settings.SfMaxText = file.ReadString(kSfMaxSection, kSfMaxKey).value_or("");
    const auto sfmax = ParseNumberExtended(settings.SfMaxText, fmt);
    if (!sfmin || !sfmax) {
        return Refused(fmt);
    }
    settings.SfMinRequired = *sfmin;
    settings.SfMaxRequired = *sfmax;

    settings.DesignPageEnabled = file.ReadBool(kDesignPageSection, kDesignPageKey, pageFallback);

    // One bad value makes the whole file suspect, so all four settings start from the
    // defaults together.
    if (!(settings.SfMaxRequired > kBandFactor * settings.SfMinRequired)) {
        return Refused(fmt);
    }
    return settings;
}

void WriteSettings(IniFile& file, bool metricUnits, std::string_view sfminBoxText,
                   std::string_view sfmaxBoxText, bool designPageEnabled, NumberFormat fmt) {
    const long double sfmin = ParseNumberExtended(sfminBoxText, fmt).value_or(kDefaultSfMin);
    const std::optional<long double> typedMax = ParseNumberExtended(sfmaxBoxText, fmt);
    const long double sfmax =
        typedMax && *typedMax > kBandFactor * sfmin ? *typedMax : kDefaultSfMax;

    file.WriteBool(kUnitsSection, kMetricKey, metricUnits);
    file.WriteString(kSfMinSection, kSfMinKey, FormatFloat(kFactorDirective, sfmin, fmt));
    file.WriteString(kSfMaxSection, kSfMaxKey, FormatFloat(kFactorDirective, sfmax, fmt));
    file.WriteBool(kDesignPageSection, kDesignPageKey, designPageEnabled);
}

} // namespace qvjx
