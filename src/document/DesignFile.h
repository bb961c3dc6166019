#pragma once

// A design saved to disk (a .qvjx file): UTF-8 JSON holding what the user chose and typed, by
// name rather than by list position, so that a file still opens over a catalogue whose lists
// are ordered differently or lack an item. Opening replays the file through the window's own
// rules; ResolveNames and DesignDifferences say what could not be had.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/Search.h"
#include "document/Document.h"

namespace qvjx {

// Which catalogue a design was made with; shown, never required to match.
struct CatalogueIdentity {
    std::string fileName; // UTF-8, without the folder
    std::int32_t combinations = 0;
    std::string sha256; // 64 lower-case hex digits of the file's bytes, or empty

    bool operator==(const CatalogueIdentity&) const = default;
};

// A box's text as the user typed it, and the value the program took from it.
struct TypedNumber {
    std::string text;
    double value = 0;

    bool operator==(const TypedNumber&) const = default;
};

struct TypedCount {
    std::string text;
    std::int32_t value = 0;

    bool operator==(const TypedCount&) const = default;
};

// The words the file spells the sort order with, by item of the sort list.
inline constexpr std::array<const char*, 7> kSortOrderWords = {
    "catalogue", "mass-asc", "mass-desc", "wel-asc", "wel-desc", "inertia-asc", "inertia-desc",
};

// Every text is UTF-8. Names are catalogue names with the blanks around them trimmed.
struct DesignFile {
    CatalogueIdentity catalogue;

    bool metric = true;
    DesignMode designMode = DesignMode::Combination;
    CatalogueMode catalogueMode = CatalogueMode::Catalogue;
    // The built-up page's choices: king pile, thickness, solution, intermediary.
    std::array<std::string, 4> builtUpChoices;

    // Values metric whatever the unit system; texts as typed.
    TypedNumber moment, load, deflection;
    TypedNumber sfmin, sfmax;

    // Empty for a list without items.
    std::string gradeQV, gradeWTYP, gradeJX;

    // "ALL" switches a filter off.
    std::string kingPileFilter = "ALL";
    std::string solutionFilter = "ALL";
    // ["ALL"] for every sheet pile, else the chosen ones in list order; empty for none.
    std::vector<std::string> sheetPiles = {"ALL"};
    int sortOrder = 0; // item of kSortOrderWords

    // The whole name of the selected line; none when the list had no selection.
    std::optional<std::string> selectedCombination;

    // QVN, WT, YP, JX: texts in the file's unit system, values in metres.
    std::array<TypedNumber, 4> lengths;

    WallMode wallMode = WallMode::WallLength;
    TypedNumber wallLength; // metres
    TypedCount systems;

    bool operator==(const DesignFile&) const = default;
};

inline constexpr std::size_t kMaxDesignFileBytes = 1 << 20;
// Far deeper than a design file ever is, far shallower than a stack can take.
inline constexpr int kMaxDesignFileDepth = 64;
inline constexpr std::size_t kMaxDesignFileText = 1000; // bytes of one text
inline constexpr std::size_t kMaxDesignFileSheetPiles = 1024;
inline constexpr int kDesignFileVersion = 1;

// The file's text: "format", "version", then every field in a fixed order, two spaces of
// indent, a newline at the end. Numbers read back to the same double. What the reader would
// refuse is written all the same, as the nearest the file can hold: a value that is not
// finite as null, a sort order outside kSortOrderWords as "", bytes that are not UTF-8 as
// U+FFFD.
std::string WriteDesignFile(const DesignFile& file);

// Either the design or why the file cannot be opened: a short phrase to show after the
// file's name ("the file is not a design file"). Fields the reader does not know are ignored.
struct DesignFileRead {
    std::optional<DesignFile> file;
    std::string reason; // empty when `file` is there
};
DesignFileRead ReadDesignFile(std::string_view bytes);

// The design file of what the document holds.
DesignFile DesignFileOf(const Document& doc, const CatalogueIdentity& catalogue);

// The file's names found in the document's catalogue. Each is nullopt when the catalogue
// lacks the name: the document's current choice then stays, and `refused` has a line saying
// what was missing and what is used instead.
struct ResolvedNames {
    std::optional<int> gradeQV, gradeWTYP, gradeJX;    // items of the grade lists
    std::optional<int> kingPileFilter, solutionFilter; // items of the filter lists, 0 = "ALL"
    // One entry per item of the sheet-pile list, "ALL" first. Names the catalogue lacks are
    // left out; when that leaves none of a list that named some, "ALL" is chosen.
    std::vector<bool> sheetPiles;
    // The line of doc.ShownCombinations with the selected name (found once the list is
    // filled from the file's filters).
    std::optional<std::size_t> selectedRow;
    std::vector<std::string> refused;
};
ResolvedNames ResolveNames(const DesignFile& file, const Document& doc);

// One line per choice or text the window ended up with that differs from what the file asked
// for ("Bending moment: \"99999\" refused, \"0\" used"), in the file's order. Values are not
// compared (they follow from the texts), nor is the catalogue identity.
std::vector<std::string> DesignDifferences(const DesignFile& wanted, const DesignFile& got);

} // namespace qvjx
