/*
 * Builds the texts shown for the selected combination: a header row, a unit row and a value row of
 * eight columns, the column hints, the group caption, the solution code and the system width.
 * Values come from CombinationTables::CombProps at the combination's index; metric values are
 * printed as stored, imperial ones are divided by a factor from UnitFactors and given one more
 * decimal. The value row falls back to dashes in every column when there is no combination or a
 * column is too short to hold its index. Unit strings are written in Windows-1252 and converted to
 * UTF-8 only after padding.
 */
#include "design/PropertyGrid.h"

#include <cstddef>
#include <utility>

#include "text/Cp1252.h"
#include "units/UnitFactors.h"

namespace qvjx {

namespace {

// Combinations without a shortened sheet pile have no 60% and 80% masses.
constexpr double kNoPartialMass = 0.01;

// The solution codes, in the order they are looked for.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kSolutionCodes = {{
    {"-12", "12"},
    {"-14", "14"},
    {"-24", "24"},
    {"-26", "26"},
    {"-C1", "C1"},
    {"-C23", "C23"},
}};
// Names shorter than this are searched whole, since substr stops at the end of the text.
constexpr std::size_t kSolutionSearchWidth = 30;

// Units are Windows-1252 text (³ and ² are single bytes there), so the width counts
// characters, not UTF-8 bytes.
std::string Unit(std::string_view cp1252) { return Cp1252ToUtf8(FormatString("%10s", cp1252)); }

// The directive is used as the format, so "%10s" gives "--" right-aligned in ten characters.
std::string Dash(std::string_view directive) { return FormatString(directive, "--"); }

// A property in metric, or converted and shown with one more decimal in imperial.
std::string Property(double value, bool metric, const char* metricDirective,
                     const char* imperialDirective, long double perImperial, NumberFormat fmt) {
    return metric ? FormatFloat(metricDirective, value, fmt)
                  : FormatFloat(imperialDirective, value / perImperial, fmt);
}

} // namespace

std::array<std::string, kPropertyColumns> PropertyGridHeader() {
    return {
        FormatString("%8s", "Wel(QVN)"), FormatString("%8s", "Wel(YPWT)"),
        FormatString("%10s", "Ix sys"),  FormatString("%10s", "Ax sys"),
        FormatString("%10s", "Width b"), FormatString("%10s", "g 60%"),
        FormatString("%10s", "g 80%"),   FormatString("%10s", "g 100%"),
    };
}

std::array<std::string, kPropertyColumns> PropertyGridUnits(bool metric) {
    if (metric) {
        return {Unit("cm\xB3/m"), Unit("cm\xB3/m"), Unit("cm4/m"),    Unit("cm\xB2/m"),
                Unit("m"),        Unit("kg/m\xB2"), Unit("kg/m\xB2"), Unit("kg/m\xB2")};
    }
    return {Unit("in\xB3/ft"), Unit("in\xB3/ft"), Unit("in4/ft"),    Unit("in\xB2/ft"),
            Unit("ft"),        Unit("lb/ft\xB2"), Unit("lb/ft\xB2"), Unit("lb/ft\xB2")};
}

std::array<std::string, kPropertyColumns> PropertyGridValues(const CombinationTables& tables,
                                                             std::int32_t c, bool metric,
                                                             NumberFormat fmt) {
    if (c < 0) {
        return PropertyGridEmptyValues();
    }
    const auto i = static_cast<std::size_t>(c);
    // Every column read below is checked first; one column shorter than the index empties the
    // whole row instead of indexing past its end.
    for (const CombProp::Column p :
         {CombProp::Ix, CombProp::WelQV, CombProp::WelWTYP, CombProp::Ax, CombProp::Mass60,
          CombProp::Mass80, CombProp::Mass100, CombProp::WidthNom}) {
        if (i >= tables.CombProps[p].size()) {
            return PropertyGridEmptyValues();
        }
    }
    const auto& P = tables.CombProps;
    // The entries follow the header's order (WelQV, WelWTYP, Ix, Ax, width, masses); Ix alone uses
    // a width of 9.
    std::array<std::string, kPropertyColumns> row = {
        Property(P[CombProp::WelQV][i], metric, "%10.0f", "%10.1f", kModulusPerImperial, fmt),
        Property(P[CombProp::WelWTYP][i], metric, "%10.0f", "%10.1f", kModulusPerImperial, fmt),
        Property(P[CombProp::Ix][i], metric, "%9.0f", "%9.1f", kInertiaPerImperial, fmt),
        Property(P[CombProp::Ax][i], metric, "%10.1f", "%10.2f", kAreaPerImperial, fmt),
        Property(P[CombProp::WidthNom][i], metric, "%10.2f", "%10.2f", kMetresPerFoot, fmt),
        Property(P[CombProp::Mass60][i], metric, "%10.1f", "%10.2f", kMassPerImperial, fmt),
        Property(P[CombProp::Mass80][i], metric, "%10.1f", "%10.2f", kMassPerImperial, fmt),
        Property(P[CombProp::Mass100][i], metric, "%10.1f", "%10.2f", kMassPerImperial, fmt),
    };
    // A 60% mass at or below 0.01 marks a combination without a shortened sheet pile: columns 5
    // and 6 become dashes, while the 100% mass stays.
    if (P[CombProp::Mass60][i] <= kNoPartialMass) {
        row[5] = Dash("%10s");
        row[6] = Dash("%10s");
    }
    return row;
}

std::array<std::string, kPropertyColumns> PropertyGridEmptyValues() {
    std::array<std::string, kPropertyColumns> row;
    row.fill(Dash("%10s"));
    // Column 2 is Ix, printed nine wide in PropertyGridValues, so its dashes use the same width.
    row[2] = Dash("%9s");
    return row;
}

std::string PropertyGridHint(int column) {
    static constexpr std::array<const char*, kPropertyColumns> kColumnHints = {
        "Equivalent section modulus refering to the QVN flange",
        "Equivalent section modulus refering to the YP/WT connectors",
        "Moment of inertia of the QVN/JX system",
        "Section area of the QVN/JX system (only QVN)",
        "System width",
        "Weight of combination with len(JX) = 0.6*len(QVN)",
        "Weight of combination with len(JX) = 0.8*len(QVN)",
        "Weight of combination with len(JX) = 1.0*len(QVN)",
    };
    std::string hint = "Properties of the selected QVN/JX combination | ";
    // A negative column or one at or beyond kPropertyColumns leaves only the prefix.
    if (column >= 0 && column < kPropertyColumns) {
        hint += kColumnHints[static_cast<std::size_t>(column)];
    }
    return hint;
}

std::string SystemPropertiesCaption(std::string_view name) {
    std::string caption = " System Properties: ";
    if (!name.empty()) {
        caption += name;
        caption += "  ";
    }
    return caption;
}

std::string SolutionCode(std::string_view combinationName) {
    const std::string_view searched = combinationName.substr(0, kSolutionSearchWidth);
    // The first marker in table order wins, not the first one in the name: a name holding both
    // "-24" and "-12" gives "12".
    for (const auto& [marker, code] : kSolutionCodes) {
        if (searched.find(marker) != std::string_view::npos) {
            return std::string(code);
        }
    }
    return {};
}

std::string SystemWidthText(double widthNom, bool metric, NumberFormat fmt) {
    // Three decimals in metric here, unlike the two of the width column in the grid.
    return Property(widthNom, metric, "%10.3f", "%10.2f", kMetresPerFoot, fmt);
}

std::string ListIndexHint(int index) {
    // std::to_string prints a negative index, such as -1, with its minus sign.
    return " Index of selected item: " + std::to_string(index) + " ";
}

} // namespace qvjx
