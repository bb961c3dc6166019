/*
 * Converts the user settings between an IniFile and the Settings struct. ReadSettings parses both
 * safety factor texts in extended precision. When either text is not a number, or SfBand::Accepted
 * refuses the band, it returns DefaultSettings with usedDefaults set. WriteSettings rewrites the
 * box texts through SafetyFactorText, putting defaults in place of an unusable minimum or a
 * refused maximum. The report folder and the recent-file list have their own sections. Their
 * writers skip values with line breaks and quote any value the reader would not give back
 * unchanged.
 */
#include "settings/Settings.h"

#include "design/SfBand.h"

#include <algorithm>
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
constexpr std::string_view kRecentSection = "Recent Files";

constexpr int kFactorDecimals = 2;

// Keys are numbered from 1, so RecentKey(3) gives "File3", matching the loops below that run from
// 1 to kMaxRecentFiles.
std::string RecentKey(std::size_t i) { return "File" + std::to_string(i); }

// The reader trims blanks and takes off one pair of quotes around a value; quoting a value
// that would lose something that way brings it back whole.
std::string KeptWhole(std::string_view text) {
    std::string value(text);
    // The value is checked by a round trip through the reader itself. For example, a folder ending
    // in a space would read back shorter, so it is written quoted instead.
    if (IniFile::Parse("[s]\nk=" + value + "\n").ReadString("s", "k") != value) {
        value = '"' + value + '"';
    }
    return value;
}

// The usedDefaults flag lets callers tell a refused or missing file from one that happens to hold
// the default values.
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

    // A missing key gives an empty text, which ParseNumberExtended refuses, so a file lacking
    // either factor is refused as a whole.
    settings.SfminText = file.ReadString(kSfMinSection, kSfMinKey).value_or("");
    const auto sfmin = ParseNumberExtended(settings.SfminText, fmt);
    settings.SfMaxText = file.ReadString(kSfMaxSection, kSfMaxKey).value_or("");
    const auto sfmax = ParseNumberExtended(settings.SfMaxText, fmt);
    if (!sfmin || !sfmax) {
        return Refused(fmt);
    }
    settings.SfMinRequired = *sfmin;
    settings.SfMaxRequired = *sfmax;

    // Only the factors can refuse the file; a missing Enabled key takes pageFallback.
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
    // The maximum is checked against the already resolved minimum. With boxes "abc" and "5", sfmin
    // becomes kDefaultMin and sfmax stays 5 only if that band is accepted.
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
    file.WriteString(kReportFolderSection, kReportFolderKey, KeptWhole(folder));
}

std::vector<std::string> ReadRecentFiles(const IniFile& file) {
    std::vector<std::string> paths;
    for (std::size_t i = 1; i <= kMaxRecentFiles; ++i) {
        const auto path = file.ReadString(kRecentSection, RecentKey(i));
        // Repeats keep their first, most recent, occurrence.
        if (path && !path->empty() && std::find(paths.begin(), paths.end(), *path) == paths.end()) {
            paths.push_back(*path);
        }
    }
    return paths;
}

void WriteRecentFiles(IniFile& file, const std::vector<std::string>& paths) {
    // The key counts only entries actually written, so skipped paths leave no gaps: {"a", "", "b"}
    // becomes File1=a, File2=b.
    std::size_t key = 1;
    for (const std::string& path : paths) {
        if (key > kMaxRecentFiles) {
            break;
        }
        if (path.empty() || path.find_first_of("\r\n") != std::string::npos) {
            continue;
        }
        file.WriteString(kRecentSection, RecentKey(key++), KeptWhole(path));
    }
    for (; key <= kMaxRecentFiles; ++key) {
        // Keys that are already empty or absent are not written, so a full list causes no extra
        // writes.
        if (file.ReadString(kRecentSection, RecentKey(key)).value_or("") != "") {
            file.WriteString(kRecentSection, RecentKey(key), "");
        }
    }
}

std::vector<std::string> WithRecentFile(std::vector<std::string> list, const std::string& path) {
    // Removing before inserting moves an existing path to the front instead of repeating it. For
    // example, [a,b,c] with b gives [b,a,c].
    list.erase(std::remove(list.begin(), list.end(), path), list.end());
    list.insert(list.begin(), path);
    if (list.size() > kMaxRecentFiles) {
        list.resize(kMaxRecentFiles);
    }
    return list;
}

} // namespace qvjx
