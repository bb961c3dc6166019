#pragma once

// The binary catalogue file: little-endian, a header of thirteen 16-bit words, then 48 blocks
// with no gaps. Names are scrambled per character with a running offset that restarts at a
// fixed value for each scrambled block, so a name cannot be read with a plain hex viewer.
//
// The file is untrusted input. The reader checks every count before it sizes a table and
// every read against the bytes that are left, so a damaged file is refused with the block and
// the reason, never read past its end, and never makes the reader allocate more than the
// largest valid layout needs.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"

namespace qvjx {

inline constexpr char kCatalogueFileName[] = "QVN JX Data.daa";

// What the user is told about a catalogue that cannot be had, by the window and by the
// command-line tools alike. The window asks the question after the first line.
inline constexpr char kCatalogueNotFoundText[] =
    "Unable to find the file \"QVN JX Data.daa\" or corrupted file.";
inline constexpr char kCatalogueBrowseQuestion[] =
    "Would you like to browse your computer for the file?\r\nClick \"No\" to exit application.";
inline constexpr char kCatalogueCorruptedText[] =
    "\"QVN JX Data.daa\" file seems to be corrupted. Reinstall original file.";

// The largest valid file layout is a little over 6 MB; bytes after the last block are never
// read, so no more than this is ever taken from a file.
inline constexpr std::size_t kMaxCatalogueBytes = 8u * 1024u * 1024u;

struct CatalogueError {
    static constexpr int kWholeFile = -1;
    int block = 0; // kWholeFile: the file as such; 0: the header; 1 .. 48: a block of the body
    std::string reason;

    // "cannot open the file", "header: ..." or "block 7 (GradeNamesQV): ...".
    std::string Describe() const;
};

struct CatalogueReadResult {
    std::optional<Catalogue> catalogue;
    CatalogueError error; // set when catalogue is empty
    bool ok() const { return catalogue.has_value(); }
};

// Name of body block 1 .. 48, "header" for 0.
const char* CatalogueBlockName(int block);

// Start value of the running offset of a scrambled block, or nullopt for a block that is not
// scrambled.
std::optional<int> ScrambleStart(int block);

// Restores one scrambled record in place: `chars` points at the `capacity` character bytes
// that follow the length byte. Advances `offset` first, so the first record already uses
// the advanced value.
void DescrambleName(std::uint8_t* chars, std::size_t capacity, int& offset);
// The inverse, used by the writer.
void ScrambleName(std::uint8_t* chars, std::size_t capacity, int& offset);

// Parses a whole file image. Refuses, with the first fault found in reading order: a short
// file, a header count outside -128..127, a count of zero or less for a block, a block size
// past 32 bits, a count past the 16-bit loop limits, KingPileCount above FilterSectionCount,
// and every inconsistency that would make the combination tables divide by zero or index
// past a table (see CheckDerivable).
CatalogueReadResult ReadCatalogue(std::span<const std::uint8_t> bytes);

// Reads at most kMaxCatalogueBytes of the file and parses them. A file that cannot be opened
// or read is reported as kWholeFile with the reason.
CatalogueReadResult ReadCatalogueFile(const std::filesystem::path& path);

// The exact inverse of ReadCatalogue for a catalogue it accepts. Counts come from the count
// fields and block contents from the tables as they are, so tests can write inconsistent
// files on purpose.
std::vector<std::uint8_t> WriteCatalogue(const Catalogue& catalogue);

} // namespace qvjx
