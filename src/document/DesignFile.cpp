/*
 * Converts a design, meaning the choices made in the window, to and from a JSON text, and matches
 * the names in a read file against the open catalogue. For writing, DesignFileOf takes a snapshot
 * of the Document into a DesignFile, ToJson lays it out as ordered JSON and WriteDesignFile dumps
 * it. For reading, ReadDesignFile first screens the raw bytes for size, emptiness and nesting,
 * then parses them without exceptions. FromJson then walks the object through Fields, and the
 * first bad field throws a Refusal that becomes the read's reason. After a file is applied,
 * ResolveNames turns grade, filter, sheet-pile and selection names into item indices and collects
 * a line for each name it cannot place, and DesignDifferences lists the typed texts that did not
 * survive.
 */
#include "document/DesignFile.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "text/Cp1252.h"
#include "text/Trim.h"

namespace qvjx {

namespace {

// Reading uses the sorted object: a hostile file with many keys costs a log per key, not a
// scan of all the keys before it. Writing keeps the order the fields are put in.
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// FromJson requires exactly this "format" value before it looks at any other field, so an
// unrelated JSON file gets the general "not a design file" message.
constexpr char kFormatName[] = "qvjx-design";

// In each word table the position of a word is the value it stands for: FromJson's Word returns
// that position and WordOf writes the word at it, so reordering a table changes what existing
// files mean.
constexpr std::array<const char*, 2> kUnitWords = {"metric", "imperial"};
constexpr std::array<const char*, 2> kDesignModeWords = {"combination", "sfmin"};
constexpr std::array<const char*, 2> kCatalogueModeWords = {"catalogue", "built-up"};
constexpr std::array<const char*, 2> kWallModeWords = {"wall-length", "number-of-systems"};
// The keys of builtUpChoices, in the order of that array's entries; reading and writing both walk
// them by position.
constexpr std::array<const char*, 4> kBuiltUpKeys = {"king-pile", "thickness", "solution",
                                                     "intermediary"};
// The keys of the four element lengths, in the same order as the metres array in DesignFileOf: QV,
// WT, YP, JX.
constexpr std::array<const char*, 4> kLengthKeys = {"QVN", "WT", "YP", "JX"};

// An index outside the table gives an empty word instead of reading past the end.
template <std::size_t N> const char* WordOf(const std::array<const char*, N>& words, int item) {
    return item >= 0 && static_cast<std::size_t>(item) < N ? words[static_cast<std::size_t>(item)]
                                                           : "";
}

// ---- Writing ----------------------------------------------------------------------------------

OrderedJson Typed(const TypedNumber& t) {
    // Keeps both the text as typed and its parsed value, so a reload can show the same text and
    // DesignDifferences can compare texts rather than numbers.
    OrderedJson j = OrderedJson::object();
    j["text"] = t.text;
    j["value"] = t.value;
    return j;
}

// ordered_json keeps the keys in the order they are set below, so every written file has the same
// layout.
OrderedJson ToJson(const DesignFile& f) {
    OrderedJson j = OrderedJson::object();
    j["format"] = kFormatName;
    j["version"] = kDesignFileVersion;

    OrderedJson catalogue = OrderedJson::object();
    catalogue["file"] = f.catalogue.fileName;
    catalogue["combinations"] = f.catalogue.combinations;
    catalogue["sha256"] = f.catalogue.sha256;
    j["catalogue"] = std::move(catalogue);

    // Metric is item 0 and imperial is item 1; FromJson reverses this with a test for 0.
    j["units"] = WordOf(kUnitWords, f.metric ? 0 : 1);
    // The enum is cast to its position in the table; with DesignMode as declared, Combination is 0
    // and is written "combination", Sfmin is 1 and is written "sfmin".
    j["design-mode"] = WordOf(kDesignModeWords, static_cast<int>(f.designMode));
    j["catalogue-mode"] = WordOf(kCatalogueModeWords, static_cast<int>(f.catalogueMode));
    OrderedJson builtUp = OrderedJson::object();
    for (std::size_t i = 0; i < kBuiltUpKeys.size(); ++i) {
        builtUp[kBuiltUpKeys[i]] = f.builtUpChoices[i];
    }
    j["built-up"] = std::move(builtUp);

    j["moment"] = Typed(f.moment);
    j["load"] = Typed(f.load);
    j["deflection"] = Typed(f.deflection);
    j["sfmin"] = Typed(f.sfmin);
    j["sfmax"] = Typed(f.sfmax);

    OrderedJson grades = OrderedJson::object();
    grades["king-piles"] = f.gradeQV;
    grades["connectors"] = f.gradeWTYP;
    grades["sheet-piles"] = f.gradeJX;
    j["grades"] = std::move(grades);

    OrderedJson filters = OrderedJson::object();
    filters["king-piles"] = f.kingPileFilter;
    filters["solution"] = f.solutionFilter;
    filters["sheet-piles"] = f.sheetPiles;
    j["filters"] = std::move(filters);
    j["sort"] = WordOf(kSortOrderWords, f.sortOrder);
    // The key is always written, as null when nothing is selected, because the reader's
    // OptionalText requires the key and only maps null to none.
    if (f.selectedCombination) {
        j["selected"] = *f.selectedCombination;
    } else {
        j["selected"] = nullptr;
    }

    OrderedJson lengths = OrderedJson::object();
    for (std::size_t i = 0; i < kLengthKeys.size(); ++i) {
        lengths[kLengthKeys[i]] = Typed(f.lengths[i]);
    }
    j["lengths"] = std::move(lengths);

    // The systems pair is built by hand rather than with Typed because its value is an integer,
    // which the reader checks with Integer and not Number.
    OrderedJson systems = OrderedJson::object();
    systems["text"] = f.systems.text;
    systems["value"] = f.systems.value;
    OrderedJson wall = OrderedJson::object();
    wall["mode"] = WordOf(kWallModeWords, static_cast<int>(f.wallMode));
    wall["length"] = Typed(f.wallLength);
    wall["systems"] = std::move(systems);
    j["wall"] = std::move(wall);
    return j;
}

// ---- Reading ----------------------------------------------------------------------------------

struct Refusal {
    std::string reason;
};

// The exception unwinds through FromJson and all of its Fields to the catch in ReadDesignFile, so
// the first bad field ends the whole read.
[[noreturn]] void Refuse(std::string reason) { throw Refusal{std::move(reason)}; }

// Much of what the JSON library does with a value (copying, comparing, writing it) recurses
// once per level of nesting, and so do the parsers of some of its versions: the nesting is
// measured on the bytes, before the library sees them. The count can only go wrong after a
// byte the parser rejects, and the parser stops there.
bool NestedTooDeeply(std::string_view bytes) {
    // A single pass that counts open brackets outside strings; brackets inside a string do not
    // count, so ["[[["] reaches a depth of one.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped byte, so the quote in \" does not end the string and the
                // brackets after it are not counted as structure.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The limit is checked only when a bracket opens: {"a":[1]} reaches a depth of 2 at
            // the "[".
            if (++depth > kMaxDesignFileDepth) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// An object of the file and where it sits, so that a refusal can name the field.
class Fields {
public:
    // The path is the dotted name of this object within the file, for example "wall.systems"; the
    // top level uses an empty path.
    Fields(const Json& object, std::string path) : object_(object), path_(std::move(path)) {}

    // A missing key is refused with its full path, for example "the field \"catalogue.sha256\" is
    // missing".
    const Json& At(const char* key) const {
        const auto it = object_.find(key);
        if (it == object_.end()) {
            Refuse("the field \"" + PathOf(key) + "\" is missing");
        }
        return *it;
    }

    [[noreturn]] void Invalid(const char* key) const {
        Refuse("the value of \"" + PathOf(key) + "\" is not valid");
    }

    // The child gets this object's path with the key appended, so wall.Object("systems") reports
    // its fields as "wall.systems.<key>".
    Fields Object(const char* key) const {
        const Json& j = At(key);
        if (!j.is_object()) {
            Invalid(key);
        }
        return {j, PathOf(key)};
    }

    std::string Text(const char* key) const { return TextOf(At(key), key); }

    // Null is the only value other than a string that is accepted; it stands for "none", and the
    // key itself must still be present.
    std::optional<std::string> OptionalText(const char* key) const {
        const Json& j = At(key);
        if (j.is_null()) {
            return std::nullopt;
        }
        return TextOf(j, key);
    }

    // An array longer than maxCount is refused before anything is copied; a bad item is reported
    // under the array's key, not under its index.
    std::vector<std::string> Texts(const char* key, std::size_t maxCount) const {
        const Json& j = At(key);
        if (!j.is_array() || j.size() > maxCount) {
            Invalid(key);
        }
        std::vector<std::string> texts;
        texts.reserve(j.size());
        for (const Json& item : j) {
            texts.push_back(TextOf(item, key));
        }
        return texts;
    }

    // Integers pass is_number too and are returned converted to double.
    double Number(const char* key) const {
        const Json& j = At(key);
        // Some versions of the JSON library read a number too large for a double as infinity.
        if (!j.is_number() || !std::isfinite(j.get<double>())) {
            Invalid(key);
        }
        return j.get<double>();
    }

    // The library keeps a non-negative parsed integer as unsigned, so two branches are needed. The
    // first takes unsigned values from min up to INT32_MAX, and the second takes signed ones. A
    // fraction such as 3.0 fails both. 4294967296 fails the first because it is above the limit,
    // and fails the second because it is unsigned, so it is refused.
    std::int32_t Integer(const char* key, std::int64_t min) const {
        const Json& j = At(key);
        constexpr std::int64_t max = std::numeric_limits<std::int32_t>::max();
        if (j.is_number_unsigned() && j.get<std::uint64_t>() <= static_cast<std::uint64_t>(max) &&
            static_cast<std::int64_t>(j.get<std::uint64_t>()) >= min) {
            return static_cast<std::int32_t>(j.get<std::uint64_t>());
        }
        if (j.is_number_integer() && !j.is_number_unsigned() && j.get<std::int64_t>() >= min &&
            j.get<std::int64_t>() <= max) {
            return static_cast<std::int32_t>(j.get<std::int64_t>());
        }
        Invalid(key);
    }

    // An exact, case-sensitive match: "Metric" is refused where the table holds "metric".
    template <std::size_t N>
    int Word(const char* key, const std::array<const char*, N>& words) const {
        const std::string text = Text(key);
        for (std::size_t i = 0; i < N; ++i) {
            if (text == words[i]) {
                return static_cast<int>(i);
            }
        }
        Invalid(key);
    }

    // Both "text" and "value" must be present in the nested object, and both are checked like any
    // other field.
    TypedNumber Typed(const char* key) const {
        const Fields o = Object(key);
        return {o.Text("text"), o.Number("value")};
    }

private:
    // At the top level the bare key is used, so messages read "moment" rather than ".moment".
    std::string PathOf(const char* key) const { return path_.empty() ? key : path_ + "." + key; }

    // get_ref checks the length without copying, so an oversized string is refused before it is
    // duplicated.
    std::string TextOf(const Json& j, const char* key) const {
        if (!j.is_string() || j.get_ref<const std::string&>().size() > kMaxDesignFileText) {
            Invalid(key);
        }
        return j.get<std::string>();
    }

    const Json& object_;
    std::string path_;
};

// Every field below is required, so a file missing any one of them is refused as a whole rather
// than partly applied.
DesignFile FromJson(const Json& j) {
    if (!j.is_object()) {
        Refuse("the file is not a design file");
    }
    const auto format = j.find("format");
    if (format == j.end() || !format->is_string() ||
        format->get_ref<const std::string&>() != kFormatName) {
        Refuse("the file is not a design file");
    }
    const Fields top(j, "");
    const Json& version = top.At("version");
    // Checked before the general test so that a newer file gets its own message naming its
    // version; any other value that is not exactly kDesignFileVersion is refused as invalid,
    // whether it is lower, negative, a fraction or a text.
    if (version.is_number_unsigned() && version.get<std::uint64_t>() > kDesignFileVersion) {
        Refuse("the file was written by a newer version of the program (format version " +
               std::to_string(version.get<std::uint64_t>()) + ")");
    }
    if (!version.is_number_integer() || version.get<std::int64_t>() != kDesignFileVersion) {
        top.Invalid("version");
    }

    DesignFile f;
    const Fields catalogue = top.Object("catalogue");
    f.catalogue.fileName = catalogue.Text("file");
    f.catalogue.combinations = catalogue.Integer("combinations", 0);
    f.catalogue.sha256 = catalogue.Text("sha256");
    // The digest may be empty; otherwise it must be exactly 64 lowercase hexadecimal digits, so an
    // uppercase digest is refused.
    const std::string& digest = f.catalogue.sha256;
    if (!digest.empty() && (digest.size() != 64 ||
                            digest.find_first_not_of("0123456789abcdef") != std::string::npos)) {
        catalogue.Invalid("sha256");
    }

    f.metric = top.Word("units", kUnitWords) == 0;
    f.designMode = static_cast<DesignMode>(top.Word("design-mode", kDesignModeWords));
    f.catalogueMode = static_cast<CatalogueMode>(top.Word("catalogue-mode", kCatalogueModeWords));
    const Fields builtUp = top.Object("built-up");
    for (std::size_t i = 0; i < kBuiltUpKeys.size(); ++i) {
        f.builtUpChoices[i] = builtUp.Text(kBuiltUpKeys[i]);
    }

    f.moment = top.Typed("moment");
    f.load = top.Typed("load");
    f.deflection = top.Typed("deflection");
    f.sfmin = top.Typed("sfmin");
    f.sfmax = top.Typed("sfmax");

    const Fields grades = top.Object("grades");
    f.gradeQV = grades.Text("king-piles");
    f.gradeWTYP = grades.Text("connectors");
    f.gradeJX = grades.Text("sheet-piles");

    const Fields filters = top.Object("filters");
    f.kingPileFilter = filters.Text("king-piles");
    f.solutionFilter = filters.Text("solution");
    // The number of names is capped at kMaxDesignFileSheetPiles, and any longer array is refused.
    f.sheetPiles = filters.Texts("sheet-piles", kMaxDesignFileSheetPiles);
    f.sortOrder = top.Word("sort", kSortOrderWords);
    f.selectedCombination = top.OptionalText("selected");

    const Fields lengths = top.Object("lengths");
    for (std::size_t i = 0; i < kLengthKeys.size(); ++i) {
        f.lengths[i] = lengths.Typed(kLengthKeys[i]);
    }
    const Fields wall = top.Object("wall");
    f.wallMode = static_cast<WallMode>(wall.Word("mode", kWallModeWords));
    f.wallLength = wall.Typed("length");
    const Fields systems = wall.Object("systems");
    f.systems.text = systems.Text("text");
    // Any 32-bit value, negative ones included, is accepted here, unlike the catalogue's
    // combination count, where min is 0.
    f.systems.value = systems.Integer("value", std::numeric_limits<std::int32_t>::min());
    return f;
}

} // namespace

// Indents with two spaces and keeps non-ASCII text as UTF-8; invalid UTF-8 in a text is written as
// replacement characters instead of throwing. A newline ends the file.
std::string WriteDesignFile(const DesignFile& file) {
    return ToJson(file).dump(2, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
}

// The cheapest checks come first, and the size check runs before anything touches the bytes. The
// function reports failure only through reason, and read.file is assigned only after FromJson has
// accepted everything.
DesignFileRead ReadDesignFile(std::string_view bytes) {
    DesignFileRead read;
    if (bytes.size() > kMaxDesignFileBytes) {
        read.reason = "the file is larger than 1 MiB";
        return read;
    }
    if (bytes.empty()) {
        read.reason = "the file is empty";
        return read;
    }
    // Runs before the parser, so a deeply nested file never reaches the library's recursion.
    if (NestedTooDeeply(bytes)) {
        read.reason = "the file is nested too deeply";
        return read;
    }
    try {
        // With exceptions switched off, a syntax error or a truncated file yields a discarded
        // value instead of throwing.
        const Json j = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
        if (j.is_discarded()) {
            read.reason = "the file is not JSON or is cut short";
            return read;
        }
        read.file = FromJson(j);
    } catch (const Refusal& r) {
        read.reason = r.reason;
    } catch (...) {
        // Out of memory, or a path through the library not foreseen: a refusal all the same.
        read.reason = "the file cannot be read";
    }
    return read;
}

} // namespace qvjx

namespace qvjx {

namespace {

std::string Trimmed(std::string_view text) { return std::string(TrimBlanks(text)); }

// Catalogue names are fixed-width Windows-1252 fields; trimming the padding and converting to
// UTF-8 makes them comparable with the texts of the file.
template <std::size_t N> std::string NameOf(const FixedString<N>& name) {
    return Cp1252ToUtf8(TrimBlanks(name.view()));
}

// An index outside the list, such as -1 for no choice, gives an empty name.
template <std::size_t N> std::string ItemName(const std::vector<FixedString<N>>& names, int item) {
    if (item < 0 || static_cast<std::size_t>(item) >= names.size()) {
        return {};
    }
    return NameOf(names[static_cast<std::size_t>(item)]);
}

// A linear search that returns the first match; the wanted name is trimmed too, so blanks around a
// name in the file do not matter.
template <std::size_t N>
std::optional<std::size_t> Find(const std::vector<FixedString<N>>& names, std::string_view name) {
    const std::string wanted = Trimmed(name);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (NameOf(names[i]) == wanted) {
            return i;
        }
    }
    return std::nullopt;
}

// combination must be a valid index into CombinationNames; no check is made here.
std::string CombinationName(const Document& doc, std::int32_t combination) {
    return NameOf(doc.combinations.CombinationNames[static_cast<std::size_t>(combination)]);
}

} // namespace

// Each box is stored as its text together with the value the document holds for it; the catalogue
// identity is taken from the caller.
DesignFile DesignFileOf(const Document& doc, const CatalogueIdentity& catalogue) {
    const Catalogue& c = doc.catalogue;
    DesignFile f;
    f.catalogue = catalogue;
    f.metric = doc.MetricUnits;
    f.designMode = doc.designMode;
    f.catalogueMode = doc.catalogueMode;
    f.builtUpChoices = doc.builtUpChoices;

    const DesignLoads& loads = doc.design.loads;
    f.moment = {doc.texts.moment, loads.DesignMoment};
    f.load = {doc.texts.load, loads.DesignLoad};
    f.deflection = {doc.texts.deflection, loads.DesignDeflection};
    // The extended-precision safety factors are narrowed to double for the file; the typed text
    // travels unchanged beside them.
    f.sfmin = {doc.texts.sfmin, static_cast<double>(doc.design.SfMinRequired)};
    f.sfmax = {doc.texts.sfmax, static_cast<double>(doc.design.SfMaxRequired)};

    f.gradeQV = ItemName(c.GradeNamesQV, doc.grades.QV);
    f.gradeWTYP = ItemName(c.GradeNamesWTYP, doc.grades.WTYP);
    f.gradeJX = ItemName(c.GradeNamesJX, doc.grades.JX);

    // The filter texts are Windows-1252 in the document and are converted to UTF-8 like the
    // catalogue names.
    f.kingPileFilter = Cp1252ToUtf8(KingPileFilterText(doc));
    f.solutionFilter = Cp1252ToUtf8(FormFilterText(doc));
    const std::vector<bool>& chosen = doc.filters.sheetPiles;
    f.sheetPiles.clear();
    // If "ALL" (entry 0) is selected, only "ALL" is written. Otherwise the selected sections are
    // written in list order: entries {false, true, false, true} write the names of JX sections 0
    // and 2. Entries past the end of JXNames are skipped, and a list with nothing selected is
    // written empty.
    if (!chosen.empty() && chosen[0]) {
        f.sheetPiles.push_back("ALL");
    } else {
        for (std::size_t e = 1; e < chosen.size() && e <= c.JXNames.size(); ++e) {
            if (chosen[e]) {
                f.sheetPiles.push_back(NameOf(c.JXNames[e - 1]));
            }
        }
    }
    f.sortOrder = doc.filters.sortOrder;
    // The selection is stored by name rather than index, so ResolveNames can find it again in
    // whatever list is shown.
    if (const auto combination = doc.SelectedIndex()) {
        f.selectedCombination = CombinationName(doc, *combination);
    }

    const ElementLengths& l = doc.elementLengths;
    const std::array<double, 4> metres = {l.LengthQV, l.LengthWT, l.LengthYP, l.LengthJX};
    for (std::size_t i = 0; i < f.lengths.size(); ++i) {
        f.lengths[i] = {doc.lengthFields.texts[i], metres[i]};
    }
    f.wallMode = doc.wall.mode;
    f.wallLength = {doc.wall.lengthText, doc.wall.LengthWall};
    f.systems = {doc.wall.systemsText, doc.wall.NbOfSystems};
    return f;
}

namespace {

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// How the document's current choice is named after "used".
std::string UsedText(const std::string& name, bool present) {
    return present ? Quote(name) + " used" : "none used";
}

// Returns the index of the file's grade in names. Otherwise it returns nullopt and adds a refused
// line that names the grade the document currently has.
std::optional<int> ResolveGrade(const char* label, const std::vector<String11>& names,
                                const std::string& wanted, int current,
                                std::vector<std::string>& refused) {
    // A current index outside the list is reported as "none used".
    const bool present = current >= 0 && static_cast<std::size_t>(current) < names.size();
    const std::string used = UsedText(ItemName(names, current), present);
    if (Trimmed(wanted).empty()) {
        // The file was made over a list without items: over one with items there is no name
        // to look for.
        if (!names.empty()) {
            refused.push_back(std::string(label) + ": none in the file, " + used);
        }
        return std::nullopt;
    }
    if (const auto i = Find(names, wanted)) {
        return static_cast<int>(*i);
    }
    refused.push_back(std::string(label) + " " + Quote(Trimmed(wanted)) +
                      ": not in the catalogue, " + used);
    return std::nullopt;
}

// `currentText` is the Windows-1252 text of the filter's current item.
template <std::size_t N>
std::optional<int> ResolveFilter(const char* label, const std::vector<FixedString<N>>& names,
                                 const std::string& wanted, const std::string& currentText,
                                 std::vector<std::string>& refused) {
    // Item 0 of a filter list is "ALL", so a catalogue name at position i is item i + 1, as in
    // SearchBlocks' form index. "ALL" is matched exactly and is case-sensitive.
    if (Trimmed(wanted) == "ALL") {
        return 0;
    }
    if (const auto i = Find(names, wanted)) {
        return static_cast<int>(*i) + 1;
    }
    // The current item is always named as used, since a filter always has an item shown.
    refused.push_back(std::string(label) + " " + Quote(Trimmed(wanted)) +
                      ": not in the catalogue, " + UsedText(Cp1252ToUtf8(currentText), true));
    return std::nullopt;
}

} // namespace

// Refused lines come in a fixed order: grades, then filters, then sheet piles, then the selection.
ResolvedNames ResolveNames(const DesignFile& file, const Document& doc) {
    const Catalogue& c = doc.catalogue;
    ResolvedNames r;
    r.gradeQV = ResolveGrade("Steel grade of the king piles", c.GradeNamesQV, file.gradeQV,
                             doc.grades.QV, r.refused);
    r.gradeWTYP = ResolveGrade("Steel grade of the connectors", c.GradeNamesWTYP, file.gradeWTYP,
                               doc.grades.WTYP, r.refused);
    r.gradeJX = ResolveGrade("Steel grade of the sheet piles", c.GradeNamesJX, file.gradeJX,
                             doc.grades.JX, r.refused);
    r.kingPileFilter = ResolveFilter("King-pile filter", c.KingPileFilterNames, file.kingPileFilter,
                                     KingPileFilterText(doc), r.refused);
    r.solutionFilter = ResolveFilter("Solution filter", c.FormNames, file.solutionFilter,
                                     FormFilterText(doc), r.refused);

    // One entry per JX section plus entry 0 for "ALL", the same layout as doc.filters.sheetPiles.
    r.sheetPiles.assign(c.JXNames.size() + 1, false);
    bool all = false;
    bool found = false;
    for (const std::string& name : file.sheetPiles) {
        if (Trimmed(name) == "ALL") {
            all = true;
        } else if (const auto j = Find(c.JXNames, name)) {
            r.sheetPiles[*j + 1] = true;
            found = true;
        } else {
            r.refused.push_back("Sheet pile " + Quote(Trimmed(name)) +
                                ": not in the catalogue, left out");
        }
    }
    // "ALL" stands alone; a list whose every name is missing would list nothing at all.
    if (all || (!found && !file.sheetPiles.empty())) {
        // Examples: ["ALL", "X"] with X unknown gives a line for X and then only "ALL" selected.
        // Two unknown names give two lines, this line, and "ALL". An empty list selects nothing
        // and adds no line.
        if (!all) {
            r.refused.push_back("Sheet piles: none of the file's in the catalogue, \"ALL\" used");
        }
        r.sheetPiles.assign(r.sheetPiles.size(), false);
        r.sheetPiles[0] = true;
    }

    // The row is looked for only among doc.ShownCombinations as they stand when this runs, and the
    // first row whose name matches wins.
    if (file.selectedCombination) {
        const std::string wanted = Trimmed(*file.selectedCombination);
        for (std::size_t row = 0; row < doc.ShownCombinations.size(); ++row) {
            if (CombinationName(doc, doc.ShownCombinations[row]) == wanted) {
                r.selectedRow = row;
                break;
            }
        }
        if (!r.selectedRow) {
            // Tells apart a combination the current filters leave out from a name the catalogue
            // does not have at all.
            const bool inCatalogue = Find(doc.combinations.CombinationNames, wanted).has_value();
            const auto current = doc.SelectedIndex();
            r.refused.push_back(
                "Selected combination " + Quote(wanted) +
                (inCatalogue ? ": not in the list, " : ": not in the catalogue, ") +
                UsedText(current ? CombinationName(doc, *current) : "", current.has_value()));
        }
    }
    return r;
}

namespace {

// Joins the names with ", ": {"A", "B"} gives "A, B".
std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

// Collects one line for each compared field whose wanted and applied texts differ; equal fields
// add nothing.
class Differences {
public:
    void Compare(const char* label, const std::string& wanted, const std::string& got) {
        if (wanted != got) {
            lines.push_back(std::string(label) + ": " + Quote(wanted) + " refused, " + Quote(got) +
                            " used");
        }
    }

    // Nothing is shown as none, not as an empty text.
    void CompareOptional(const char* label, const std::optional<std::string>& wanted,
                         const std::optional<std::string>& got) {
        if (wanted != got) {
            lines.push_back(std::string(label) + ": " + (wanted ? Quote(*wanted) : "none") +
                            " refused, " + (got ? Quote(*got) : "none") + " used");
        }
    }

    std::vector<std::string> lines;
};

// An empty list compares as none, so it reads "none" in a line rather than as an empty quoted
// text.
std::optional<std::string> SheetPilesText(const std::vector<std::string>& names) {
    if (names.empty()) {
        return std::nullopt;
    }
    return Joined(names);
}

} // namespace

// Compares the file as read with the file taken back from the document after applying it. Texts
// are compared rather than values, so "2.2" against "2.20" counts as a difference. The catalogue
// identity is not compared.
std::vector<std::string> DesignDifferences(const DesignFile& wanted, const DesignFile& got) {
    Differences d;
    d.Compare("Units", WordOf(kUnitWords, wanted.metric ? 0 : 1),
              WordOf(kUnitWords, got.metric ? 0 : 1));
    d.Compare("Design mode", WordOf(kDesignModeWords, static_cast<int>(wanted.designMode)),
              WordOf(kDesignModeWords, static_cast<int>(got.designMode)));
    d.Compare("System from", WordOf(kCatalogueModeWords, static_cast<int>(wanted.catalogueMode)),
              WordOf(kCatalogueModeWords, static_cast<int>(got.catalogueMode)));
    constexpr std::array<const char*, 4> kBuiltUpLabels = {
        "Built-up king pile", "Built-up thickness", "Built-up solution", "Built-up intermediary"};
    for (std::size_t i = 0; i < kBuiltUpLabels.size(); ++i) {
        d.Compare(kBuiltUpLabels[i], wanted.builtUpChoices[i], got.builtUpChoices[i]);
    }
    d.Compare("Bending moment", wanted.moment.text, got.moment.text);
    d.Compare("Compression load", wanted.load.text, got.load.text);
    d.Compare("Deflection", wanted.deflection.text, got.deflection.text);
    d.Compare("Sfmin", wanted.sfmin.text, got.sfmin.text);
    d.Compare("Sfmax", wanted.sfmax.text, got.sfmax.text);
    d.Compare("Steel grade of the king piles", wanted.gradeQV, got.gradeQV);
    d.Compare("Steel grade of the connectors", wanted.gradeWTYP, got.gradeWTYP);
    d.Compare("Steel grade of the sheet piles", wanted.gradeJX, got.gradeJX);
    d.Compare("King-pile filter", wanted.kingPileFilter, got.kingPileFilter);
    d.Compare("Solution filter", wanted.solutionFilter, got.solutionFilter);
    d.CompareOptional("Sheet piles", SheetPilesText(wanted.sheetPiles),
                      SheetPilesText(got.sheetPiles));
    d.Compare("Sort order", WordOf(kSortOrderWords, wanted.sortOrder),
              WordOf(kSortOrderWords, got.sortOrder));
    d.CompareOptional("Selected combination", wanted.selectedCombination, got.selectedCombination);
    constexpr std::array<const char*, 4> kLengthLabels = {"Length of QVN", "Length of WT",
                                                          "Length of YP", "Length of JX"};
    for (std::size_t i = 0; i < kLengthLabels.size(); ++i) {
        d.Compare(kLengthLabels[i], wanted.lengths[i].text, got.lengths[i].text);
    }
    d.Compare("Wall given by", WordOf(kWallModeWords, static_cast<int>(wanted.wallMode)),
              WordOf(kWallModeWords, static_cast<int>(got.wallMode)));
    // Only the box of the wall's mode is typed; the other one follows from it.
    if (wanted.wallMode == WallMode::WallLength) {
        // Only the typed box is compared; the other one is worked out from it and can differ
        // without anything being refused.
        d.Compare("Wall length", wanted.wallLength.text, got.wallLength.text);
    } else {
        d.Compare("Number of systems", wanted.systems.text, got.systems.text);
    }
    return d.lines;
}

} // namespace qvjx
