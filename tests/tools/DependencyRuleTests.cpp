// The core folders of src/ depend downwards only, and none of them touches Qt: a reader knows
// from the folder alone what a file may use, and the core stays testable without a display.
// The table below is the rule; every source file of the core folders is checked against it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Layer {
    const char* folder;
    std::vector<std::string> mayInclude; // besides itself
};

// From the bottom up: a row may name only folders of the rows above it, so no include can
// point back up and no cycle can form. The window layer, app/, may include every folder and
// Qt; it has no row.
const std::vector<Layer> kLayers = {
    {"text", {}},
    {"product", {}}, // the name and version header that CMake writes from Product.h.in
    {"emf", {"text"}},
    {"units", {"text"}},
    {"catalogue", {"text", "units"}},
    {"design", {"text", "units", "catalogue"}},
    {"settings", {"text", "units", "catalogue", "design"}},
    {"materials", {"text", "units", "catalogue", "design"}},
    {"builtup", {"text", "units", "catalogue", "design"}},
    {"reports", {"text", "product", "units", "catalogue", "design", "materials", "builtup"}},
    {"document",
     {"text", "product", "units", "catalogue", "design", "materials", "builtup", "reports",
      "settings"}},
};
constexpr char kWindowFolder[] = "app";

void PrintTo(const Layer& layer, std::ostream* os) { *os << layer.folder; }

const Layer* FindLayer(const std::string& folder) {
    const auto it = std::find_if(kLayers.begin(), kLayers.end(),
                                 [&](const Layer& l) { return folder == l.folder; });
    return it == kLayers.end() ? nullptr : &*it;
}

struct Include {
    int line;
    std::string target; // as written, without the quotes or brackets
    bool quoted;
};

std::vector<Include> Includes(std::istream& in) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> found;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::smatch m;
        if (std::regex_search(text, m, kInclude)) {
            found.push_back({line, m[2].str(), m[1].str() == "\""});
        }
    }
    return found;
}

// Why a file of `layer` in `directory` may not have this include, or nullopt.
std::optional<std::string> Refusal(const Layer& layer, const Include& include,
                                   const fs::path& directory) {
    // Qt's headers: <QString>, <QtCore/QString>, <qtconcurrentrun.h>.
    static const std::regex kQt(R"(^(Q[A-Za-z]*|qt[a-z]*)([/.].*)?$)");
    if (std::regex_match(include.target, kQt)) {
        return "Qt belongs to app/ only";
    }
    const auto slash = include.target.find('/');
    if (slash == std::string::npos) {
        // Ours name their folder; a bare name may only be a file beside the includer.
        if (include.quoted && !fs::exists(directory / include.target)) {
            return "a header of ours is included with its folder";
        }
        return std::nullopt;
    }
    const std::string folder = include.target.substr(0, slash);
    const bool ours = include.quoted || folder == kWindowFolder || FindLayer(folder) != nullptr;
    if (!ours || folder == layer.folder ||
        std::count(layer.mayInclude.begin(), layer.mayInclude.end(), folder) != 0) {
        return std::nullopt;
    }
    return std::string(layer.folder) + "/ may not include " + folder + "/";
}

// Every refused include of one source text, as "<line>: #include <target>: <why>".
std::vector<std::string> Violations(const Layer& layer, std::istream& source,
                                    const fs::path& directory) {
    std::vector<std::string> violations;
    for (const Include& include : Includes(source)) {
        if (const auto why = Refusal(layer, include, directory)) {
            violations.push_back(std::to_string(include.line) + ": #include " + include.target +
                                 ": " + *why);
        }
    }
    return violations;
}

std::vector<std::string> ViolationsOf(const std::string& folder, const std::string& text) {
    std::istringstream in(text);
    return Violations(*FindLayer(folder), in, fs::path(QVJX_SOURCE_DIR) / folder);
}

bool IsSource(const fs::path& p) {
    const std::string name = p.filename().string();
    return name.ends_with(".h") || name.ends_with(".cpp") || name.ends_with(".h.in");
}

TEST(DependencyTableTest, RowsNameOnlyFoldersBelowThem) {
    for (auto row = kLayers.begin(); row != kLayers.end(); ++row) {
        for (const std::string& used : row->mayInclude) {
            const auto below = std::find_if(kLayers.begin(), row,
                                            [&](const Layer& l) { return used == l.folder; });
            EXPECT_NE(below, row) << row->folder << "/ may include " << used
                                  << "/, which is not a row above it";
        }
    }
}

// A new folder needs its row before anything may depend on it, and a row of a folder that is
// gone would hide a rename.
TEST(DependencyTableTest, EveryFolderOfSrcHasARow) {
    std::vector<std::string> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(QVJX_SOURCE_DIR)) {
        if (entry.is_directory() && entry.path().filename() != kWindowFolder) {
            folders.push_back(entry.path().filename().string());
            EXPECT_NE(FindLayer(folders.back()), nullptr)
                << "src/" << folders.back() << "/ has no row in the table";
        }
    }
    for (const Layer& layer : kLayers) {
        EXPECT_NE(std::count(folders.begin(), folders.end(), layer.folder), 0)
            << "the table has a row for src/" << layer.folder << "/, which does not exist";
    }
}

// The checker on small texts, so that a refusal the tree happens not to contain is still
// known to be caught.
TEST(DependencyCheckerTest, RefusesUpwardIncludesAndQt) {
    struct Case {
        const char* folder;
        const char* text;
        bool refused;
    };
    const Case cases[] = {
        // A unit rule that reached up into the design rules.
        {"units", "#include \"design/InputRules.h\"\n", true},
        {"units", "#include \"text/NumberFormat.h\"\n#include \"units/UnitLimits.h\"\n", false},
        {"design", "#include \"units/UnitLimits.h\"\n", false},
        {"design", "#include \"materials/ElementLengths.h\"\n", true},
        {"materials", "#include \"builtup/BuiltUp.h\"\n", true},
        {"reports", "#include \"app/Platform.h\"\n", true},
        {"emf", "#include \"catalogue/Catalogue.h\"\n", true},
        {"settings", "#include \"design/SfBand.h\"\n", false},
        // However it is written.
        {"units", "  #  include  \"design/SfBand.h\"\n", true},
        {"units", "#include <design/SfBand.h>\n", true},
        // Qt, in any of its forms.
        {"text", "#include <QString>\n", true},
        {"text", "#include <QtCore/QString>\n", true},
        {"text", "#include \"QList\"\n", true},
        {"text", "#include <qtconcurrentrun.h>\n", true},
        // The standard library and commented lines are no concern.
        {"text", "#include <queue>\n#include <string>\n", false},
        {"units", "// #include \"design/SfBand.h\"\n", false},
        // A bare name must be a file beside the includer.
        {"units", "#include \"UnitLimits.h\"\n", false},
        {"units", "#include \"InputRules.h\"\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + ": " + c.text);
        EXPECT_EQ(!ViolationsOf(c.folder, c.text).empty(), c.refused);
    }
    EXPECT_EQ(ViolationsOf("units", "#include <vector>\n#include \"design/SfBand.h\"\n"),
              std::vector<std::string>{"2: #include design/SfBand.h: units/ may not include "
                                       "design/"});
}

class FolderIncludesTest : public ::testing::TestWithParam<Layer> {};

TEST_P(FolderIncludesTest, OnlyWhatItsRowAllows) {
    const Layer& layer = GetParam();
    const fs::path root = fs::path(QVJX_SOURCE_DIR) / layer.folder;
    ASSERT_TRUE(fs::is_directory(root)) << root;
    int files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || !IsSource(entry.path())) {
            continue;
        }
        ++files;
        std::ifstream in(entry.path());
        ASSERT_TRUE(in) << entry.path();
        for (const std::string& v : Violations(layer, in, entry.path().parent_path())) {
            ADD_FAILURE() << fs::relative(entry.path(), QVJX_SOURCE_DIR).string() << ":" << v;
        }
    }
    EXPECT_GT(files, 0) << "src/" << layer.folder << "/ holds no source file";
}

INSTANTIATE_TEST_SUITE_P(CoreFolders, FolderIncludesTest, ::testing::ValuesIn(kLayers),
                         [](const auto& info) { return std::string(info.param.folder); });

} // namespace
