/*
 * Turns a combination name into a file name: reserved and control bytes become '-', blank runs
 * shrink to one blank, and blanks and dots are trimmed from both ends. ProposedReportName uses the
 * program name when nothing is left and appends the suffix for the report kind.
 */
#include "reports/ReportFileNames.h"

#include "product/Product.h"

namespace qvjx {

namespace {

constexpr std::string_view kProgramName = kProductName;
constexpr std::string_view kReservedCharacters = "\\/:*?\"<>|";

bool IsControl(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
}

bool IsBlank(char c) { return c == ' '; }

} // namespace

std::string FileSystemSafeName(std::string_view text) {
    std::string name;
    name.reserve(text.size());
    for (const char c : text) {
        const bool reserved = IsControl(c) || kReservedCharacters.find(c) != std::string_view::npos;
        const char kept = reserved ? '-' : c;
        // The test looks at the kept character, so a '-' that replaced a reserved character is
        // never skipped. A blank is dropped at the start or after another blank: "  a   b" becomes
        // "a b".
        if (IsBlank(kept) && (name.empty() || IsBlank(name.back()))) {
            continue;
        }
        name += kept;
    }
    const auto first = name.find_first_not_of(" .");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = name.find_last_not_of(" .");
    return name.substr(first, last - first + 1);
}

std::string ProposedReportName(std::string_view combinationName, ReportKind kind) {
    std::string name = FileSystemSafeName(combinationName);
    if (name.empty()) {
        name = kProgramName;
    }
    name += kind == ReportKind::Design ? " report" : " list";
    return name;
}

} // namespace qvjx
