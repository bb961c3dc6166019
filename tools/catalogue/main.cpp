// qvjx-catalogue: builds a catalogue file from its JSON source and shows what the program
// derives from a catalogue file. Used by the build for the demo catalogue and by whoever
// maintains a catalogue, so every fault names the file and says what is wrong.

#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/CatalogueFile.h"
#include "catalogue/CatalogueSource.h"
#include "catalogue/CombinationTables.h"
#include "common/ToolFiles.h"
#include "text/Cp1252.h"

namespace {

// The three statuses kUsage promises; Build, List and Info return only kExitOk or kExitFailure,
// and only Run's argument checks return kExitUsage.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

constexpr std::string_view kUsage =
    "usage: qvjx-catalogue build SOURCE.json -o FILE\n"
    "       qvjx-catalogue list FILE\n"
    "       qvjx-catalogue info FILE\n"
    "       qvjx-catalogue --help\n"
    "\n"
    "  build  writes the catalogue FILE made from the JSON source; a source the program\n"
    "         would refuse is reported and nothing is written\n"
    "  list   one line per combination: index, name and properties 1 to 12, tab-separated\n"
    "  info   the counts of the catalogue, one key=value line each\n"
    "\n"
    "Exit status: 0 done, 1 a file that cannot be read, is damaged or is malformed,\n"
    "2 wrong arguments.\n";

// Writes the problem and then the whole usage text to standard error, so every argument mistake
// shows the accepted forms; the returned status is always kExitUsage.
int UsageError(std::string_view problem) {
    std::cerr << "qvjx-catalogue: " << problem << "\n" << kUsage;
    return kExitUsage;
}

// Every fault goes to standard error as qvjx-catalogue: FILE: reason, naming the file the reason
// concerns, and gives kExitFailure.
int Failure(const std::string& file, const std::string& reason) {
    std::cerr << "qvjx-catalogue: " << file << ": " << reason << "\n";
    return kExitFailure;
}

// Standard output may be a closed pipe or a full disk; a listing cut short must not end
// with status 0.
int Emit(const std::string& text) {
    // The flush makes a failed write show in the stream state now, while the returned status can
    // still change.
    std::cout << text << std::flush;
    if (!std::cout) {
        std::cerr << "qvjx-catalogue: cannot write to standard output\n";
        return kExitFailure;
    }
    return kExitOk;
}

using qvjx::tools::ReadText;

// Reads and parses the source, serialises the catalogue and reads those bytes back with
// ReadCatalogue before any output exists. Only bytes the reader accepts reach WriteFileReplacing,
// so a refused source leaves an existing FILE as it was. Faults in the source are reported against
// sourcePath, a failed write against outputPath.
int Build(const std::string& sourcePath, const std::string& outputPath) {
    const auto text = ReadText(sourcePath);
    if (!text) {
        return Failure(sourcePath, "cannot read the file");
    }
    const qvjx::CatalogueSourceResult source = qvjx::ParseCatalogueSource(*text);
    if (!source.ok()) {
        return Failure(sourcePath, source.error);
    }
    const std::vector<std::uint8_t> bytes = qvjx::WriteCatalogue(*source.catalogue);
    // The reader is the judge of what the program accepts; a catalogue it refuses would only
    // surface as an error when the program starts.
    const qvjx::CatalogueReadResult check = qvjx::ReadCatalogue(bytes);
    if (!check.ok()) {
        return Failure(sourcePath,
                       "the program would refuse this catalogue: " + check.error.Describe());
    }
    // The bytes are viewed as characters in place, without a copy, because WriteFileReplacing
    // takes a string_view; bytes outlives the call.
    const std::string_view image(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (const auto reason = qvjx::tools::WriteFileReplacing(outputPath, image)) {
        return Failure(outputPath, *reason);
    }
    return kExitOk;
}

struct LoadedCatalogue {
    qvjx::Catalogue catalogue;
    qvjx::CombinationTables tables;
};

// Reports a file that cannot be read or is refused by itself, so List and Info only return
// kExitFailure on std::nullopt.
std::optional<LoadedCatalogue> Load(const std::string& path) {
    qvjx::CatalogueReadResult read = qvjx::ReadCatalogueFile(path);
    if (!read.ok()) {
        Failure(path, read.error.Describe());
        return std::nullopt;
    }
    // The tables start empty and are built on the next line from loaded.catalogue, the moved-to
    // copy, never from read.catalogue, whose contents the move has left unspecified.
    LoadedCatalogue loaded{std::move(*read.catalogue), {}};
    loaded.tables = qvjx::BuildCombinationTables(loaded.catalogue);
    return loaded;
}

// Seventeen significant digits read back as the same double; to_chars gives the text of
// "%.17g" in the C locale without ever looking at the process locale.
void AppendNumber(std::string& out, double value) {
    char buffer[32];
    // Precision 17 in the general format writes 0.1 as 0.10000000000000001; the longest text, such
    // as -1.2345678901234567e-308, is 24 characters, so the 32-byte buffer holds it.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    out.append(buffer, result.ptr);
}

// Builds the whole listing in memory and writes it in one Emit call, so a write failure turns into
// status 1; an empty catalogue writes nothing and still exits 0.
int List(const std::string& path) {
    const auto loaded = Load(path);
    if (!loaded) {
        return kExitFailure;
    }
    const qvjx::CombinationTables& t = loaded->tables;
    std::string out;
    for (std::size_t n = 0; n < static_cast<std::size_t>(t.CombinationCount); ++n) {
        out += std::to_string(n);
        out += '\t';
        out += qvjx::Cp1252ToUtf8(t.CombinationNames[n].view());
        // p runs from 1 to kCombPropCount inclusive, so CombProps[0] is never printed and the p-th
        // property field of a line holds column p.
        for (int p = 1; p <= qvjx::kCombPropCount; ++p) {
            out += '\t';
            AppendNumber(out, t.CombProps[p][n]);
        }
        out += '\n';
    }
    return Emit(out);
}

// The first fifteen values are the counts read from the file, the last four are derived by
// BuildCombinationTables; each value goes through the long long parameter, so counts of different
// integer types print alike.
int Info(const std::string& path) {
    const auto loaded = Load(path);
    if (!loaded) {
        return kExitFailure;
    }
    const qvjx::Catalogue& c = loaded->catalogue;
    const qvjx::CombinationTables& t = loaded->tables;
    std::ostringstream out;
    auto line = [&](const char* key, long long value) { out << key << '=' << value << '\n'; };
    line("SectionCount", c.SectionCount);
    line("HeaderValue1", c.HeaderValue1);
    line("HeaderValue2", c.HeaderValue2);
    line("HeaderValue3", c.HeaderValue3);
    line("GradeCountQV", c.GradeCountQV);
    line("GradeCountWTYP", c.GradeCountWTYP);
    line("GradeCountJX", c.GradeCountJX);
    line("KingPileCount", c.KingPileCount);
    line("ConnectorCount", c.ConnectorCount);
    line("JXCount", c.JXCount);
    line("KingPileGroupCount", c.KingPileGroupCount);
    line("FilterSectionCount", c.FilterSectionCount);
    line("FormCount", c.FormCount);
    line("JXFormCount", c.JXFormCount);
    line("SystemCount", c.SystemCount);
    line("GroupSectionTotal", t.GroupSectionTotal);
    line("SystemsPerJX", t.SystemsPerJX);
    line("CombinationCount", t.CombinationCount);
    out << "JXCombinationStart=";
    // Written as one comma-separated line with no trailing comma: starts 0, 12 and 30 give
    // JXCombinationStart=0,12,30, and an empty list gives the key with nothing after it.
    for (std::size_t j = 0; j < t.JXCombinationStart.size(); ++j) {
        out << (j ? "," : "") << t.JXCombinationStart[j];
    }
    out << '\n';
    return Emit(out.str());
}

// --help and -h are accepted only alone. For build the source and -o may come in either order, so
// build -o out.daa src.json equals build src.json -o out.daa; each is taken once, and both must be
// present before Build runs.
int Run(const std::vector<std::string>& args) {
    if (args.empty()) {
        return UsageError("no command given");
    }
    const std::string& command = args[0];
    if (command == "--help" || command == "-h") {
        if (args.size() != 1) {
            return UsageError("--help takes no arguments");
        }
        std::cout << kUsage;
        return kExitOk;
    }
    if (command == "list" || command == "info") {
        if (args.size() != 2) {
            return UsageError(command + " takes exactly one FILE");
        }
        return command == "list" ? List(args[1]) : Info(args[1]);
    }
    if (command == "build") {
        std::optional<std::string> source;
        std::optional<std::string> output;
        for (std::size_t i = 1; i < args.size(); ++i) {
            if (args[i] == "-o") {
                if (output) {
                    return UsageError("-o given twice");
                }
                if (i + 1 == args.size()) {
                    return UsageError("-o needs a FILE");
                }
                output = args[++i];
            } else if (args[i].size() > 1 && args[i][0] == '-') {
                return UsageError("unknown option " + args[i]);
            } else if (source) {
                return UsageError("build takes one SOURCE.json, got another: " + args[i]);
            } else {
                source = args[i];
            }
        }
        if (!source) {
            return UsageError("build needs a SOURCE.json");
        }
        if (!output) {
            return UsageError("build needs -o FILE");
        }
        return Build(*source, *output);
    }
    return UsageError("unknown command " + command);
}

} // namespace

// argv[0], the program name, is left out, so args[0] is the command.
int main(int argc, char** argv) { return Run(std::vector<std::string>(argv + 1, argv + argc)); }
