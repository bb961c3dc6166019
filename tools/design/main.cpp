// qvjx-design: checks the combinations of a catalogue against one or several load cases
// without the window, for scripts, for a run after a wall analysis, and for spreadsheets.
// Every case is checked as the design page checks its one load; the list is the design
// page's list over the envelope of the cases.

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "catalogue/CatalogueFile.h"
#include "catalogue/CombinationTables.h"
#include "common/ToolFiles.h"
#include "design/PropertyGrid.h"
#include "design/SafetyFactors.h"
#include "design/Search.h"
#include "design/SfBand.h"
#include "document/DesignFile.h"
#include "document/Document.h"
#include "document/LoadCaseFile.h"
#include "document/LoadCases.h"
#include "text/Cp1252.h"
#include "text/Sha256.h"
#include "text/Trim.h"
#include "units/UnitFactors.h"

namespace {

using namespace qvjx;

// Status 0 also covers a run in which no combination passes; 1 is for refused content, 2 only for
// argument mistakes.
constexpr int kExitOk = 0;
constexpr int kExitBadInput = 1;
constexpr int kExitUsage = 2;

// Every number the command line gives is read with . as decimal separator, and every number
// written uses it, whatever separator a design file carried.
constexpr NumberFormat kPoint{'.'};

constexpr std::string_view kUsage =
    "usage: qvjx-design --catalogue FILE\n"
    "                   (--cases FILE | --moment M --load N --deflection F | --design FILE.qvjx)\n"
    "                   [--sfmin A] [--sfmax B] [--all]\n"
    "                   [--grade-qv NAME] [--grade-wtyp NAME] [--grade-jx NAME]\n"
    "                   [--king-pile NAME] [--solution NAME] [--sheet-piles NAME[,NAME...]]\n"
    "                   [--sort catalogue|mass-asc|mass-desc|wel-asc|wel-desc|inertia-asc|"
    "inertia-desc]\n"
    "                   [--units metric|imperial] [--format table|csv|json] [--output FILE]\n"
    "       qvjx-design --help\n"
    "\n"
    "Checks every combination of king piles and sheet piles of the catalogue against each load\n"
    "case, as the design page does, and lists those whose envelope (the smallest Sfmin over\n"
    "the cases) lies in the band Sfmin A to Sfmax B (default 1.5 to 10), with the case that\n"
    "governs.\n"
    "\n"
    "  --catalogue FILE   the section catalogue (\"QVN JX Data.daa\")\n"
    "  --cases FILE       load cases: CSV with the header name,M,N,f (\",\" or \";\" between\n"
    "                     fields, \".\" or \",\" as decimal separator) or JSON\n"
    "                     [{\"name\": ..., \"M\": ..., \"N\": ..., \"f\": ...}]\n"
    "  --moment M --load N --deflection F\n"
    "                     one load case from the command line (\".\" as decimal separator)\n"
    "  --design FILE.qvjx loads, units, grades, filters, band and sort of a saved design; the\n"
    "                     options below override them\n"
    "  --all              every combination the filters leave, whatever its envelope\n"
    "  --grade-qv, --grade-wtyp, --grade-jx NAME\n"
    "                     steel grades of king piles, connectors, sheet piles (default: the\n"
    "                     first of each list)\n"
    "  --king-pile, --solution NAME, --sheet-piles NAME,...\n"
    "                     the filters of the design page (default ALL)\n"
    "  --sort ORDER       the order of the list (default catalogue)\n"
    "  --units SYSTEM     metric: kNm/m, kN/m, cm; imperial: kips*ft/ft, kips/ft, in\n"
    "                     (default metric); loads are read and properties written in it\n"
    "  --format FORMAT    table (default), csv or json\n"
    "  --output FILE      write there instead of standard output, only when the run succeeds\n"
    "\n"
    "Exit status: 0 done (also when no combination passes), 1 a catalogue, cases or design\n"
    "file that cannot be read or is refused, an unknown name or a value the design page\n"
    "refuses, 2 wrong arguments.\n";

// Reports a malformed command line with a blank line and the usage after it; Configure also uses
// it for an option whose text is not a number.
int UsageError(std::string_view problem) {
    std::cerr << "qvjx-design: " << problem << "\n\n" << kUsage;
    return kExitUsage;
}

// For well-formed arguments whose content is refused: one line, no usage text, status
// kExitBadInput.
int BadInput(std::string_view problem) {
    std::cerr << "qvjx-design: " << problem << "\n";
    return kExitBadInput;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Joins names as a quoted, comma-separated list, so a and b give "a", "b"; an empty list gives an
// empty string.
template <class List> std::string JoinedQuoted(const List& names) {
    std::string text;
    for (const auto& name : names) {
        text += (text.empty() ? "" : ", ") + Quoted(name);
    }
    return text;
}

enum class Format { Table, Csv, Json };

// Every valued option is kept as text, so Configure reads the numbers once the unit system is
// known; an unset optional means the option was not given. sort holds an index into
// kSortOrderWords, and an unset metric lets the design file, else metric, decide.
struct Options {
    std::optional<std::string> catalogue, cases, design, output;
    std::optional<std::string> moment, load, deflection;
    std::optional<std::string> sfmin, sfmax;
    bool all = false;
    std::optional<std::string> gradeQV, gradeWTYP, gradeJX;
    std::optional<std::string> kingPile, solution, sheetPiles;
    std::optional<int> sort;
    std::optional<bool> metric;
    Format format = Format::Table;
};

// The position of word in kSortOrderWords is the sort order number stored in Options::sort; a word
// not in the list gives std::nullopt.
std::optional<int> SortOrderOf(std::string_view word) {
    for (std::size_t i = 0; i < kSortOrderWords.size(); ++i) {
        if (word == kSortOrderWords[i]) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

// Either the options or the exit status of a usage error already reported.
std::variant<Options, int> ParseOptions(const std::vector<std::string>& args) {
    Options o;
    // A pointer to the member each valued option fills lets one code path store every one of them
    // and refuse any given twice.
    const std::map<std::string_view, std::optional<std::string> Options::*> valued = {
        {"--catalogue", &Options::catalogue},
        {"--cases", &Options::cases},
        {"--design", &Options::design},
        {"--output", &Options::output},
        {"--moment", &Options::moment},
        {"--load", &Options::load},
        {"--deflection", &Options::deflection},
        {"--sfmin", &Options::sfmin},
        {"--sfmax", &Options::sfmax},
        {"--grade-qv", &Options::gradeQV},
        {"--grade-wtyp", &Options::gradeWTYP},
        {"--grade-jx", &Options::gradeJX},
        {"--king-pile", &Options::kingPile},
        {"--solution", &Options::solution},
        {"--sheet-piles", &Options::sheetPiles},
    };
    // --sort, --units and --format are gathered here and checked after the loop, so a repeated one
    // is refused before a bad word is.
    std::map<std::string, std::string> words; // --sort, --units, --format
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // --sfmin=1.5 splits at the first = into the name --sfmin and the value 1.5; an argument
        // not starting with -- is never split, so x=y stays whole and is refused below as
        // unexpected.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        if (name == "--all") {
            if (value) {
                return UsageError("--all takes no value");
            }
            o.all = true;
            continue;
        }
        const auto field = valued.find(name);
        const bool isWord = name == "--sort" || name == "--units" || name == "--format";
        if (field == valued.end() && !isWord) {
            return UsageError(name.rfind("-", 0) == 0 ? "unknown option " + name
                                                      : "unexpected argument " + Quoted(name));
        }
        // Without =, the next argument is the value whatever it looks like, so --sfmin -1 gives
        // the text -1.
        if (!value) {
            if (i + 1 == args.size()) {
                return UsageError(name + " needs a value");
            }
            value = args[++i];
        }
        if (isWord) {
            if (words.count(name) != 0) {
                return UsageError(name + " given twice");
            }
            words[name] = *value;
            continue;
        }
        std::optional<std::string>& slot = o.*(field->second);
        if (slot) {
            return UsageError(name + " given twice");
        }
        slot = *value;
    }
    if (const auto w = words.find("--sort"); w != words.end()) {
        o.sort = SortOrderOf(w->second);
        if (!o.sort) {
            return UsageError("unknown sort order " + Quoted(w->second) + "; the orders are " +
                              JoinedQuoted(kSortOrderWords));
        }
    }
    if (const auto w = words.find("--units"); w != words.end()) {
        if (w->second != "metric" && w->second != "imperial") {
            return UsageError("unknown unit system " + Quoted(w->second) +
                              "; the systems are \"metric\", \"imperial\"");
        }
        o.metric = w->second == "metric";
    }
    if (const auto w = words.find("--format"); w != words.end()) {
        if (w->second == "table") {
            o.format = Format::Table;
        } else if (w->second == "csv") {
            o.format = Format::Csv;
        } else if (w->second == "json") {
            o.format = Format::Json;
        } else {
            return UsageError("unknown format " + Quoted(w->second) +
                              "; the formats are \"table\", \"csv\", \"json\"");
        }
    }
    // After the loop the combinations of options are checked: the catalogue is required, the loads
    // come from exactly one source, and --all excludes the band options.
    if (!o.catalogue) {
        return UsageError("--catalogue FILE is needed");
    }
    const bool anyLoad = o.moment || o.load || o.deflection;
    // Each way counts once however many of its options are given, so --cases with --moment counts
    // 2 and is refused.
    const int sources = (o.cases ? 1 : 0) + (anyLoad ? 1 : 0) + (o.design ? 1 : 0);
    if (sources == 0) {
        return UsageError(
            "the loads are needed: --cases, --moment/--load/--deflection or --design");
    }
    if (sources > 1) {
        return UsageError("give the loads one way only: --cases, --moment/--load/--deflection "
                          "or --design");
    }
    // --moment alone counts as the command-line source but lacks --load and --deflection, and is
    // refused here.
    if (anyLoad && !(o.moment && o.load && o.deflection)) {
        return UsageError("--moment, --load and --deflection go together");
    }
    if (o.all && (o.sfmin || o.sfmax)) {
        return UsageError("--all lists every combination; --sfmin and --sfmax do not apply");
    }
    return o;
}

// ---- The catalogue and the document ---------------------------------------------------------

struct Loaded {
    Document doc;
    CatalogueIdentity identity;
};

// Reads the catalogue, builds its combination tables and fills the identity that the JSON output
// and DesignFileOf use: the file name without its directory, the combination count and the SHA-256
// of the file's bytes. The file is read a second time for the hash; if that read fails the hash
// keeps its default value.
std::optional<Loaded> LoadCatalogue(const std::string& path) {
    const std::filesystem::path file(path);
    CatalogueReadResult read = ReadCatalogueFile(file);
    if (!read.ok()) {
        // The window's words first, then what exactly is wrong with which file.
        std::cerr << "qvjx-design: "
                  << (read.error.block == CatalogueError::kWholeFile ? kCatalogueNotFoundText
                                                                     : kCatalogueCorruptedText)
                  << "\nqvjx-design: " << path << ": " << read.error.Describe() << "\n";
        return std::nullopt;
    }
    Loaded loaded;
    loaded.doc.catalogue = std::move(*read.catalogue);
    loaded.doc.combinations = BuildCombinationTables(loaded.doc.catalogue);
    loaded.identity.fileName = file.filename().string();
    loaded.identity.combinations = loaded.doc.combinations.CombinationCount;
    if (const auto bytes = tools::ReadText(file)) {
        loaded.identity.sha256 = Sha256Hex(*bytes);
    }
    return loaded;
}

// Trims the blanks of each fixed-width name and converts it from Windows-1252 to UTF-8, so it
// compares with command-line text.
template <std::size_t N> std::vector<std::string> Names(const std::vector<FixedString<N>>& list) {
    std::vector<std::string> names;
    for (const auto& n : list) {
        names.push_back(Cp1252ToUtf8(TrimBlanks(n.view())));
    }
    return names;
}

// A name given on the command line, checked against its list so that a typing error is said
// with the names there are (the design file's names are resolved as the window resolves them).
template <std::size_t N>
bool KnownName(const char* what, const std::vector<FixedString<N>>& list, std::string_view name,
               bool allowAll) {
    // The given name is trimmed too, and ALL matches only in upper case and only where allowAll is
    // set.
    const std::string wanted(TrimBlanks(name));
    const std::vector<std::string> names = Names(list);
    if ((allowAll && wanted == "ALL") ||
        std::find(names.begin(), names.end(), wanted) != names.end()) {
        return true;
    }
    // The refusal lists every name of the catalogue list, with ALL first where it is allowed.
    std::vector<std::string> valid = names;
    if (allowAll) {
        valid.insert(valid.begin(), "ALL");
    }
    BadInput(std::string("unknown ") + what + " " + Quoted(wanted) + "; the catalogue has " +
             JoinedQuoted(valid));
    return false;
}

// A, B,,C gives A, B, an empty part and C, and an empty text gives one empty part; when no comma
// follows, substr takes the rest of the text.
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(std::string(TrimBlanks(text.substr(start, comma - start))));
        if (comma == std::string::npos) {
            return parts;
        }
        start = comma + 1;
    }
}

// A safety factor as the band's box reads it; a design file's text may carry a comma.
std::optional<long double> BandValue(const TypedNumber& typed) {
    // 1,5 fails to read with . and reads as 1.5 with ,; a text that neither reads falls back to
    // typed.value, so the result always holds a value.
    for (const char separator : {'.', ','}) {
        if (const auto v = ReadNumber(typed.text, NumberFormat{separator})) {
            return v;
        }
    }
    return static_cast<long double>(typed.value);
}

// Sets the document up as the window would after the user made these choices: the unit
// system, the grades by the rules of the grade lists, the filters, the band and the sort.
// Returns an exit status when something is refused.
std::optional<int> Configure(const Options& o, Loaded& loaded, std::vector<LoadCase>& cases) {
    // The order matters. The design file is read first because it decides the units. The document
    // is then reset, the design's and the command line's names are merged into wanted, resolved
    // and applied grade list by grade list. The band is checked next, and the loads, read in the
    // chosen units, come last.
    Document& doc = loaded.doc;
    std::optional<DesignFile> design;
    if (o.design) {
        const auto text = tools::ReadText(*o.design);
        if (!text) {
            return BadInput(*o.design + ": cannot read the file");
        }
        DesignFileRead read = ReadDesignFile(*text);
        if (!read.file) {
            return BadInput(*o.design + ": " + read.reason);
        }
        design = std::move(*read.file);
    }
    // The yields of a grade differ a little between the unit systems' tables; a design is
    // checked in the system it was made in unless told otherwise.
    doc.MetricUnits = o.metric.value_or(design ? design->metric : true);
    // One flag per sheet-pile name plus one at index 0, which alone is set at the start.
    doc.filters.sheetPiles.assign(doc.catalogue.JXNames.size() + 1, false);
    doc.filters.sheetPiles[0] = true;
    ResetGrades(doc, kPoint);
    doc.designMode = DesignMode::Sfmin;

    // Without a design file, wanted is made from the reset document, so command-line names and a
    // design file's names take the same path through ResolveNames.
    DesignFile wanted = design ? *design : DesignFileOf(doc, loaded.identity);
    if (design) {
        doc.designMode = design->designMode;
        // BandValue always returns a value, so these dereferences cannot meet std::nullopt.
        doc.design.SfMinRequired = *BandValue(design->sfmin);
        doc.design.SfMaxRequired = *BandValue(design->sfmax);
        // The case is named after the design it comes from.
        cases.push_back({std::filesystem::path(*o.design).stem().string(),
                         {design->moment.value, design->load.value, design->deflection.value}});
    }
    if (o.all) {
        // --all selects Combination mode, which skips the band check below and lists whatever the
        // filters leave.
        doc.designMode = DesignMode::Combination;
    }
    const Catalogue& c = doc.catalogue;
    struct Given {
        // References bind each option to the field of wanted it overrides, so the loop below
        // writes into wanted itself.
        const std::optional<std::string>& option;
        std::string& field;
    };
    // Names from the command line are checked against their lists first, so a typing error stops
    // the run with the valid names instead of becoming a refused line of ResolveNames.
    if (o.gradeQV && !KnownName("king-pile grade", c.GradeNamesQV, *o.gradeQV, false)) {
        return kExitBadInput;
    }
    if (o.gradeWTYP && !KnownName("connector grade", c.GradeNamesWTYP, *o.gradeWTYP, false)) {
        return kExitBadInput;
    }
    if (o.gradeJX && !KnownName("sheet-pile grade", c.GradeNamesJX, *o.gradeJX, false)) {
        return kExitBadInput;
    }
    if (o.kingPile && !KnownName("king pile", c.KingPileFilterNames, *o.kingPile, true)) {
        return kExitBadInput;
    }
    if (o.solution && !KnownName("solution", c.FormNames, *o.solution, true)) {
        return kExitBadInput;
    }
    for (const Given& g :
         {Given{o.gradeQV, wanted.gradeQV}, Given{o.gradeWTYP, wanted.gradeWTYP},
          Given{o.gradeJX, wanted.gradeJX}, Given{o.kingPile, wanted.kingPileFilter},
          Given{o.solution, wanted.solutionFilter}}) {
        if (g.option) {
            g.field = *g.option;
        }
    }
    if (o.sheetPiles) {
        // Each comma-separated name is checked on its own, and ALL is accepted among them.
        wanted.sheetPiles = SplitCommas(*o.sheetPiles);
        for (const std::string& name : wanted.sheetPiles) {
            if (!KnownName("sheet pile", c.JXNames, name, true)) {
                return kExitBadInput;
            }
        }
    }
    if (o.sort) {
        wanted.sortOrder = *o.sort;
    }

    // The names as the window applies a design file's: a king-pile grade "A 690" holds the
    // two other grades.
    const ResolvedNames names = ResolveNames(wanted, doc);
    // Names that ResolveNames refuses are reported but do not stop the run; a design file's path
    // goes in front of them.
    for (const std::string& line : names.refused) {
        std::cerr << "qvjx-design: " << (o.design ? *o.design + ": " : "") << line << "\n";
    }
    if (names.gradeQV) {
        // The king-pile grade goes first: its rules can set lockedWTYP and jxListEnabled, which
        // decide whether the connector and sheet-pile grades asked for are applied at all.
        doc.grades.QV = *names.gradeQV;
        ApplyGradeRules(doc, GradeList::QV, kPoint);
    }
    if (names.gradeWTYP && !doc.grades.lockedWTYP) {
        doc.grades.WTYP = *names.gradeWTYP;
        ApplyGradeRules(doc, GradeList::WTYP, kPoint);
    }
    if (names.gradeJX && doc.grades.jxListEnabled) {
        doc.grades.JX = *names.gradeJX;
        ApplyGradeRules(doc, GradeList::JX, kPoint);
    }
    // index is a copy of the grade taken after the rules ran; when a grade was asked for and
    // resolved but the rules left another, a note names the grade in force, and the run goes on.
    for (const auto& [option, list, index, grade] :
         {std::tuple{&o.gradeWTYP, GradeList::WTYP, doc.grades.WTYP, &names.gradeWTYP},
          std::tuple{&o.gradeJX, GradeList::JX, doc.grades.JX, &names.gradeJX}}) {
        if (*option && *grade && index != **grade) {
            std::cerr << "qvjx-design: the king-pile grade holds the "
                      << (list == GradeList::WTYP ? "connector" : "sheet-pile") << " grade at "
                      << Quoted(Names(list == GradeList::WTYP
                                          ? c.GradeNamesWTYP
                                          : c.GradeNamesJX)[static_cast<std::size_t>(index)])
                      << "\n";
        }
    }
    if (names.kingPileFilter) {
        doc.filters.kingPile = *names.kingPileFilter;
    }
    if (names.solutionFilter) {
        doc.filters.form = *names.solutionFilter;
    }
    if (!names.sheetPiles.empty()) {
        doc.filters.sheetPiles = names.sheetPiles;
    }
    // The sort order always comes from wanted: the design's, the one given by --sort, or the one
    // DesignFileOf took from the reset document.
    doc.filters.sortOrder = wanted.sortOrder;

    // The band, held to the rules of its boxes.
    if (o.sfmin) {
        // Here only . is a decimal separator, unlike the band texts of a design file.
        const auto v = ReadNumber(*o.sfmin, kPoint);
        if (!v) {
            return UsageError("--sfmin needs a number, got " + Quoted(*o.sfmin));
        }
        doc.design.SfMinRequired = *v;
    }
    if (o.sfmax) {
        const auto v = ReadNumber(*o.sfmax, kPoint);
        if (!v) {
            return UsageError("--sfmax needs a number, got " + Quoted(*o.sfmax));
        }
        doc.design.SfMaxRequired = *v;
    }
    // The band is checked only in Sfmin mode: Sfmin within its range first, then Sfmax against
    // Sfmin and the cap; --all and a design in another mode skip it.
    if (doc.designMode == DesignMode::Sfmin) {
        const long double lo = doc.design.SfMinRequired, hi = doc.design.SfMaxRequired;
        if (!SfBand::MinInRange(lo)) {
            return BadInput("Sfmin " + FormatGeneral(lo, kPoint) + " is outside" +
                            SfBand::MinRangeText(kPoint));
        }
        if (!SfBand::Accepted(lo, hi) || SfBand::AboveCap(hi)) {
            return BadInput("Sfmax " + FormatGeneral(hi, kPoint) + " is outside " +
                            SfBand::MaxRangeText(lo, kPoint));
        }
    }

    // The loads of the command line, read as the boxes read them.
    if (o.moment) {
        LoadCase lc{"command line", {}};
        const std::array<std::pair<const std::string*, Quantity>, 3> typed = {
            {{&*o.moment, Quantity::Moment},
             {&*o.load, Quantity::Load},
             {&*o.deflection, Quantity::Deflection}}};
        std::array<double, 3> values{};
        for (std::size_t q = 0; q < typed.size(); ++q) {
            // A text that fails to parse or is empty is a usage error; a number is then checked
            // and converted to metric in the document's units by ReadLoadValue, so every case
            // holds metric loads.
            const auto number = ParseNumber(*typed[q].first, kPoint);
            const char* option = q == 0 ? "--moment" : q == 1 ? "--load" : "--deflection";
            if (!number || typed[q].first->empty()) {
                return UsageError(std::string(option) + " needs a number, got " +
                                  Quoted(*typed[q].first));
            }
            const LoadValueRead read = ReadLoadValue(typed[q].second, *number, doc.MetricUnits);
            if (!read.error.empty()) {
                return BadInput(std::string(option) + ": " + read.error);
            }
            values[q] = read.metric;
        }
        lc.loads = {values[0], values[1], values[2]};
        cases.push_back(lc);
    }
    if (o.cases) {
        // The load sources exclude each other, so cases is still empty here and the file's cases
        // become the whole list.
        const auto text = tools::ReadText(*o.cases);
        if (!text) {
            return BadInput(*o.cases + ": cannot read the file");
        }
        LoadCaseFileRead read = ReadLoadCaseFile(*text, doc.MetricUnits);
        if (read.error) {
            return BadInput(read.error->Describe(*o.cases));
        }
        cases = std::move(read.cases);
    }
    return std::nullopt;
}

// ---- Output --------------------------------------------------------------------------------

// The columns of the property grid that go out, by their index in PropertyGridValues.
constexpr std::array<int, 6> kPropertyColumnsOut = {0, 1, 2, 3, 4, 7};

// One output line as text, shared by Table and Csv; the properties are the trimmed grid texts of
// the columns in kPropertyColumnsOut.
struct Row {
    std::string name; // UTF-8
    std::string envelope;
    std::string governing;
    std::vector<std::string> cases; // the Sfmin text of each case
    std::array<std::string, kPropertyColumnsOut.size()> properties;
};

// Each case's factors are cut down to their minimum before labelling, and the envelope is the
// governing case's label: minimum labels 2.10, 1.80 and 3.00 with governing 1 give the envelope
// 1.80. With no cases the envelope is kNotAvailable and the governing name is empty.
Row RowOf(const Document& doc, const EnvelopeLine& line, const std::vector<LoadCase>& cases) {
    Row row;
    const auto c = static_cast<std::size_t>(line.combination);
    row.name = Cp1252ToUtf8(TrimBlanks(doc.combinations.CombinationNames[c].view()));
    for (const SafetyFactors& f : CaseFactors(doc, line.combination, cases)) {
        // Only the minimum's label is shown here; the label function formats only the
        // factors it is given, and a long run of cases spends most of its time formatting.
        SafetyFactors minimumOnly;
        minimumOnly.SfMinResult = f.SfMinResult;
        row.cases.push_back(FactorLabels(minimumOnly, kPoint).Min);
    }
    row.envelope = row.cases.empty() ? kNotAvailable : row.cases[line.governing];
    row.governing = cases.empty() ? "" : cases[line.governing].name;
    const auto grid =
        PropertyGridValues(doc.combinations, line.combination, doc.MetricUnits, kPoint);
    for (std::size_t k = 0; k < kPropertyColumnsOut.size(); ++k) {
        row.properties[k] =
            std::string(TrimBlanks(grid[static_cast<std::size_t>(kPropertyColumnsOut[k])]));
    }
    return row;
}

// Each header joins the trimmed grid header and its unit, as name (unit).
std::vector<std::string> PropertyHeaders(bool metric) {
    const auto units = PropertyGridUnits(metric);
    std::vector<std::string> headers;
    for (const int k : kPropertyColumnsOut) {
        const auto i = static_cast<std::size_t>(k);
        headers.push_back(std::string(TrimBlanks(PropertyGridHeader()[i])) + " (" +
                          std::string(TrimBlanks(units[i])) + ")");
    }
    return headers;
}

// Values are held metric; imperial output divides by the metric amount of one imperial unit,
// computed in long double and returned as double.
double InUnits(double metric, long double perImperial, bool metricUnits) {
    return metricUnits ? metric : static_cast<double>(metric / perImperial);
}

// Characters, not bytes: names and units are UTF-8.
std::size_t Width(std::string_view text) {
    // Bytes of the form 10xxxxxx continue a character and are not counted, so é, stored as C3 A9,
    // counts 1.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char ch) {
        return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    }));
}

// All cells are built first, because each column's width is the widest cell in it, header
// included. The text then gives the catalogue, the numbered cases with their loads in the chosen
// units, the band and the count; with no lines it stops there, without a header row.
std::string Table(const Document& doc, const Loaded& loaded, const std::vector<LoadCase>& cases,
                  const std::vector<EnvelopeLine>& lines) {
    std::vector<std::vector<std::string>> cells;
    std::vector<std::string> header = {"Combination", "Envelope", "Governing case"};
    // Case names are as long as their authors like; the columns are numbered and the names
    // listed above the table.
    for (std::size_t k = 0; k < cases.size(); ++k) {
        header.push_back("Case " + std::to_string(k + 1));
    }
    for (const std::string& h : PropertyHeaders(doc.MetricUnits)) {
        header.push_back(h);
    }
    cells.push_back(header);
    for (const EnvelopeLine& line : lines) {
        const Row row = RowOf(doc, line, cases);
        std::vector<std::string> r = {row.name, row.envelope, row.governing};
        r.insert(r.end(), row.cases.begin(), row.cases.end());
        r.insert(r.end(), row.properties.begin(), row.properties.end());
        cells.push_back(std::move(r));
    }
    std::vector<std::size_t> widths(header.size(), 0);
    for (const auto& r : cells) {
        for (std::size_t k = 0; k < r.size(); ++k) {
            widths[k] = std::max(widths[k], Width(r[k]));
        }
    }
    std::string out = "Catalogue: " + loaded.identity.fileName + " (" +
                      std::to_string(doc.combinations.CombinationCount) + " combinations)\n";
    const bool metric = doc.MetricUnits;
    out += "Load cases: " + std::to_string(cases.size()) + "\n";
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const DesignLoads& l = cases[k].loads;
        out += "  Case " + std::to_string(k + 1) + ": " + cases[k].name + " (M = " +
               FormatGeneral(InUnits(l.DesignMoment, kMomentPerImperial, metric), kPoint) +
               (metric ? " kNm/m" : " kips*ft/ft") +
               ", N = " + FormatGeneral(InUnits(l.DesignLoad, kLoadPerImperial, metric), kPoint) +
               (metric ? " kN/m" : " kips/ft") + ", f = " +
               FormatGeneral(InUnits(l.DesignDeflection, kDeflectionPerImperial, metric), kPoint) +
               (metric ? " cm" : " in") + ")\n";
    }
    out += doc.designMode == DesignMode::Sfmin
               ? "Envelope within " + FormatFixed(doc.design.SfMinRequired, 2, kPoint) +
                     " =< Sfmin =< " + FormatFixed(doc.design.SfMaxRequired, 2, kPoint) + ": "
               : "Every combination the filters leave: ";
    out += std::to_string(lines.size()) + " combination" + (lines.size() == 1 ? "" : "s") + "\n";
    if (lines.empty()) {
        return out;
    }
    out += "\n";
    for (std::size_t r = 0; r < cells.size(); ++r) {
        std::string text;
        for (std::size_t k = 0; k < cells[r].size(); ++k) {
            const std::string& cell = cells[r][k];
            // widths[k] is the largest Width in column k, so the padding is never negative.
            const std::string pad(widths[k] - Width(cell), ' ');
            // Names left, numbers right.
            const bool left = k == 0 || k == 2;
            // Columns are separated by two spaces, with none before the first.
            text += (k == 0 ? "" : "  ") + (left ? cell + pad : pad + cell);
        }
        while (!text.empty() && text.back() == ' ') {
            text.pop_back();
        }
        out += text + "\n";
        if (r == 0) {
            // A rule of dashes under the header row matches each column's width and the two-space
            // gaps.
            std::string rule;
            for (std::size_t k = 0; k < widths.size(); ++k) {
                rule += (k == 0 ? "" : "  ") + std::string(widths[k], '-');
            }
            out += rule + "\n";
        }
    }
    return out;
}

// RFC 4180: a field with a separator, a quote or a line break is quoted, quotes doubled.
std::string CsvField(std::string_view text) {
    // A field holding a comma, quote, CR or LF is quoted with inner quotes doubled, so say "x"
    // becomes "say ""x"""; a semicolon is not a separator here and stays bare.
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (const char ch : text) {
        quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    }
    return quoted + "\"";
}

std::string CsvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        line += (k == 0 ? "" : ",") + CsvField(fields[k]);
    }
    // Every line, the last included, ends in CR LF.
    return line + "\r\n";
}

// Unlike Table, the case columns are headed Sfmin plus the case's name, and no summary lines come
// before the header.
std::string Csv(const Document& doc, const std::vector<LoadCase>& cases,
                const std::vector<EnvelopeLine>& lines) {
    std::vector<std::string> header = {"Combination", "Envelope", "Governing case"};
    for (const LoadCase& lc : cases) {
        header.push_back("Sfmin " + lc.name);
    }
    for (const std::string& h : PropertyHeaders(doc.MetricUnits)) {
        header.push_back(h);
    }
    std::string out = CsvLine(header);
    for (const EnvelopeLine& line : lines) {
        const Row row = RowOf(doc, line, cases);
        std::vector<std::string> fields = {row.name, row.envelope, row.governing};
        fields.insert(fields.end(), row.cases.begin(), row.cases.end());
        fields.insert(fields.end(), row.properties.begin(), row.properties.end());
        out += CsvLine(fields);
    }
    return out;
}

// A factor as a number, null where the design page shows "N/A".
nlohmann::ordered_json FactorValue(long double factor, const std::string& shown) {
    // Compares with the label the design page would show, so a factor shown as N/A becomes null
    // however it is stored.
    if (shown == kNotAvailable) {
        return nullptr;
    }
    return static_cast<double>(factor);
}

// The head is built with ordered_json so its keys keep their order and combinations is its last
// key; each combination is then dumped on its own and appended as text.
std::string Json(const Document& doc, const Loaded& loaded, const std::vector<LoadCase>& cases,
                 const std::vector<EnvelopeLine>& lines) {
    using Json = nlohmann::ordered_json;
    const bool metric = doc.MetricUnits;
    Json out;
    out["catalogue"] = {{"file", loaded.identity.fileName},
                        {"combinations", loaded.identity.combinations},
                        {"sha256", loaded.identity.sha256}};
    out["units"] = metric ? "metric" : "imperial";
    Json caseList = Json::array();
    for (const LoadCase& lc : cases) {
        caseList.push_back(
            {{"name", lc.name},
             {"M", InUnits(lc.loads.DesignMoment, kMomentPerImperial, metric)},
             {"N", InUnits(lc.loads.DesignLoad, kLoadPerImperial, metric)},
             {"f", InUnits(lc.loads.DesignDeflection, kDeflectionPerImperial, metric)}});
    }
    out["cases"] = std::move(caseList);
    out["combinations"] = Json::array();
    std::string text = out.dump(2);
    if (lines.empty()) {
        return text + "\n";
    }
    // The list is written one combination at a time, indented as the whole would be: a
    // thousand cases over a large catalogue would otherwise hold several copies of the
    // output as JSON nodes.
    constexpr std::string_view kEmptyListEnd = "[]\n}";
    // Dumped with indent 2, the head ends with the empty array, a newline and the closing brace;
    // removing those four characters leaves the combinations key and its colon, which the opening
    // bracket then continues.
    text.resize(text.size() - kEmptyListEnd.size());
    text += "[\n";
    bool first = true;
    const auto& P = doc.combinations.CombProps;
    for (const EnvelopeLine& line : lines) {
        const auto c = static_cast<std::size_t>(line.combination);
        const std::vector<SafetyFactors> factors = CaseFactors(doc, line.combination, cases);
        Json each = Json::array();
        for (std::size_t k = 0; k < factors.size(); ++k) {
            const FactorLabelTexts t = FactorLabels(factors[k], kPoint);
            each.push_back({{"name", cases[k].name},
                            {"qv", FactorValue(factors[k].SfQV, t.QV)},
                            {"wtyp", FactorValue(factors[k].SfWTYP, t.WTYP)},
                            {"jx", FactorValue(factors[k].SfJX, t.JX)},
                            {"min", FactorValue(factors[k].SfMinResult, t.Min)}});
        }
        // A combination index beyond a property column's length reads as 0.0.
        const auto at = [&](CombProp::Column p) { return c < P[p].size() ? P[p][c] : 0.0; };
        Json entry;
        entry["name"] = Cp1252ToUtf8(TrimBlanks(doc.combinations.CombinationNames[c].view()));
        entry["envelope"] =
            factors.empty()
                ? Json(nullptr)
                : FactorValue(line.envelope, FactorLabels(factors[line.governing], kPoint).Min);
        entry["governing_case"] = cases.empty() ? Json(nullptr) : Json(cases[line.governing].name);
        entry["cases"] = std::move(each);
        entry["wel_qv"] = InUnits(at(CombProp::WelQV), kModulusPerImperial, metric);
        entry["wel_wtyp"] = InUnits(at(CombProp::WelWTYP), kModulusPerImperial, metric);
        entry["ix"] = InUnits(at(CombProp::Ix), kInertiaPerImperial, metric);
        entry["ax"] = InUnits(at(CombProp::Ax), kAreaPerImperial, metric);
        entry["width"] = InUnits(at(CombProp::WidthNom), kMetresPerFoot, metric);
        entry["mass_100"] = InUnits(at(CombProp::Mass100), kMassPerImperial, metric);
        // Entries sit at depth 2, so each line of an entry's own dump gets four more spaces, and
        // every entry after the first is preceded by a comma and a newline; the final text closes
        // the array and the object.
        text += first ? "    " : ",\n    ";
        first = false;
        for (const char ch : entry.dump(2)) {
            text += ch;
            if (ch == '\n') {
                text += "    ";
            }
        }
    }
    return text + "\n  ]\n}\n";
}

// Arguments, catalogue, configuration, search and formatting run in that order; the output exists
// only once all have succeeded, and --output is written through WriteFileReplacing, so a failed
// run leaves an existing output file as it was.
int Run(const std::vector<std::string>& args) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << kUsage;
        // --help alone prints the usage and exits 0, or 1 if standard output cannot be written.
        return std::cout ? kExitOk : kExitBadInput;
    }
    if (args.empty()) {
        return UsageError("no arguments given");
    }
    auto parsed = ParseOptions(args);
    if (const int* status = std::get_if<int>(&parsed)) {
        return *status;
    }
    const Options& o = std::get<Options>(parsed);
    std::optional<Loaded> loaded = LoadCatalogue(*o.catalogue);
    if (!loaded) {
        return kExitBadInput;
    }
    std::vector<LoadCase> cases;
    if (const auto status = Configure(o, *loaded, cases)) {
        return *status;
    }
    const Document& doc = loaded->doc;
    // Every format writes the lines in the order SearchLoadCases returns them.
    const std::vector<EnvelopeLine> lines = SearchLoadCases(doc, cases);

    const std::string out = o.format == Format::Csv    ? Csv(doc, cases, lines)
                            : o.format == Format::Json ? Json(doc, *loaded, cases, lines)
                                                       : Table(doc, *loaded, cases, lines);
    if (o.output) {
        if (const auto reason = tools::WriteFileReplacing(*o.output, out)) {
            return BadInput(*o.output + ": " + *reason);
        }
        return kExitOk;
    }
    // The flush makes a write failure visible now, so an output cut short does not exit 0.
    std::cout << out << std::flush;
    if (!std::cout) {
        return BadInput("cannot write to standard output");
    }
    return kExitOk;
}

} // namespace

// argv[0], the program name, is dropped.
int main(int argc, char** argv) { return Run(std::vector<std::string>(argv + 1, argv + argc)); }
