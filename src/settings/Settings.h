#pragma once

// The four user settings that survive from one run to the next, read from and written to
// the settings file (an INI file, see IniFile.h):
//   [Units]          Metric=1 | 0
//   [SFMinReq]       SFMinRequired=<SafetyFactorText: "1.50", "2.204"; user's separator>
//   [SFMaxReq]       SFMaxRequired=<likewise>
//   [QVN Catalogue]  Enabled=1 | 0
// Reading is all or nothing: a missing key, a safety factor that is not a number with the
// user's separator, or a band the window would refuse (SfBand::Accepted) gives the defaults for
// all four settings together.
// Beside them, in a section of its own that older versions keep without reading it:
//   [Reports]        Folder=<the folder a report, export or PDF was last written to (UTF-8)>

#include "design/SfBand.h"
#include "settings/IniFile.h"
#include "text/NumberFormat.h"

#include <cstddef>
#include <string>
#include <vector>

namespace qvjx {

struct Settings {
    bool MetricUnits = true;
    std::string SfminText; // what the Sfmin box shows (UTF-8)
    long double SfMinRequired = SfBand::kDefaultMin;
    std::string SfMaxText; // what the Sfmax box shows
    long double SfMaxRequired = SfBand::kDefaultMax;
    bool DesignPageEnabled = true;
    bool usedDefaults = false; // the file was missing or refused as a whole
};

// The defaults: metric, "1.50", "10.00" (with the user's separator), design page enabled.
Settings DefaultSettings(NumberFormat fmt);

// `metricFallback` and `pageFallback` are what a missing "Metric" or "Enabled" key gives when
// the rest of the file is valid: the program passes its current states (false and true at
// start-up, so a file with valid factors but no "Metric" key starts in imperial units).
Settings ReadSettings(const IniFile& file, NumberFormat fmt, bool metricFallback = false,
                      bool pageFallback = true);

// Writes the four keys in the order Units, SFMinReq, SFMaxReq, QVN Catalogue. The factor
// texts are the boxes' values at closing, as SafetyFactorText writes them (two decimals
// unless the value needs more): Sfmin "1.50" when its box is empty or not a number; Sfmax
// "10.00" unless the band of the two boxes is one the window accepts.
void WriteSettings(IniFile& file, bool metricUnits, std::string_view sfminBoxText,
                   std::string_view sfmaxBoxText, bool designPageEnabled, NumberFormat fmt);

// The folder reports were last written to; empty when the file names none.
std::string ReadReportFolder(const IniFile& file);
// Sets it; an empty folder, or the one the file already names, leaves the file as it is.
void WriteReportFolder(IniFile& file, std::string_view folder);

// The design files used last, most recent first: section "Recent Files", keys "File1" to
// "File8". Empty values and repeats are passed over.
inline constexpr std::size_t kMaxRecentFiles = 8;
std::vector<std::string> ReadRecentFiles(const IniFile& file);
// Writes the list (at most eight; a path with a line break cannot be kept and is left out);
// the keys after it are emptied, so a shorter list does not keep old entries.
void WriteRecentFiles(IniFile& file, const std::vector<std::string>& paths);
// The list once `path` has been opened or saved: it first, then the others without it, at most
// eight.
std::vector<std::string> WithRecentFile(std::vector<std::string> list, const std::string& path);

} // namespace qvjx
