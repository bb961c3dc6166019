#include "catalogue/SteelGrades.h"

#include <algorithm>

namespace qvjx {

namespace {

// Grade names hold at most 11 characters; the cut keeps a longer text from pushing the
// yield out of the list's view.
constexpr std::size_t kYieldColumn = 15;
constexpr std::string_view kNameGap = "    ";
constexpr std::string_view kA690 = "A 690";

} // namespace

std::string GradeItemText(std::string_view gradeName, double yield, NumberFormat fmt) {
    std::string text(gradeName);
    text += kNameGap;
    text.resize(std::min(text.size(), kYieldColumn));
    text += FormatGeneral(yield, fmt);
    return text;
}

bool IsA690Item(std::string_view itemText) { return itemText.starts_with(kA690); }

} // namespace qvjx
