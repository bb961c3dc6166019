/*
 * Turns the bytes of a load-case file into metric load cases, or into one refusal that names a
 * line and a field. ReadLoadCaseFile looks at the first non-blank byte and hands the untouched
 * bytes to the CSV path or the JSON path. Both paths stop at the first fault and return it through
 * Refuse, so a result holds either cases or an error, never both. The CSV path reads records with
 * CsvReader, takes the separator from the first line and the decimal mark from the first value
 * that shows one. The JSON path runs ScanJsonLines over the raw bytes to learn element and key
 * lines, nesting depth and overflowing numbers, and then parses with nlohmann::json. Both paths
 * use NameFault, NameRegister and ReadLoadValue, so names and values obey the same rules in either
 * format.
 */
#include "document/LoadCaseFile.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "design/InputRules.h"
#include "text/NumberFormat.h"

namespace qvjx {

namespace {

// The order is both the CSV header order and an index map: kFields[q + 1] names kQuantities[q], so
// M is the moment, N the load and f the deflection.
constexpr std::array<const char*, 4> kFields = {"name", "M", "N", "f"};
constexpr std::array<Quantity, 3> kQuantities = {Quantity::Moment, Quantity::Load,
                                                 Quantity::Deflection};

LoadCaseFileRead Refuse(std::size_t line, std::string field, std::string reason) {
    LoadCaseFileRead read;
    read.error = LoadCaseFileError{line, std::move(field), std::move(reason)};
    return read;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Only spaces and tabs are stripped; CR and LF stay, which is why ReadLoadCaseFile skips those
// itself.
std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// Drops the bytes of kBom only when the text starts with them; on input shorter than kBom, substr
// yields the shorter prefix, which compares unequal.
std::string_view WithoutBom(std::string_view bytes) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    return bytes.substr(0, kBom.size()) == kBom ? bytes.substr(kBom.size()) : bytes;
}

// Why a case name cannot be used, or empty. The name is shown in tables and written into
// JSON, so it has to be one line of valid UTF-8.
std::string NameFault(std::string_view name) {
    if (name.empty()) {
        return "the name is empty";
    }
    // Any byte below 0x20, or 0x7F, is refused, which covers tab, CR and LF; bytes from 0x80 up
    // pass here and are left to the UTF-8 check.
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            return "the name holds a line break or another control character";
        }
    }
    // Serialising is the UTF-8 check: dump with its default error handler throws on an invalid
    // byte sequence, and its output is thrown away.
    try {
        (void)nlohmann::json(std::string(name)).dump();
    } catch (const nlohmann::json::exception&) {
        return "the name is not UTF-8 text";
    }
    return {};
}

// The names seen so far and where; a governing case has to be told apart from the others.
class NameRegister {
public:
    std::string Add(const std::string& name, std::size_t line) {
        const auto [at, added] = lines_.emplace(name, line);
        if (added) {
            return {};
        }
        return "the name " + Quoted(name) + " is already used on line " +
               std::to_string(at->second);
    }

private:
    std::map<std::string, std::size_t> lines_;
};

// A decimal number as a spreadsheet writes it: digits, at most one decimal separator, an
// optional exponent. The sign is read so that a negative value gets its own reason.
std::optional<double> ParseDecimal(std::string_view text, char decimal) {
    // from_chars takes neither a leading '+' nor any mark but '.', so the plus is dropped and the
    // file's decimal mark is rewritten: with ',' the text "2,5" becomes "2.5" and parses to 2.5.
    std::string copy(text);
    if (!copy.empty() && copy.front() == '+') {
        copy.erase(0, 1);
    }
    bool digit = false;
    for (char& c : copy) {
        if (c == decimal) {
            c = '.';
        } else if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c != '-' && c != 'e' && c != 'E' && c != '+') {
            return std::nullopt;
        }
    }
    // Text made only of signs or exponent letters, such as "-" or "e", holds no digit and is
    // refused before parsing.
    if (!digit) {
        return std::nullopt;
    }
    double value = 0;
    const char* end = copy.data() + copy.size();
    const auto [ptr, ec] = std::from_chars(copy.data(), end, value, std::chars_format::general);
    // An overflowing value makes from_chars report result_out_of_range. A negative value passes
    // here and gets its own reason in ReadLoadValue.
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// One record of a CSV file: its fields and the line it starts on.
struct CsvRecord {
    std::vector<std::string> fields;
    // quoted[k] tells whether fields[k] was written in quotes; it decides whether a name is
    // trimmed and whether a lone empty field counts as a blank line.
    std::vector<bool> quoted;
    // The line the record starts on; a quoted field spanning lines moves the following records
    // further down.
    std::size_t line = 0;
};

// Walks the bytes once with pos_ and counts every line feed in line_, those inside quoted fields
// too, so each record knows the line it began on.
class CsvReader {
public:
    CsvReader(std::string_view bytes, char separator) : bytes_(bytes), separator_(separator) {}

    // After the last line feed nothing is left, so no empty record follows the last line.
    bool AtEnd() const { return pos_ >= bytes_.size(); }
    std::size_t Line() const { return line_; }

    // The next record, or a fault at its line.
    std::optional<std::string> Next(CsvRecord& record) {
        record = {};
        // The line is taken before any byte is read, so a fault found in the middle of a record is
        // reported at the record's first line.
        record.line = line_;
        std::string field;
        bool quoted = false;
        while (true) {
            // A field is quoted only when its first byte is a quote; its content is taken
            // verbatim, with a doubled quote standing for one quote and line feeds kept.
            if (pos_ < bytes_.size() && bytes_[pos_] == '"' && field.empty() && !quoted) {
                quoted = true;
                ++pos_;
                while (true) {
                    if (pos_ >= bytes_.size()) {
                        return "a quoted name is not closed";
                    }
                    const char c = bytes_[pos_++];
                    if (c == '"') {
                        if (pos_ < bytes_.size() && bytes_[pos_] == '"') {
                            field += '"';
                            ++pos_;
                            continue;
                        }
                        break;
                    }
                    if (c == '\n') {
                        ++line_;
                    }
                    field += c;
                }
                // The CR of a CRLF line end may follow the quote; nothing else may.
                if (pos_ < bytes_.size() && bytes_[pos_] == '\r') {
                    ++pos_;
                }
                if (pos_ < bytes_.size() && bytes_[pos_] != separator_ && bytes_[pos_] != '\n') {
                    return "text after the closing quote of field " +
                           std::to_string(record.fields.size() + 1);
                }
            }
            // Skipped for a quoted field. Unquoted text runs to the separator or the line end;
            // each CR is dropped wherever it sits, and a quote is refused.
            while (!quoted && pos_ < bytes_.size() && bytes_[pos_] != separator_ &&
                   bytes_[pos_] != '\n') {
                if (bytes_[pos_] == '"') {
                    return "a quote inside a field that does not start with one";
                }
                if (bytes_[pos_] != '\r') {
                    field += bytes_[pos_];
                }
                ++pos_;
            }
            // An empty field is still pushed, so "a,,b" gives three fields, and a separator at the
            // very end of the input gives a last, empty field.
            record.fields.push_back(std::move(field));
            record.quoted.push_back(quoted);
            field.clear();
            quoted = false;
            if (pos_ >= bytes_.size()) {
                return std::nullopt;
            }
            // A separator moves on to the next field; a line feed closes the record and counts the
            // next line.
            const char end = bytes_[pos_++];
            if (end == '\n') {
                ++line_;
                return std::nullopt;
            }
        }
    }

private:
    std::string_view bytes_;
    char separator_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
};

bool IsBlankRecord(const CsvRecord& r) {
    // A blank line reads as one unquoted field of spaces or tabs; a line holding only "" is
    // quoted, so it is not blank and fails the field count instead.
    return r.fields.size() == 1 && !r.quoted[0] && TrimSpaces(r.fields[0]).empty();
}

// Reads M, N and f of one case into `lc`, or says which is wrong.
std::optional<LoadCaseFileError> ReadValues(const std::array<double, 3>& typed, bool metric,
                                            std::size_t line, LoadCase& lc) {
    // The quantities are converted in M, N, f order and the first refusal wins; lc is written only
    // after all three pass.
    std::array<double, 3> values{};
    for (std::size_t q = 0; q < kQuantities.size(); ++q) {
        const LoadValueRead read = ReadLoadValue(kQuantities[q], typed[q], metric);
        if (!read.error.empty()) {
            return LoadCaseFileError{line, kFields[q + 1], read.error};
        }
        values[q] = read.metric;
    }
    lc.loads = DesignLoads{values[0], values[1], values[2]};
    return std::nullopt;
}

// Where each element of the top-level list starts, and each key of an element object, so
// that a fault the JSON reader cannot place gets its line. Also refuses nesting deeper than
// the reader should go.
struct JsonLines {
    // element[k] is the line where the k-th list element starts and keys[k] maps that element's
    // keys to their lines; both follow source order and are matched to parsed elements by index.
    std::vector<std::size_t> element;
    std::vector<std::map<std::string, std::size_t>> keys;
    // Set at the first bracket past kMaxLoadCaseFileDepth; deepLine is that bracket's line.
    bool tooDeep = false;
    std::size_t deepLine = 0;
    // The first number beyond the range of a double, which the JSON reader refuses without
    // saying where, and the key it belongs to.
    std::size_t overflowLine = 0;
    std::string overflowKey;
};

bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// A light tokenizer: it keeps a stack of open brackets, steps over string contents and their
// escapes, and notes element starts at depth 1 and key strings at depth 2 without building any
// values.
JsonLines ScanJsonLines(std::string_view bytes) {
    JsonLines lines;
    std::vector<char> open;
    std::size_t line = 1;
    bool inString = false, escaped = false, capturing = false;
    bool expectElement = false, expectKey = false;
    std::string key;
    std::size_t keyLine = 0;
    std::string number, lastKey;
    for (const char c : bytes) {
        // A run of number characters ends at the first other byte. It is checked before the line
        // count moves, so a number that ends at a line break keeps its own line. strtod gives
        // infinity on overflow: 1e400 is flagged, 1e300 is not.
        if (!inString && !number.empty() && !IsNumberChar(c)) {
            if (lines.overflowLine == 0 && std::isinf(std::strtod(number.c_str(), nullptr))) {
                lines.overflowLine = line;
                lines.overflowKey = lastKey;
            }
            number.clear();
        }
        if (c == '\n') {
            ++line;
        }
        if (inString) {
            // An escaped character is kept as written, backslash included, in the captured key.
            if (escaped) {
                escaped = false;
                key += c;
            } else if (c == '\\') {
                escaped = true;
                key += c;
            } else if (c == '"') {
                inString = false;
                // emplace keeps the first line of a key written twice in one object.
                if (capturing && !lines.keys.empty()) {
                    lines.keys.back().emplace(key, keyLine);
                    lastKey = key;
                }
                capturing = false;
            } else if (capturing) {
                key += c;
            }
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            continue;
        }
        const std::size_t depth = open.size();
        // The first non-blank byte after '[' or a top-level ',' starts an element unless it closes
        // the list, so "[]" records no element.
        if (depth == 1 && open[0] == '[' && expectElement && c != ']') {
            lines.element.push_back(line);
            lines.keys.emplace_back();
            lastKey.clear();
            expectElement = false;
        }
        if (IsNumberChar(c)) {
            number += c;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            // Only a string in key position of an object directly inside the top-level list is
            // captured; a value string follows ':' after expectKey has turned false.
            if (depth == 2 && open[0] == '[' && open[1] == '{' && expectKey) {
                capturing = true;
                key.clear();
                keyLine = line;
                expectKey = false;
            }
            break;
        case '[':
        case '{':
            open.push_back(c);
            // The scan returns at once, so the parser never sees the file: with a limit of 64, the
            // 65th nested '[' or '{' sets tooDeep.
            if (static_cast<int>(open.size()) > kMaxLoadCaseFileDepth) {
                lines.tooDeep = true;
                lines.deepLine = line;
                return lines;
            }
            // Only the top-level '[' awaits an element, and only an object at depth 2 awaits a
            // key.
            expectElement = open.size() == 1 && c == '[';
            expectKey = open.size() == 2 && c == '{';
            break;
        case ']':
        case '}':
            // A closing bracket with nothing open is ignored so the stack never underflows; the
            // parse afterwards judges the file.
            if (!open.empty()) {
                open.pop_back();
            }
            break;
        case ',':
            expectElement = depth == 1;
            expectKey = depth == 2 && open[1] == '{';
            break;
        default:
            break;
        }
    }
    // A number that runs to the end of the input, as in a file holding only 1e999, gets the same
    // check; its key stays empty.
    if (lines.overflowLine == 0 && !number.empty() &&
        std::isinf(std::strtod(number.c_str(), nullptr))) {
        lines.overflowLine = line;
    }
    return lines;
}

std::size_t LineAt(std::string_view bytes, std::size_t offset) {
    offset = std::min(offset, bytes.size());
    std::size_t line = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        line += bytes[i] == '\n' ? 1 : 0;
    }
    return line;
}

} // namespace

std::string LoadCaseFileError::Describe(std::string_view fileName) const {
    std::string text(fileName);
    if (line > 0) {
        text += ":" + std::to_string(line);
    }
    text += ": ";
    if (!field.empty()) {
        text += "field " + Quoted(field) + ": ";
    }
    return text + reason;
}

// The checks run in a fixed order: non-finite input, then the sign, then the limit from
// ReadTypedQuantity, whose converted value is returned when it is not too large.
LoadValueRead ReadLoadValue(Quantity q, double typed, bool metric) {
    LoadValueRead read;
    if (!std::isfinite(typed)) {
        read.error = "not a number";
        return read;
    }
    // -0.0 is not below zero, so it passes.
    if (typed < 0) {
        read.error = "a load case cannot be negative";
        return read;
    }
    const QuantityReading reading = ReadTypedQuantity(q, typed, metric);
    if (reading.tooLarge) {
        read.error = "above the limit (" +
                     std::string(TrimSpaces(RangeText(q, metric, NumberFormat{'.'}))) + ")";
        return read;
    }
    read.metric = reading.value;
    return read;
}

LoadCaseFileRead ReadLoadCaseFile(std::string_view bytes, bool metric) {
    // Only the first meaningful byte is looked at, e.g. "\n  [" picks JSON; the untrimmed bytes
    // are passed on, so the chosen reader counts lines from the real start.
    const std::string_view text = TrimSpaces(WithoutBom(bytes));
    std::size_t i = 0;
    while (i < text.size() && (text[i] == '\n' || text[i] == '\r' || text[i] == ' ')) {
        ++i;
    }
    if (i < text.size() && (text[i] == '[' || text[i] == '{')) {
        return ReadLoadCaseJson(bytes, metric);
    }
    return ReadLoadCaseCsv(bytes, metric);
}

LoadCaseFileRead ReadLoadCaseCsv(std::string_view bytes, bool metric) {
    if (bytes.size() > kMaxLoadCaseFileBytes) {
        return Refuse(0, "", "the file is larger than 16 MB");
    }
    bytes = WithoutBom(bytes);
    // The header decides the separator: a file written with decimal commas separates by ";".
    const std::string_view headerLine = bytes.substr(0, bytes.find('\n'));
    const char separator = headerLine.find(';') != std::string_view::npos ? ';' : ',';
    CsvReader reader(bytes, separator);

    CsvRecord header;
    while (!reader.AtEnd()) {
        if (auto fault = reader.Next(header)) {
            return Refuse(header.line, "", *fault);
        }
        if (!IsBlankRecord(header)) {
            break;
        }
    }
    const std::string expected =
        std::string("name") + separator + "M" + separator + "N" + separator + "f";
    // The header must match in exact order and case after trimming; a quoted "name" counts the
    // same as an unquoted one.
    bool headerOk = header.fields.size() == kFields.size();
    for (std::size_t k = 0; headerOk && k < kFields.size(); ++k) {
        headerOk = TrimSpaces(header.fields[k]) == kFields[k];
    }
    if (!headerOk) {
        return Refuse(header.line == 0 ? 1 : header.line, "",
                      "the first line must be the header " + Quoted(expected));
    }

    LoadCaseFileRead read;
    NameRegister names;
    char decimal = 0; // not known until a value shows one
    std::size_t decimalLine = 0;
    CsvRecord record;
    while (!reader.AtEnd()) {
        if (auto fault = reader.Next(record)) {
            return Refuse(record.line, "", *fault);
        }
        if (IsBlankRecord(record)) {
            continue;
        }
        if (record.fields.size() != kFields.size()) {
            return Refuse(record.line, "",
                          std::to_string(record.fields.size()) + " fields where the header has " +
                              std::to_string(kFields.size()));
        }
        LoadCase lc;
        // A quoted name keeps its spaces as written; an unquoted one is trimmed.
        lc.name = record.quoted[0] ? record.fields[0] : std::string(TrimSpaces(record.fields[0]));
        if (std::string fault = NameFault(lc.name); !fault.empty()) {
            return Refuse(record.line, "name", fault);
        }
        std::array<double, 3> typed{};
        for (std::size_t q = 0; q < typed.size(); ++q) {
            const std::string_view field = TrimSpaces(record.fields[q + 1]);
            const std::string_view fieldName = kFields[q + 1];
            // The first '.' or ',' seen in any value fixes the mark for the whole file, and a
            // later field showing the other is refused. "1,000.5" shows both and is refused on its
            // own line at the ','.
            for (const char mark : {'.', ','}) {
                if (field.find(mark) == std::string_view::npos) {
                    continue;
                }
                if (decimal == 0) {
                    decimal = mark;
                    decimalLine = record.line;
                } else if (decimal != mark) {
                    return Refuse(record.line, std::string(fieldName),
                                  "the decimal separator is " + Quoted(std::string(1, mark)) +
                                      " but line " + std::to_string(decimalLine) + " used " +
                                      Quoted(std::string(1, decimal)));
                }
            }
            // Until some field shows a mark, values are whole numbers or exponents and parse with
            // '.'.
            const auto value = ParseDecimal(field, decimal == 0 ? '.' : decimal);
            if (field.empty() || !value) {
                return Refuse(record.line, std::string(fieldName),
                              "not a number: " + Quoted(field));
            }
            typed[q] = *value;
        }
        if (auto fault = ReadValues(typed, metric, record.line, lc)) {
            read.error = fault;
            read.cases.clear();
            return read;
        }
        // A name is registered only after its values pass, so a repeated name on a line with a bad
        // value reports the value.
        if (std::string fault = names.Add(lc.name, record.line); !fault.empty()) {
            return Refuse(record.line, "name", fault);
        }
        read.cases.push_back(std::move(lc));
    }
    if (read.cases.empty()) {
        // Reported at the reader's current line, the one after the last line feed read.
        return Refuse(reader.Line(), "", "the file holds no load case after its header");
    }
    return read;
}

LoadCaseFileRead ReadLoadCaseJson(std::string_view bytes, bool metric) {
    if (bytes.size() > kMaxLoadCaseFileBytes) {
        return Refuse(0, "", "the file is larger than 16 MB");
    }
    // The scan runs before parsing, so a file nested too deeply is refused without reaching the
    // parser, and faults found later can be placed by line.
    const JsonLines lines = ScanJsonLines(bytes);
    if (lines.tooDeep) {
        return Refuse(lines.deepLine, "", "the file is nested too deeply");
    }
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(bytes.begin(), bytes.end());
    } catch (const nlohmann::json::parse_error& e) {
        return Refuse(LineAt(bytes, e.byte == 0 ? 0 : e.byte - 1), "", "not valid JSON");
    } catch (const nlohmann::json::exception&) {
        // The one other refusal of the reader: a number no double holds.
        return Refuse(lines.overflowLine, lines.overflowKey, "the number is too large");
    }
    constexpr char kShape[] =
        "the file must hold a list of cases: [{\"name\": ..., \"M\": ..., \"N\": ..., \"f\": ...}]";
    if (!root.is_array()) {
        return Refuse(1, "", kShape);
    }
    LoadCaseFileRead read;
    NameRegister names;
    for (std::size_t k = 0; k < root.size(); ++k) {
        const nlohmann::json& item = root[k];
        const std::size_t line = k < lines.element.size() ? lines.element[k] : 0;
        // A key's own line when the scan captured it, otherwise the element's line.
        const auto lineOf = [&](const std::string& key) {
            if (k < lines.keys.size()) {
                if (const auto at = lines.keys[k].find(key); at != lines.keys[k].end()) {
                    return at->second;
                }
            }
            return line;
        };
        if (!item.is_object()) {
            return Refuse(
                line, "",
                "a case must be an object {\"name\": ..., \"M\": ..., \"N\": ..., \"f\": ...}");
        }
        // Unknown keys are refused before any field is read, so a case with "m" in place of "M" is
        // refused for "m" rather than for a missing "M".
        for (const auto& [key, value] : item.items()) {
            bool known = false;
            for (const char* f : kFields) {
                known = known || key == f;
            }
            if (!known) {
                return Refuse(lineOf(key), key, "not a field of a case (name, M, N, f)");
            }
        }
        LoadCase lc;
        // A missing key has no line of its own, so the element's line is reported.
        if (!item.contains("name")) {
            return Refuse(line, "name", "missing");
        }
        if (!item["name"].is_string()) {
            return Refuse(lineOf("name"), "name", "must be a text");
        }
        lc.name = item["name"].get<std::string>();
        if (std::string fault = NameFault(lc.name); !fault.empty()) {
            return Refuse(lineOf("name"), "name", fault);
        }
        std::array<double, 3> typed{}; // metric once read
        for (std::size_t q = 0; q < typed.size(); ++q) {
            const std::string field = kFields[q + 1];
            if (!item.contains(field)) {
                return Refuse(line, field, "missing");
            }
            // is_number accepts integers and floats alike and get<double> converts either; a
            // quoted "1.5" is a string and is refused.
            if (!item[field].is_number()) {
                return Refuse(lineOf(field), field, "must be a number");
            }
            const LoadValueRead value =
                ReadLoadValue(kQuantities[q], item[field].get<double>(), metric);
            if (!value.error.empty()) {
                return Refuse(lineOf(field), field, value.error);
            }
            typed[q] = value.metric;
        }
        lc.loads = DesignLoads{typed[0], typed[1], typed[2]};
        // As in the CSV path, duplicates are checked after the values, and the first occurrence is
        // named by its "name" key line.
        if (std::string fault = names.Add(lc.name, lineOf("name")); !fault.empty()) {
            return Refuse(lineOf("name"), "name", fault);
        }
        read.cases.push_back(std::move(lc));
    }
    if (read.cases.empty()) {
        return Refuse(1, "", "the file holds no load case");
    }
    return read;
}

} // namespace qvjx
