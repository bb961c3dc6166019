// Feeds arbitrary bytes to the design file reader. A file it takes must survive being saved
// again unchanged: written, it reads back equal, and writing that gives the same text. The
// names of what it took are then looked up in a document without a catalogue.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Require.h"
#include "document/DesignFile.h"
#include "document/Document.h"

using namespace qvjx;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const DesignFileRead read = ReadDesignFile(bytes);
    // Either a design or a reason, never both, never neither.
    Require(read.file.has_value() == read.reason.empty());
    if (!read.file) {
        return 0;
    }
    const DesignFile& file = *read.file;
    const std::string text = WriteDesignFile(file);
    const DesignFileRead again = ReadDesignFile(text);
    Require(again.file.has_value());
    Require(*again.file == file);
    Require(WriteDesignFile(*again.file) == text);
    Require(DesignDifferences(file, *again.file).empty());

    // Over an empty catalogue nothing is found but "ALL"; every other name gets its line.
    static const Document empty;
    const ResolvedNames names = ResolveNames(file, empty);
    Require(names.sheetPiles.size() == 1);
    Require(!names.gradeQV && !names.gradeWTYP && !names.gradeJX && !names.selectedRow);
    Require(names.refused.size() <= 7 + file.sheetPiles.size());
    return 0;
}
