#pragma once

// A Windows-style INI file held as its lines, so that writing it back keeps everything we do
// not own: other sections and keys, their order, comments, blank lines and the line ends.
// Section and key names match without regard to ASCII letter case. The text is treated as
// single-byte text; nothing in it is trusted (any bytes, any length up to kMaxIniBytes).
// A UTF-8 byte-order mark in front of the first line, as some editors save one, is not part
// of that line: it is kept aside and written back in front of the text.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvjx {

// Larger files are not settings files of ours; the reader does not look past this size.
inline constexpr std::size_t kMaxIniBytes = 1 << 20;

class IniFile {
public:
    IniFile() = default;
    // Parses the text (at most kMaxIniBytes are looked at). Never fails: lines that are
    // neither a section header "[name]" nor "key=value" are kept as they are and ignored.
    static IniFile Parse(std::string_view text);

    // The value of a key: blanks around it removed, and one pair of matching quotes ("..." or
    // '...') around the whole value removed. The first matching section and, in it, the
    // first matching key count. nullopt when the section or the key is missing.
    std::optional<std::string> ReadString(std::string_view section, std::string_view key) const;
    // An integer value ("-12", "+3", "0"): nullopt for a missing key or a value that is not
    // an integer (blanks around it are allowed, nothing else).
    std::optional<long long> ReadInteger(std::string_view section, std::string_view key) const;
    // Any non-zero integer is true; a missing key or a non-integer value gives `fallback`.
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

    // Sets a key: an existing key's line is rewritten in place (its name keeps its spelling);
    // a new key goes after the last key line of the section; a new section is added at the
    // end of the file. Section and key names must not contain line breaks, '=' (keys) or
    // ']' (sections); values must not contain line breaks (they are cut at the first one).
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteBool(std::string_view section, std::string_view key, bool value); // "1" / "0"

    // The file's text: the byte-order mark if it had one, then the kept lines with the line
    // end the file used (its first line break; "\n" for a new file), ending with a line break.
    std::string Text() const;

private:
    std::vector<std::string> m_lines; // without their line ends
    std::string m_lineEnd = "\n";
    bool m_byteOrderMark = false;
};

// The program path with its extension replaced by ".ini": "C:/x/QVJX.exe" gives
// "C:/x/QVJX.ini", "/usr/bin/qvjx-stresses" (no extension) gives
// "/usr/bin/qvjx-stresses.ini". Only a dot in the last path element starts an extension.
std::string SettingsFileName(std::string_view programPath);

} // namespace qvjx
