#pragma once

// The readable source of a catalogue: a JSON object holding every table of the file under
// its name in Catalogue.h. Counts are never written in the source; they follow from the
// lengths of the tables, so a source cannot disagree with itself about them.
//
// Names are UTF-8 in the source and Windows-1252 bytes in the catalogue. Every fault is
// reported with where it is, as `"SysWidth"[12]: expected a number`, so that a hand-edited
// source can be fixed without guessing; the caller puts the file name in front.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "catalogue/Catalogue.h"

namespace qvjx {

struct CatalogueSourceResult {
    std::optional<Catalogue> catalogue;
    std::string error; // set when catalogue is empty
    bool ok() const { return catalogue.has_value(); }
};

// Builds the catalogue from a parsed source. Checks the shape and the value ranges that the
// file fields can hold; whether the program can derive combinations from the result is left
// to ReadCatalogue, which is the one judge of that.
CatalogueSourceResult CatalogueFromSource(const nlohmann::json& source);

// Parses the source text first: a syntax error is reported with the byte position, and a
// table given twice is an error rather than the silent last-one-wins of JSON objects.
CatalogueSourceResult ParseCatalogueSource(std::string_view text);

} // namespace qvjx
