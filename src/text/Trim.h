#pragma once

#include <string_view>

namespace qvjx {

// Removes leading and trailing blanks and control characters (every byte up to 0x20).
std::string_view TrimBlanks(std::string_view text);

} // namespace qvjx
