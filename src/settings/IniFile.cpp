/*
 * Holds an INI file as its raw lines and answers every read and write by scanning them again.
 * Classify sorts one line into section header, key or other. FindSection uses it to find the span
 * of the first section with the given name, and the read and write methods search that span. Parse
 * splits the text and records the first line break and any byte-order mark, so that Text can
 * rebuild the file with them.
 */
#include "settings/IniFile.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <system_error>

namespace qvjx {

namespace {

constexpr std::string_view kLineBreaks = "\r\n";
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Only spaces and tabs are removed, because Parse has already split off CR and LF.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Only ASCII letters fold: the bytes of the file have no known encoding.
char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return FoldCase(x) == FoldCase(y);
           });
}

enum class LineKind { Other, Section, Key };

struct Line {
    LineKind kind = LineKind::Other;
    std::string_view name;  // section or key name, trimmed
    std::string_view value; // key lines: the raw value, trimmed
};

// Every line is classified again on each look-up; a handful of look-ups per file keeps that
// linear in the file's size, and nothing has to be kept in step when lines are written.
Line Classify(std::string_view text) {
    // The line is trimmed first, so an indented ';' or '[' still counts.
    text = Trim(text);
    if (text.empty() || text.front() == ';') {
        return {};
    }
    if (text.front() == '[') {
        // Anything after the first ']' is ignored, so "[a] x" names section "a". A '[' without a
        // ']' makes the line Other.
        const auto close = text.find(']');
        if (close == std::string_view::npos) {
            return {};
        }
        return {LineKind::Section, Trim(text.substr(1, close - 1)), {}};
    }
    // The line is split at the first '=', so "a=b=c" gives key "a" and value "b=c".
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) {
        return {};
    }
    const auto key = Trim(text.substr(0, equals));
    if (key.empty()) {
        return {};
    }
    return {LineKind::Key, key, Trim(text.substr(equals + 1))};
}

// Both ends must hold the same quote character: "'x\"" stays as it is, and a lone quote is shorter
// than two and stays too.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == '"' || value.front() == '\'')) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// The lines of the first section with the given name: [header, end), end being the next
// section header (of whatever name) or the end of the file.
struct SectionLines {
    std::size_t header = 0;
    std::size_t end = 0;
};

// Any later header ends the section, even one with the same name. The keys of a repeated section
// are therefore never found.
std::optional<SectionLines> FindSection(const std::vector<std::string>& lines,
                                        std::string_view name) {
    std::size_t i = 0;
    while (i < lines.size()) {
        const Line line = Classify(lines[i]);
        if (line.kind == LineKind::Section && SameName(line.name, name)) {
            break;
        }
        ++i;
    }
    if (i == lines.size()) {
        return std::nullopt;
    }
    SectionLines section{i, i + 1};
    while (section.end < lines.size() && Classify(lines[section.end]).kind != LineKind::Section) {
        ++section.end;
    }
    return section;
}

} // namespace

IniFile IniFile::Parse(std::string_view text) {
    // A line cut at the limit becomes the last line, as it stands.
    text = text.substr(0, std::min(text.size(), kMaxIniBytes));
    IniFile file;
    if (text.starts_with(kUtf8ByteOrderMark)) {
        file.m_byteOrderMark = true;
        text.remove_prefix(kUtf8ByteOrderMark.size());
    }
    bool lineEndSeen = false;
    std::size_t start = 0;
    // A break at the very end adds no empty line. Text puts a break after every line, so a file
    // without a final break gains one.
    while (start < text.size()) {
        // CR, LF and CR LF each end a line. "\n\r" counts as two breaks with an empty line between
        // them.
        const auto lineBreak = text.find_first_of(kLineBreaks, start);
        if (lineBreak == std::string_view::npos) {
            file.m_lines.emplace_back(text.substr(start));
            break;
        }
        file.m_lines.emplace_back(text.substr(start, lineBreak - start));
        const bool crLf =
            text[lineBreak] == '\r' && lineBreak + 1 < text.size() && text[lineBreak + 1] == '\n';
        const std::size_t breakSize = crLf ? 2 : 1;
        // Only the first break is kept, so a file with mixed line ends is written back with one
        // kind.
        if (!lineEndSeen) {
            file.m_lineEnd = std::string(text.substr(lineBreak, breakSize));
            lineEndSeen = true;
        }
        start = lineBreak + breakSize;
    }
    return file;
}

std::optional<std::string> IniFile::ReadString(std::string_view section,
                                               std::string_view key) const {
    const auto found = FindSection(m_lines, section);
    if (!found) {
        return std::nullopt;
    }
    for (std::size_t i = found->header + 1; i < found->end; ++i) {
        const Line line = Classify(m_lines[i]);
        if (line.kind == LineKind::Key && SameName(line.name, key)) {
            return std::string(Unquote(line.value));
        }
    }
    return std::nullopt;
}

std::optional<long long> IniFile::ReadInteger(std::string_view section,
                                              std::string_view key) const {
    const auto value = ReadString(section, key);
    if (!value) {
        return std::nullopt;
    }
    // Blanks are trimmed again because the quotes come off after the first trim: "' 12 '" gives "
    // 12 ", which reads as 12.
    std::string_view text = Trim(*value);
    // One sign at most; from_chars takes a '-' but no '+'.
    const bool hasSign = !text.empty() && (text.front() == '+' || text.front() == '-');
    const std::string_view digits = hasSign ? text.substr(1) : text;
    // This rejects "", "+", "-", "+-1", "1.5" and "0x1" before from_chars ever runs.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit)) {
        return std::nullopt;
    }
    // Only '+' is stripped, since from_chars rejects it; a '-' stays for from_chars to read.
    if (text.front() == '+') {
        text = digits;
    }
    long long result = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, result);
    // A number that does not fit, such as "99999999999999999999", gives result_out_of_range and so
    // nullopt.
    if (ec != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return result;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    const auto value = ReadInteger(section, key);
    return value ? *value != 0 : fallback;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    // The value is cut at the first CR or LF, so "a\nb" is written as "a".
    value = value.substr(0, value.find_first_of(kLineBreaks));
    const auto found = FindSection(m_lines, section);
    if (!found) {
        // The new header goes straight after the last line, with no blank line in front of it.
        m_lines.push_back("[" + std::string(section) + "]");
        m_lines.push_back(std::string(key) + "=" + std::string(value));
        return;
    }
    // A section without keys gets the new key right under its header; otherwise it follows
    // the last key, ahead of any blank lines or comments that close the section.
    std::size_t insertAt = found->header + 1;
    for (std::size_t i = found->header + 1; i < found->end; ++i) {
        const Line line = Classify(m_lines[i]);
        if (line.kind != LineKind::Key) {
            continue;
        }
        if (SameName(line.name, key)) {
            // The line is rebuilt as name=value. Blanks around '=' and any quotes around the old
            // value are lost, and the value is not quoted. Blanks at the ends of the value are
            // therefore trimmed when it is read back.
            m_lines[i] = std::string(line.name) + "=" + std::string(value);
            return;
        }
        // With a header at 0, keys at 1 and 2 and a blank line at 3, the new key goes in at 3.
        insertAt = i + 1;
    }
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                   std::string(key) + "=" + std::string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

// The size is summed first so that one reserve covers the whole text.
std::string IniFile::Text() const {
    std::size_t size = 0;
    for (const auto& line : m_lines) {
        size += line.size() + m_lineEnd.size();
    }
    std::string text;
    text.reserve(size + kUtf8ByteOrderMark.size());
    if (m_byteOrderMark) {
        text = kUtf8ByteOrderMark;
    }
    for (const auto& line : m_lines) {
        text += line;
        text += m_lineEnd;
    }
    return text;
}

std::string SettingsFileName(std::string_view programPath) {
    const auto separator = programPath.find_last_of("/\\");
    const std::size_t nameStart = separator == std::string_view::npos ? 0 : separator + 1;
    const auto dot = programPath.rfind('.');
    // A leading dot names a hidden file; it does not start an extension.
    const bool hasExtension = dot != std::string_view::npos && dot > nameStart;
    std::string name(programPath.substr(0, hasExtension ? dot : programPath.size()));
    name += ".ini";
    return name;
}

} // namespace qvjx
