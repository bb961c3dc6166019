/*
 * Strips bytes 0x00 to 0x20 from both ends, comparing them as unsigned so that bytes from 0x80 up
 * stay; the result points into the caller's text.
 */
#include "text/Trim.h"

namespace qvjx {

std::string_view TrimBlanks(std::string_view text) {
    auto blank = [](char ch) { return static_cast<unsigned char>(ch) <= 0x20; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace qvjx
