// Feeds arbitrary text to the settings file reader and the settings rules built on it, then
// writes the settings back into the same file the way the program does at closing.

#include "Require.h"
#include "design/SfBand.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace qvjx;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    IniFile file = IniFile::Parse(text);

    // Parsing what we write must give the same text back, or every save would drift the file.
    const std::string once = file.Text();
    Require(IniFile::Parse(once).Text() == once);

    (void)file.ReadInteger("Units", "Metric");
    (void)file.ReadBool("QVN Catalogue", "Enabled", true);
    const std::string folder = ReadReportFolder(file);
    for (const NumberFormat fmt : {NumberFormat{'.'}, NumberFormat{','}}) {
        const Settings s = ReadSettings(file, fmt, false, true);
        // The band rule, not an order: a hand-edited file may hold negative values, which are
        // taken as written (then Sfmax = Sfmin = -250 passes, as -250 >= 1.1 x -250).
        if (!s.usedDefaults) {
            Require(SfBand::Accepted(s.SfMinRequired, s.SfMaxRequired));
        }
        WriteSettings(file, s.MetricUnits, s.SfminText, s.SfMaxText, s.DesignPageEnabled, fmt);
        const IniFile reread = IniFile::Parse(file.Text());
        const Settings back = ReadSettings(reread, fmt, !s.MetricUnits, !s.DesignPageEnabled);
        // Written keys are never missing, so the fallbacks above must not show through.
        if (!back.usedDefaults) {
            Require(back.MetricUnits == s.MetricUnits);
            Require(back.DesignPageEnabled == s.DesignPageEnabled);
        }
    }
    // The folder comes back as it is written, whatever it holds (but a line break).
    WriteReportFolder(file, folder + " x");
    Require(ReadReportFolder(IniFile::Parse(file.Text())) == folder + " x");
    (void)SettingsFileName(text.substr(0, 256));
    return 0;
}
