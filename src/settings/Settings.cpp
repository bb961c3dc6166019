#include "settings/Settings.h"

#include "design/SfBand.h"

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
constexpr std::string_view kReportFolderSection = "Reports";
constexpr std::string_view kReportFolderKey = "Folder";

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
    settings.SfminText = FormatFixed(SfBand::kDefaultMin, kFactorDecimals, fmt);
    settings.SfMinRequired = SfBand::kDefaultMin;
    settings.SfMaxText = FormatFixed(SfBand::kDefaultMax, kFactorDecimals, fmt);
    settings.SfMaxRequired = SfBand::kDefaultMax;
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
    if (!SfBand::Accepted(settings.SfMinRequired, settings.SfMaxRequired)) {
        return Refused(fmt);
    }
    return settings;
}

void WriteSettings(IniFile& file, bool metricUnits, std::string_view sfminBoxText,
                   std::string_view sfmaxBoxText, bool designPageEnabled, NumberFormat fmt) {
    const long double sfmin = ParseNumberExtended(sfminBoxText, fmt).value_or(SfBand::kDefaultMin);
    const std::optional<long double> typedMax = ParseNumberExtended(sfmaxBoxText, fmt);
    const long double sfmax =
        typedMax && SfBand::Accepted(sfmin, *typedMax) ? *typedMax : SfBand::kDefaultMax;

    file.WriteBool(kUnitsSection, kMetricKey, metricUnits);
    file.WriteString(kSfMinSection, kSfMinKey, SafetyFactorText(sfmin, fmt));
    file.WriteString(kSfMaxSection, kSfMaxKey, SafetyFactorText(sfmax, fmt));
    file.WriteBool(kDesignPageSection, kDesignPageKey, designPageEnabled);
}

std::string ReadReportFolder(const IniFile& file) {
    return file.ReadString(kReportFolderSection, kReportFolderKey).value_or("");
}

void WriteReportFolder(IniFile& file, std::string_view folder) {
    // A value ends at its line; a folder whose name holds a line break cannot be kept.
    if (folder.empty() || folder.find_first_of("\r\n") != std::string_view::npos ||
        ReadReportFolder(file) == folder) {
        return;
    }
    // The reader trims blanks and takes off one pair of quotes around a value; quoting a
    // folder that would lose something that way brings it back whole.
    std::string value(folder);
    const bool loses = IniFile::Parse("[s]\nk=" + value + "\n").ReadString("s", "k") != value;
    if (loses) {
        value = '"' + value + '"';
    }
    file.WriteString(kReportFolderSection, kReportFolderKey, value);
}

} // namespace qvjx
