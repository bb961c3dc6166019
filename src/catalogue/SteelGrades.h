#pragma once

// Steel grade list texts and the rules tied to them.

#include <string>
#include <string_view>

#include "text/NumberFormat.h"

namespace qvjx {

// Grade name (Windows-1252 bytes), four blanks (together cut to 15 characters), then the
// yield in the shortest general format. Returns Windows-1252 bytes.
std::string GradeItemText(std::string_view gradeName, double yield, NumberFormat fmt);

// An item is an A 690 item when its text starts with exactly "A 690".
bool IsA690Item(std::string_view itemText);

// King-pile yields from this value on raise the high-strength warning.
inline constexpr double kHighStrengthFy = 430.0;
inline constexpr char kHighStrengthHint[] =
    "Some QVN are not available with fy >= 430MPa. Please contact us. ";
inline constexpr char kHighStrengthStatus[] =
    " Check 'Hint' of QVN steel grades for important information ";

} // namespace qvjx
