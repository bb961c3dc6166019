#pragma once

// Catalogue strings, text reports and exports are single-byte Windows-1252 text; everything
// inside the program is UTF-8.

#include <string>
#include <string_view>

namespace qvjx {

// The code page's substitute for characters it cannot represent.
inline constexpr char kCp1252Substitute = '?';

// Every byte maps to one code point; the five bytes the code page leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value, as the platform does.
std::string Cp1252ToUtf8(std::string_view bytes);

// Characters the code page lacks, and malformed UTF-8 sequences, become the substitute.
std::string Utf8ToCp1252(std::string_view utf8);

// True when every character of the UTF-8 text has a Windows-1252 byte.
bool IsCp1252Representable(std::string_view utf8);

} // namespace qvjx
