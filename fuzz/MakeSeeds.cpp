// Writes a seed corpus for each fuzz target with our own writers:
//   make_fuzz_seeds <out> [<sketch folder> [<demo catalogue>]]
// gives <out>/catalogue, <out>/settings, <out>/design and <out>/emf. The sketch folder holds the
// demo sketches the build writes; they are copied, not made here.

#include "TestCatalogues.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/CombinationTables.h"
#include "document/DesignFile.h"
#include "document/Document.h"
#include "text/Sha256.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using qvjx::testing::CatalogueShape;

namespace {

// Binary mode writes the bytes exactly as the writers produced them, with no newline translation,
// and replaces any file of the same name.
void Write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// This overload is binary too, so the CR LF pairs and the byte-order mark in the settings seeds
// reach the file unchanged.
void Write(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Writes one .daa file per catalogue shape using WriteCatalogue on MakeCatalogue, plus one
// truncated copy. create_directories accepts a folder that already exists, so the tool can be
// rerun over the same output.
void CatalogueSeeds(const fs::path& dir) {
    fs::create_directories(dir);
    // Every shape changes only the counts it sets, and each field left unset keeps the default
    // from CatalogueShape{}.
    CatalogueShape oneGroup;
    oneGroup.groupSectionCounts = {1};
    oneGroup.groupFormCounts = {1};
    oneGroup.jxCount = 1;
    oneGroup.formCount = 2;
    oneGroup.jxFormCount = 1;

    // This shape is a copy of oneGroup that differs only in formCount and jxFormCount, which are 1
    // and 0 instead of 2 and 1.
    CatalogueShape onlyStandAlone = oneGroup;
    onlyStandAlone.jxFormCount = 0;
    onlyStandAlone.formCount = 1;

    CatalogueShape spareSystems;
    spareSystems.extraSystems = 3;

    CatalogueShape manyGroups;
    // groupSectionCounts and groupFormCounts have one entry per group, so both lists have the same
    // length (five here).
    manyGroups.groupSectionCounts = {3, 1, 4, 1, 5};
    manyGroups.groupFormCounts = {2, 7, 1, 8, 2};
    manyGroups.jxCount = 9;
    manyGroups.formCount = 10;
    manyGroups.jxFormCount = 8;

    // Each name becomes the file stem, so "one-group" is written as one-group.daa.
    const std::vector<std::pair<const char*, CatalogueShape>> shapes = {
        {"default", CatalogueShape{}},        {"one-group", oneGroup},
        {"stand-alone-only", onlyStandAlone}, {"spare-systems", spareSystems},
        {"many-groups", manyGroups},
    };
    for (const auto& [name, shape] : shapes) {
        Write(dir / (std::string(name) + ".daa"),
              qvjx::WriteCatalogue(qvjx::testing::MakeCatalogue(shape)));
    }
    // A file one byte short of the default one, so the refusal paths are seeded too.
    auto cut = qvjx::WriteCatalogue(qvjx::testing::MakeCatalogue());
    // pop_back requires the written default catalogue to hold at least one byte.
    cut.pop_back();
    Write(dir / "cut-short.daa", cut);
}

// Each text is written verbatim as <name>.ini. Between them they cover lower-case and upper-case
// section names, CR LF line ends, quoted comma decimals, sections the program does not know, a
// repeated key, an unclosed section header, signed numbers, a missing final newline, a byte-order
// mark, a quoted folder with spaces, and an empty file.
void SettingsSeeds(const fs::path& dir) {
    fs::create_directories(dir);
    const std::vector<std::pair<const char*, std::string>> texts = {
        {"valid", "[Units]\nMetric=1\n[SFMinReq]\nSFMinRequired=1.50\n[SFMaxReq]\n"
                  "SFMaxRequired=10.00\n[QVN Catalogue]\nEnabled=1\n"},
        {"comma-crlf", "[units]\r\nmetric = 0\r\n\r\n[SFMINREQ]\r\nSFMinRequired=\"2,25\"\r\n"
                       "[SFMaxReq]\r\nSFMaxRequired='2,48'\r\n[QVN Catalogue]\r\nEnabled=0\r\n"},
        {"foreign", "; kept as it is\n[Window]\nLeft=12\nTop=-4\n[SFMinReq]\nSFMinRequired=1.5\n"
                    "SFMinRequired=9\n[SFMaxReq]\nSFMaxRequired=1.65\n[Units\nnot a key\n"},
        {"bad-band", "[SFMinReq]\nSFMinRequired=3.00\n[SFMaxReq]\nSFMaxRequired=3.29\n"
                     "[Units]\nMetric=+7\n[QVN Catalogue]\nEnabled=-0"},
        {"bom-folder", "\xEF\xBB\xBF[Units]\nMetric=0\n[SFMinReq]\nSFMinRequired=1.07\n"
                       "[SFMaxReq]\nSFMaxRequired=1.177\n[Reports]\nFolder=\" /r \"\n"},
        {"empty", ""},
    };
    for (const auto& [name, text] : texts) {
        Write(dir / (std::string(name) + ".ini"), text);
    }
}

// Fills a Document through the same calls the window uses, then writes it and several hand-made
// DesignFile values as .qvjx seeds.
void DesignSeeds(const fs::path& dir) {
    fs::create_directories(dir);
    using qvjx::DesignFile;
    using qvjx::TypedNumber;

    // A document on the test catalogue with a choice in every list, as the window saves it.
    qvjx::Document doc;
    // The combination tables are built from the catalogue just assigned, so the catalogue must be
    // set first.
    doc.catalogue = qvjx::testing::MakeCatalogue();
    doc.combinations = qvjx::BuildCombinationTables(doc.catalogue);
    doc.MetricUnits = true;
    doc.filters.sheetPiles = {false, true, false, true};
    qvjx::ResetGrades(doc, qvjx::NumberFormat{'.'});
    doc.design.loads = {300, 100, 2};
    // These texts match the numbers set beside them (300, 100, 2, 1.20, 3.00), as in a window
    // where the values were typed.
    doc.texts = {"300", "100", "2", "1.20", "3.00"};
    doc.design.SfMinRequired = 1.2L;
    doc.design.SfMaxRequired = 3.0L;
    qvjx::SearchCombinations(doc);
    doc.selected = 1;
    doc.grades.QV = 1;
    doc.filters.kingPile = 1;
    doc.filters.sortOrder = 5;
    doc.elementLengths = {12.5, 10, 8, 9};
    doc.lengthFields.texts = {"12.50", "10.00", "8.00", "9.00"};
    doc.wall.mode = qvjx::WallMode::NumberOfSystems;
    doc.wall.systemsText = "15";
    doc.wall.NbOfSystems = 15;
    // The identity holds the SHA-256 hex of the exact bytes WriteCatalogue produces, after they
    // are copied into a std::string, together with the combination count of the same catalogue.
    const std::vector<std::uint8_t> catalogueBytes = qvjx::WriteCatalogue(doc.catalogue);
    const qvjx::CatalogueIdentity identity{
        "QVN JX Data.daa", doc.combinations.CombinationCount,
        qvjx::Sha256Hex(std::string(catalogueBytes.begin(), catalogueBytes.end()))};
    const DesignFile chosen = qvjx::DesignFileOf(doc, identity);

    // Imperial, the other modes, texts that need escapes, nothing selected.
    DesignFile other;
    other.metric = false;
    other.designMode = qvjx::DesignMode::Sfmin;
    other.catalogueMode = qvjx::CatalogueMode::BuiltUp;
    other.builtUpChoices = {"QVN 1", "12", "C1", "JX 12"};
    other.moment = {"1\u00e9\"\t", -0.0};
    other.sfmin = {"1,07", 1.07};
    other.gradeQV = "S 390 \xC3\x84";
    other.sheetPiles.clear();
    other.lengths[0] = TypedNumber{"324.80", 98.9987152};
    other.wallLength = {"1e3", 1e300};
    other.systems = {"-1", -2147483647 - 1};

    // Copies the chosen file, then adds a 40-entry sheet-pile list and a 200-character selected
    // name made of '[' only.
    DesignFile many = chosen;
    many.sheetPiles.assign(40, "JX 12");
    many.selectedCombination = std::string(200, '[');

    // chosenText is kept because the two refusal seeds below are derived from it.
    const std::string chosenText = qvjx::WriteDesignFile(chosen);
    // "\"version\": 1" is 12 characters long, so replace swaps exactly that key for the version 2
    // text. The written text must contain the key, or find returns npos and replace throws. The
    // cut-short seed keeps the first half, for example 501 of 1003 bytes.
    const std::vector<std::pair<const char*, std::string>> texts = {
        {"chosen", chosenText},
        {"default", qvjx::WriteDesignFile(DesignFile{})},
        {"other", qvjx::WriteDesignFile(other)},
        {"many", qvjx::WriteDesignFile(many)},
        // The refusal paths: a newer version, a file cut short.
        {"version-2",
         std::string(chosenText).replace(chosenText.find("\"version\": 1"), 12, "\"version\": 2")},
        {"cut-short", chosenText.substr(0, chosenText.size() / 2)},
    };
    for (const auto& [name, text] : texts) {
        Write(dir / (std::string(name) + ".qvjx"), text);
    }
}

// The extension must include its dot, as in ".emf". The error_code form of directory_iterator does
// not throw when the folder is missing; it leaves ec set and the loop runs zero times.
void CopySeeds(const fs::path& from, const fs::path& dir, const std::string& extension) {
    fs::create_directories(dir);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(from, ec)) {
        if (entry.path().extension() == extension) {
            fs::copy_file(entry.path(), dir / entry.path().filename(),
                          fs::copy_options::overwrite_existing);
        }
    }
}

} // namespace

// Exit code 2 means wrong usage. The emf folder is created even without a sketch folder, so that
// target's corpus folder always exists.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds <out> [<sketch folder> [<demo catalogue>]]\n");
        return 2;
    }
    const fs::path out = argv[1];
    CatalogueSeeds(out / "catalogue");
    SettingsSeeds(out / "settings");
    DesignSeeds(out / "design");
    fs::create_directories(out / "emf");
    if (argc > 2) {
        CopySeeds(argv[2], out / "emf", ".emf");
    }
    // The demo catalogue is copied only when the path exists, and it overwrites any demo.daa from
    // an earlier run.
    if (argc > 3 && fs::exists(argv[3])) {
        fs::copy_file(argv[3], out / "catalogue" / "demo.daa",
                      fs::copy_options::overwrite_existing);
    }
    return 0;
}
