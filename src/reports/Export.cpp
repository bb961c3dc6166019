/*
 * Builds the export as text lines: two header lines naming the columns and their units, one empty
 * line, then one line per listed combination. Each value line is the catalogue name padded to 32
 * characters, followed by the QVN section modulus, the 100% mass and the inertia, each in a
 * 10-character field. Metric values are taken as stored; imperial ones are divided by the unit
 * factors. Indices that fall outside any of the four tables read are dropped without a
 * placeholder, so the result can hold fewer than listed.size() + 3 lines.
 */
#include "reports/Export.h"

#include <cstddef>

#include "units/UnitFactors.h"

namespace qvjx {

namespace {

// The three exported columns of CombProps.
constexpr CombProp::Column kWelColumn = CombProp::WelQV;
constexpr CombProp::Column kMassColumn = CombProp::Mass100;
constexpr CombProp::Column kInertiaColumn = CombProp::Ix;

// A negative index is rejected before the cast, where it would wrap to a huge size_t. The index
// must then fit the names and each of the three exported columns separately, since their lengths
// are not assumed equal.
bool InTables(const CombinationTables& tables, std::int32_t k) {
    if (k < 0) {
        return false;
    }
    const auto index = static_cast<std::size_t>(k);
    return index < tables.CombinationNames.size() && index < tables.CombProps[kWelColumn].size() &&
           index < tables.CombProps[kMassColumn].size() &&
           index < tables.CombProps[kInertiaColumn].size();
}

} // namespace

std::vector<std::string> ExportLines(const CombinationTables& tables,
                                     std::span<const std::int32_t> listed, bool metric,
                                     NumberFormat fmt) {
    std::vector<std::string> lines;
    // Three header lines plus at most one line per listed index.
    lines.reserve(listed.size() + 3);
    // Readers of this file rely on these exact columns, misalignment included.
    lines.push_back(FormatString("%-30s", "--- QVN / JX Combination ----") +
                    FormatString("%10s", "Wel(QVN)") + FormatString("%10s", "Weight"));
    if (metric) {
        lines.push_back(FormatString("%40s", "[cm3/m]") + FormatString("%15s", "[kg/m2]") +
                        FormatString("%10s", "[cm4/m]"));
    } else {
        lines.push_back(FormatString("%40s", "[in3/ft]") + FormatString("%15s", "[lb/ft2]") +
                        FormatString("%10s", "[in4/ft]"));
    }
    // The empty third line separates the headers from the values.
    lines.emplace_back();

    for (const std::int32_t k : listed) {
        if (!InTables(tables, k)) {
            continue;
        }
        const auto index = static_cast<std::size_t>(k);
        const long double wel = tables.CombProps[kWelColumn][index];
        const long double mass = tables.CombProps[kMassColumn][index];
        const long double inertia = tables.CombProps[kInertiaColumn][index];
        // Names are catalogue bytes already; a long name pushes the values right rather
        // than losing characters.
        std::string line = FormatString("%-32s", tables.CombinationNames[index].view());
        if (metric) {
            line += FormatFloat("%10.0f", wel, fmt);
            line += FormatFloat("%10.1f", mass, fmt);
            line += FormatFloat("%10.0f", inertia, fmt);
        } else {
            // Imperial conversion divides by the per-unit factor, giving in³/ft with one decimal,
            // lb/ft² with two and in⁴/ft with one.
            line += FormatFloat("%10.1f", wel / kModulusPerImperial, fmt);
            line += FormatFloat("%10.2f", mass / kMassPerImperial, fmt);
            line += FormatFloat("%10.1f", inertia / kInertiaPerImperial, fmt);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace qvjx
