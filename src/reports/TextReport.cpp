#include "reports/TextReport.h"

#include <cstddef>
#include <string_view>

#include "product/Product.h"
#include "text/Cp1252.h"
#include "units/UnitFactors.h"

namespace qvjx {

namespace {

// Widths count bytes of the written code page, so every text is converted before it is
// padded or cut.
std::string Cp(std::string_view utf8) { return Utf8ToCp1252(utf8); }

std::string Labelled(std::string_view label, std::string_view value) {
    return FormatString("%-30s", label) + std::string(value);
}

// A result caption or an input text, right-aligned as the screen's number column.
std::string Right8(std::string_view utf8) { return FormatString("%8s", Cp(utf8)); }

// Grade names can be longer than the column; only their first 11 characters are written.
std::string Grade(std::string_view utf8) {
    return FormatString("%8s", FormatString("%.11s", Cp(utf8)));
}

std::string WithUnit(std::string_view value, std::string_view unit) {
    return Right8(value) + " " + Cp(unit);
}

const std::string kRule(73, '_');

constexpr std::size_t kVersionChars = 40;
constexpr std::size_t kFirstGridRowThatMayBeLeftOut = 4;
constexpr std::size_t kLastGridRowThatMayBeLeftOut = 7;
const std::string kBlankCell(11, ' ');
constexpr std::size_t kGrandTotalRow = 8;
constexpr std::size_t kGrandTotalColumn = 7;

void AppendMaterialList(std::vector<std::string>& lines, const TextReportInput& in) {
    lines.insert(lines.end(), {"", "", "MATERIAL LIST", "", ""});
    for (std::size_t r = 0; r < in.grid.size(); ++r) {
        std::string line;
        bool blankName = false;
        for (std::size_t c = 0; c < in.grid[r].size(); ++c) {
            const std::string cell = FormatString("%11.9s", Cp(in.grid[r][c]));
            if (c == 0) {
                blankName = cell == kBlankCell;
            }
            line += cell;
        }
        // Rows for elements the combination does not have stay empty on screen; the report
        // drops them instead of printing blank rows.
        if (blankName && r >= kFirstGridRowThatMayBeLeftOut && r <= kLastGridRowThatMayBeLeftOut) {
            continue;
        }
        lines.push_back(std::move(line));
        // The heading and unit rows belong together.
        if (r != 0) {
            lines.emplace_back();
        }
    }
    lines.insert(lines.end(), {"", ""});
    lines.push_back(
        Labelled("Total wall length: ", Cp(in.totalWallLength) + " " + Cp(in.totalWallUnit)));
}

} // namespace

std::vector<std::string> TextReportLines(const TextReportInput& in) {
    std::vector<std::string> lines;
    const std::string version = Cp(in.versionText).substr(0, kVersionChars);
    lines.push_back(FormatString("%-50s", " " + std::string(kProductName) + ".   " + version));
    lines.emplace_back();
    lines.push_back(FormatString("%-37s", "Combined steel wall design report") +
                    FormatString("%25s", Cp(in.date)));
    lines.push_back(kRule);
    lines.emplace_back();
    lines.push_back("Computed with " + std::string(kProductName) +
                    " - demo data, not for real designs");
    lines.push_back(kRule);
    lines.insert(lines.end(), {"", ""});
    lines.push_back(Cp(in.combinationName));
    lines.insert(lines.end(), {"", ""});

    // The four section properties come from the design state, not from a control, so they
    // are the only values the report formats itself.
    const NumberFormat fmt = in.fmt;
    std::string welQV, welWTYP, ax, ix;
    if (in.metric) {
        welQV = FormatFloat("%8.0f", in.SelectedWelQV, fmt) + " cm\xB3/m";
        welWTYP = FormatFloat("%8.0f", in.SelectedWelWTYP, fmt) + " cm\xB3/m";
        ax = FormatFloat("%8.1f", in.SelectedAx, fmt) + " cm\xB2/m";
        ix = FormatFloat("%8.0f", in.SelectedIx, fmt) + " cm4/m";
    } else {
        welQV = FormatFloat("%8.1f", in.SelectedWelQV / kModulusPerImperial, fmt) + " in\xB3/ft";
        welWTYP =
            FormatFloat("%8.1f", in.SelectedWelWTYP / kModulusPerImperial, fmt) + " in\xB3/ft";
        ax = FormatFloat("%8.2f", in.SelectedAx / kAreaPerImperial, fmt) + " in\xB2/ft";
        ix = FormatFloat("%8.1f", in.SelectedIx / kInertiaPerImperial, fmt) + " in4/ft";
    }
    lines.push_back(Labelled("Equivalent section modulus Wel of QVN : ", welQV));
    lines.emplace_back();
    lines.push_back(Labelled("Equivalent section modulus Wel of connectors WT/YP : ", welWTYP));
    lines.emplace_back();
    lines.push_back(Labelled("Steel area Ax of QVN : ", ax));
    lines.emplace_back();
    lines.push_back(Labelled("Moment of inertia of system : ", ix));
    lines.emplace_back();

    lines.push_back(Labelled("Bending moment : ", WithUnit(in.moment, in.momentUnit)));
    lines.emplace_back();
    lines.push_back(Labelled("Compression load : ", WithUnit(in.load, in.loadUnit)));
    lines.emplace_back();
    lines.push_back(Labelled("Deflection: ", WithUnit(in.deflection, in.deflectionUnit)));
    lines.emplace_back();

    lines.push_back(Labelled("Steel grade QVN: ", Grade(in.gradeQV)));
    lines.emplace_back();
    lines.push_back(Labelled("Steel grade WT/YP: ", Grade(in.gradeWTYP)));
    lines.emplace_back();
    // Combinations without JX sections hide the JX grade list; the report follows the screen.
    if (in.jxGradeVisible) {
        lines.push_back(Labelled("Steel grade JX: ", Grade(in.gradeJX)));
        lines.emplace_back();
    }
    lines.push_back(Labelled("Safety factor of QVN : ", Right8(in.sfQV)));
    lines.emplace_back();
    lines.push_back(Labelled("Safety factor of WT/YP : ", Right8(in.sfWTYP)));
    lines.emplace_back();
    if (in.jxGradeVisible) {
        lines.push_back(Labelled("Safety factor of JX : ", Right8(in.sfJX)));
        lines.emplace_back();
    }
    if (in.combinationMode) {
        lines.push_back(Labelled("Minimum safety factor : ", Right8(in.sfMin)));
    } else {
        lines.push_back(Labelled("Required safety factor : ", Right8(in.sfminText)));
    }

    // Without a grand total there is nothing worth listing. Compared as the grid holds it,
    // so an empty cell (list never computed) still counts as "not the placeholder".
    if (in.grid[kGrandTotalRow][kGrandTotalColumn] != kNoValue) {
        AppendMaterialList(lines, in);
    }
    return lines;
}

} // namespace qvjx
