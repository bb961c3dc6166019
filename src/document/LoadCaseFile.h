#pragma once

// The load cases of a file: CSV with the header "name,M,N,f" (fields separated by "," or ";",
// "." or "," as the decimal separator, the same throughout the file, names quoted as in RFC
// 4180 when they need it) or JSON, [{"name": ..., "M": ..., "N": ..., "f": ...}]. Values are
// in the unit system given (kNm/m, kN/m, cm or kips*ft/ft, kips/ft, in) and held to the
// limits of the design page's boxes; the cases come out metric. The file is untrusted: a
// fault is refused with its line and field, never guessed around.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/LoadCases.h"
#include "units/UnitLimits.h"

namespace qvjx {

// Far more stages than any wall has; far fewer than would make the output unreadable.
inline constexpr std::size_t kMaxLoadCaseFileBytes = 16u * 1024u * 1024u;
inline constexpr int kMaxLoadCaseFileDepth = 64;

struct LoadCaseFileError {
    std::size_t line = 0; // 1-based; 0 for the file as a whole
    std::string field;    // "name", "M", "N", "f" or empty
    std::string reason;

    // "FILE:LINE: field \"M\": reason", the parts that are set.
    std::string Describe(std::string_view fileName) const;
};

struct LoadCaseFileRead {
    std::vector<LoadCase> cases;
    std::optional<LoadCaseFileError> error;
};

// JSON when the first character after blanks is "[" or "{", CSV otherwise.
LoadCaseFileRead ReadLoadCaseFile(std::string_view bytes, bool metric);
LoadCaseFileRead ReadLoadCaseCsv(std::string_view bytes, bool metric);
LoadCaseFileRead ReadLoadCaseJson(std::string_view bytes, bool metric);

// One value of a case given in the units shown, checked against its box's limit: the metric
// value, or why it is refused.
struct LoadValueRead {
    double metric = 0;
    std::string error; // empty when accepted
};
LoadValueRead ReadLoadValue(Quantity q, double typed, bool metric);

} // namespace qvjx
