/*
 * Lays out the printed report on a PrintCanvas. PrintReport opens the document, computes the
 * PageGeometry once from the device metrics and draws the page frame and a shadowed title. It then
 * prints either the summary with the material list or, when PrintSelectedOnly is set, the property
 * table of the listed combinations, which starts new pages as it fills them. Drawing keeps the
 * current font and pen so that each step changes only what it needs. PageFrame draws the
 * watermark, rules, header, footer and liability line on each page and leaves the canvas at the
 * body font. The document is ended only when the content printed without cancellation.
 */
#include "reports/PrintReport.h"

#include "product/Product.h"
#include "text/Cp1252.h"
#include "text/Rounding.h"
#include "units/UnitFactors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

namespace qvjx {

namespace {

const std::string kTitle = kProductName;
const std::string kDocumentTitle = " " + kTitle + " ";
// The title is centred as if it had one letter more, which puts it a little left of the
// middle, over its shadow.
const std::string kTitleMeasure = kTitle + "s";
const std::string kHeader = " " + kTitle + " - Combined Steel Walls";
const std::string kAuthorNotice = "Printed with " + kTitle + " (demo data) , ";
constexpr char kLiability[] =
    "The authors cannot be held liable for any possible error or misuse of the results.";
constexpr std::size_t kVersionChars = 40;
constexpr std::size_t kGradeChars = 11;
constexpr int kSummaryFontSize = 10;
constexpr int kTitleFontSize = 12;
constexpr int kTableFontSize = 13;
constexpr std::size_t kGroupPrefixChars = 7;
constexpr std::size_t kWideColumns = 4; // the section moduli and the inertia

// The first `count` characters of a UTF-8 text.
std::string FirstCharacters(std::string_view utf8, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t chars = 0; end < utf8.size() && chars < count; ++chars) {
        ++end;
        while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) {
            ++end;
        }
    }
    return std::string(utf8.substr(0, end));
}

// An empty text counts as blank as well.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// The canvas state the layout changes step by step, so that each step says only what it
// changes.
class Drawing {
public:
    // FontSize and PenColour reuse the cached values, so they carry over only what an earlier Font
    // or Pen call set, or black at width 1.
    Drawing(PrintCanvas& canvas) : c(canvas) {}

    void Font(int size, bool bold, Rgb colour) {
        font.size = size;
        font.bold = bold;
        font.colour = colour;
        c.SetFont(font);
    }
    void FontSize(int size) { Font(size, font.bold, font.colour); }
    void Pen(Rgb colour, int width) {
        penColour = colour;
        penWidth = width;
        c.SetPen(colour, width);
    }
    void PenColour(Rgb colour) { Pen(colour, penWidth); }
    void Brush(Rgb colour, bool solid) { c.SetBrush(colour, solid); }
    void Line(int x1, int y1, int x2, int y2) {
        c.MoveTo(x1, y1);
        c.LineTo(x2, y2);
    }

    PrintCanvas& c;
    CanvasFont font;
    Rgb penColour = kPrintBlack;
    int penWidth = 1;
};

// Draws with whatever pen is current: the top rule at T and the bottom rule at B + p.
void Rules(PrintCanvas& canvas, const PageGeometry& g) {
    canvas.MoveTo(g.L, g.T);
    canvas.LineTo(g.R, g.T);
    canvas.MoveTo(g.L, g.B + g.p);
    canvas.LineTo(g.R, g.B + g.p);
}

// Draws the frame of one page. The watermark is placed at a position from c.Random, taken after
// Reseed, bounded by the frame size minus the text size so that it stays inside. It is drawn
// first, in silver at twice the size, so that later text covers it.
void PageFrame(Drawing& d, const PrintReportInput& in, int pageNumber, int fontSize,
               const PageGeometry& g) {
    PrintCanvas& c = d.c;
    c.Reseed();
    d.Font(2 * fontSize, false, kPrintSilver);
    d.Brush(kPrintWhite, false);
    const std::string& mark = in.design.versionText;
    const int w = c.TextWidth(mark);
    const int h = c.TextHeight(mark);
    const int left = c.Random(g.R - g.L - w);
    const int bottom = c.Random(g.B - g.T - h);
    c.TextRect({left, bottom - h, left + w, bottom}, left, bottom - h, mark);

    d.Font(fontSize - 1, false, kPrintBlack);
    d.Brush(kPrintWhite, true);
    // The rule pen is an eighth of the text height at the frame font, so the rules scale with the
    // printer resolution.
    d.Pen(kPrintBlack, Nearest(c.TextHeight("Mg") / 8.0L));
    Rules(c, g);
    d.Brush(kPrintWhite, false);

    // The header sits 2p above the top rule. The footer at B + 2p is one p below the bottom rule,
    // and the liability line is 1.5p lower again.
    const int header = g.T - 2 * g.p;
    c.TextOut(Nearest(1.1L * g.L), header, kHeader);
    // The version text is cut to 40 characters and right-aligned to R.
    const std::string version = FirstCharacters(in.aboutVersion, kVersionChars);
    c.TextOut(g.R - c.TextWidth(version), header, version);

    const int footer = g.B + 2 * g.p;
    const std::string page = "Page - " + std::to_string(pageNumber) + " -";
    c.TextOut(g.R - c.TextWidth(page), footer, page);
    c.TextOut(Nearest(1.2L * g.L), footer, kAuthorNotice + in.design.date + " , " + in.time);

    d.FontSize(fontSize - 2);
    c.TextOut(Nearest(1.2L * g.L), footer + Nearest(1.5L * g.p), kLiability);

    // Restores the body font and moves the pen just below the top rule, where callers continue.
    d.FontSize(fontSize);
    c.MoveTo(g.L, g.T + Nearest(0.5L * g.p));
}

// A directive with the text that precedes it in the layout (" %0.1f").
std::string Fixed(std::string_view format, long double value, NumberFormat fmt) {
    const std::size_t directive = std::min(format.find('%'), format.size());
    return std::string(format.substr(0, directive)) +
           FormatFloat(format.substr(directive), value, fmt);
}

// Prints nothing unless the grand total cell (row 8, column 7) parses to a number above zero, so a
// " ---- " or zero total also omits the total wall length line. The name column is 1.5 C wide and
// the other seven are C each, which makes 8.5 C; that is the divisor of C in ComputePageGeometry,
// so the grid spans L to R.
void PrintMaterialList(Drawing& d, const PrintReportInput& in, const PageGeometry& g, int H,
                       int& y) {
    PrintCanvas& c = d.c;
    const MaterialGrid& grid = in.design.grid;
    constexpr std::size_t kTotalRow = 8, kTotalColumn = 7;
    const auto total = ParseNumber(grid[kTotalRow][kTotalColumn], in.design.fmt);
    // Written as !(x > 0), which also rejects a NaN.
    if (!total || !(*total > 0)) {
        return;
    }
    c.TextOut(g.L + Nearest((g.R - g.L) / 2.0L - c.TextWidth("MATERIAL LIST") / 2.0L), y + H,
              " MATERIAL LIST");
    y += 2 * H;
    // v is the top offset that centres one text line vertically in a row of height H.
    const int v = Nearest((H - c.TextHeight("Mg")) / 2.0L);
    for (std::size_t r = 0; r < grid.size(); ++r) {
        // The unit row and the grand total belong to the table even without a name.
        if (IsBlank(grid[r][0]) && r != 1 && r != kTotalRow) {
            continue;
        }
        y += H;
        int x = g.L;
        for (std::size_t col = 0; col < grid[r].size(); ++col) {
            const int width = col == 0 ? Nearest(1.5L * g.C) : g.C;
            const PrintRect cell{x, y, x + width, y + H};
            // The two header rows and the name column are shaded silver.
            const bool shaded = r <= 1 || col == 0;
            d.Brush(shaded ? kPrintSilver : kPrintWhite, true);
            c.FillRect(cell);
            c.FrameRect(cell, kPrintBlack);
            const std::string& text = grid[r][col];
            int dx = Nearest((width - c.TextWidth(text)) / 2.0L);
            // When text is wider than its cell, dx goes below 1; the text then starts 4 units in,
            // and TextRect clips it to the cell.
            if (dx < 1) {
                dx = 4;
            }
            d.Brush(kPrintWhite, false);
            c.TextRect(cell, x + dx, y + v, text);
            x += width;
        }
    }
    y += 2 * H;
    c.TextOut(g.L, y,
              " Total wall length :   " + in.design.totalWallLength + "  " +
                  in.design.totalWallUnit);
}

// Each label is at L, and its value with unit is at L + 4C, one row of height H per entry. The
// material list continues from the y reached.
void PrintSummary(Drawing& d, const PrintReportInput& in, const PageGeometry& g, int H, int y) {
    for (const SummaryEntry& entry : SummaryEntries(in)) {
        d.c.TextOut(g.L, y, entry.label);
        d.c.TextOut(g.L + 4 * g.C, y, entry.value + "   " + entry.unit);
        y += H;
    }
    PrintMaterialList(d, in, g, H, y);
}

// The imperial value is value / perImperial × timesImperial. For example, a width in metres
// divided by kMetresPerFoot and multiplied by 12 gives inches.
struct TableColumn {
    const char* heading;
    const char* unitMetric;
    const char* unitImperial;
    const char* formatMetric;
    const char* formatImperial;
    CombProp::Column property;
    long double perImperial; // imperial value = value / perImperial x timesImperial
    long double timesImperial = 1;
};

// The order sets both the headings and the values. The first kWideColumns entries get the wide
// width, and column 0 is printed bold.
const std::array<TableColumn, 11> kColumns{{
    {" Wel,QV_1 ", " (cm3/m) ", "  (in3/ft) ", "%0.0f", "%0.1f", CombProp::WelQV,
     kModulusPerImperial},
    {" Wel,QV_2 ", " (cm3/m) ", "  (in3/ft) ", "%0.0f", "%0.1f", CombProp::WelQV2,
     kModulusPerImperial},
    {" Wel,WTH ", " (cm3/m) ", "  (in3/ft) ", " %0.0f", " %0.1f", CombProp::WelWTYP,
     kModulusPerImperial},
    {"      Ix ", "   (cm4/m) ", "    (in4/ft) ", " %0.0f", " %0.0f", CombProp::Ix,
     kInertiaPerImperial},
    {"  Ax,QVN ", " (cm2/m) ", "  (in2/ft) ", " %0.1f", " %0.2f", CombProp::Ax, kAreaPerImperial},
    {"  m 60% ", " (kg/m2) ", "  (lb/ft2)", " %0.1f", " %0.2f", CombProp::Mass60,
     kMassPerImperialPrinted},
    {"  m 80% ", " (kg/m2) ", "  (lb/ft2)", " %0.1f", " %0.2f", CombProp::Mass80,
     kMassPerImperialPrinted},
    {"  m 100% ", " (kg/m2) ", "  (lb/ft2)", " %0.1f", " %0.2f", CombProp::Mass100,
     kMassPerImperialPrinted},
    {"  Wel,JX ", " (cm3/m) ", "  (in3/ft) ", " %0.0f", " %0.1f", CombProp::WelJX,
     kModulusPerImperial},
    {"  b sys.", "     (m) ", "    (in.)", " %0.3f", " %0.2f", CombProp::WidthSys, kMetresPerFoot,
     12},
    {"  b nom.", "     (m) ", "    (in.)", " %0.3f", " %0.2f", CombProp::WidthNom, kMetresPerFoot,
     12},
}};

std::string CellValue(const TableColumn& column, long double value, bool metric, NumberFormat fmt) {
    if (metric) {
        return Fixed(column.formatMetric, value, fmt);
    }
    return Fixed(column.formatImperial, value / column.perImperial * column.timesImperial, fmt);
}

// The listed combinations that exist in the tables.
std::vector<std::int32_t> ValidRows(const PrintReportInput& in) {
    std::vector<std::int32_t> rows;
    if (in.tables == nullptr) {
        return rows;
    }
    const auto count = static_cast<std::int64_t>(in.tables->CombinationNames.size());
    for (const std::int32_t index : in.listed) {
        bool inTables = index >= 0 && index < count;
        for (std::size_t k = 1; inTables && k < in.tables->CombProps.size(); ++k) {
            inTables = index < static_cast<std::int64_t>(in.tables->CombProps[k].size());
        }
        if (inTables) {
            rows.push_back(index);
        }
    }
    return rows;
}

// The widths of the table's cells at the canvas's current font.
struct TableWidths {
    int name = 0;
    int wide = 0;   // the first kWideColumns value columns
    int narrow = 0; // the others

    // Table() is the name width plus four wide and seven narrow columns.
    int Column(std::size_t col) const { return col < kWideColumns ? wide : narrow; }
    int Table() const {
        int width = name;
        for (std::size_t col = 0; col < kColumns.size(); ++col) {
            width += Column(col);
        }
        return width;
    }
};

// The name column is 5% wider than the widest of all catalogue names, not only the listed ones.
// The value columns are 1.2 times the widths of the sample texts "000000,0" and "00000,0".
TableWidths MeasureTable(PrintCanvas& c, const std::vector<std::string>& names) {
    int widest = 0;
    for (const std::string& name : names) {
        widest = std::max(widest, c.TextWidth(name));
    }
    return {Nearest(1.05L * widest), Nearest(1.2L * c.TextWidth("000000,0")),
            Nearest(1.2L * c.TextWidth("00000,0"))};
}

struct TableFont {
    int size = kTableFontSize;
    TableWidths widths;
};

// On narrow paper the table shrinks one point at a time until its rows end within the right
// edge, and its pen with it. The sizes are only measured: a row drawn and then painted over
// would stay in the document's text, so that searching or copying it finds the row again.
TableFont ChooseTableFont(Drawing& d, const std::vector<std::string>& names,
                          const PageGeometry& g) {
    TableFont font;
    d.FontSize(font.size);
    font.widths = MeasureTable(d.c, names);
    // The loop stops at kSmallestTableFontSize even if the table is still too wide.
    while (g.L + font.widths.Table() > g.R && font.size > kSmallestTableFontSize) {
        --font.size;
        d.FontSize(font.size);
        font.widths = MeasureTable(d.c, names);
    }
    if (font.size < kTableFontSize) {
        // The pen loses one unit per point removed but never drops below 1; for example, going
        // from 13 to 11 points takes 2 off the width.
        d.Pen(kPrintBlack, std::max(1, d.penWidth - (kTableFontSize - font.size)));
    }
    return font;
}

// Prints rows in groups of groupSize. Before each group, a page break is taken if the group plus
// two rows would pass B; for example, with groupSize 3 and H 50, a group starting at y needs y +
// 250 ≤ B. Each group opens with a grey separator line. The first row on each page also carries
// the headings, which take three rows.
PrintOutcome PrintCombinationTable(Drawing& d, const PrintReportInput& in, const PageGeometry& g,
                                   int y, PrintProgress* progress) {
    PrintCanvas& c = d.c;
    const std::vector<std::int32_t> rows = ValidRows(in);
    if (rows.empty()) {
        return PrintOutcome::Printed;
    }
    std::vector<std::string> names;
    names.reserve(in.tables->CombinationNames.size());
    for (const auto& name : in.tables->CombinationNames) {
        names.push_back(Cp1252ToUtf8(name.view()));
    }
    // A KingPileCount of zero or less counts as 1, so the modulo below never divides by zero.
    const int groupSize = std::max(1, in.KingPileCount);
    const bool metric = in.design.metric;
    const NumberFormat fmt = in.design.fmt;
    const int total = static_cast<int>(rows.size());

    // Progress is reported as 0 of total before anything is drawn. Cancelling returns without
    // ending the document.
    if (progress != nullptr && !progress->Continue(0, total)) {
        return PrintOutcome::Cancelled;
    }
    const auto [fontSize, widths] = ChooseTableFont(d, names, g);
    const int H = Nearest(c.TextHeight("Mg"));
    bool header = true;
    int tableWidth = 0;
    for (int i = 0; i < total; ++i) {
        const std::int32_t index = rows[static_cast<std::size_t>(i)];
        y += H;
        if (i % groupSize == 0) {
            if (y + (groupSize + 2) * H > g.B) {
                if (progress != nullptr && !progress->Continue(i, total)) {
                    return PrintOutcome::Cancelled;
                }
                c.NewPage();
                // A new page gets its frame at the table's font size, and the headings are
                // repeated.
                PageFrame(d, in, c.PageNumber(), fontSize, g);
                y = g.T + H;
                header = true;
            }
            d.PenColour(kPrintGrey);
            d.Line(g.L, y + Nearest(H / 2.0L), g.L + tableWidth, y + Nearest(H / 2.0L));
            d.PenColour(kPrintBlack);
            y += H;
        } else if (in.catalogueOrder) {
            const std::string_view name = in.tables->CombinationNames[index].view();
            const std::string_view previous =
                in.tables->CombinationNames[rows[static_cast<std::size_t>(i - 1)]].view();
            if (name.substr(0, kGroupPrefixChars) != previous.substr(0, kGroupPrefixChars)) {
                y += Nearest(H / 2.0L);
            }
        }
        // Shading alternates by position in the list, not by position on the page.
        const bool shaded = i % 2 == 1;
        const auto rowBrush = [&] { d.Brush(kPrintSilver, shaded); };

        PrintRect cell{g.L, y, g.L + widths.name, y + H};
        if (header) {
            d.Brush(kPrintWhite, false);
            c.TextRect(cell, cell.left, cell.top, "Combination");
            // On a heading row, the name cell moves down 3H, below the heading, the unit and a
            // gap.
            cell.top += 3 * H;
            cell.bottom += 3 * H;
        }
        rowBrush();
        c.TextRect(cell, cell.left, cell.top, " " + names[static_cast<std::size_t>(index)]);

        int x = g.L + widths.name;
        for (std::size_t col = 0; col < kColumns.size(); ++col) {
            const TableColumn& column = kColumns[col];
            const int W = widths.Column(col);
            d.Font(fontSize, col == 0, kPrintBlack);
            const int valueTop = header ? y + 3 * H : y;
            if (header) {
                d.Brush(kPrintWhite, false);
                c.TextRect({x, y, x + W, y + H}, x, y, column.heading);
                c.TextRect({x, y + H, x + W, y + 2 * H}, x, y + H,
                           metric ? column.unitMetric : column.unitImperial);
                // At the last heading column, the table width is recorded, and a grey line is
                // drawn half a row above the values.
                if (col + 1 == kColumns.size()) {
                    tableWidth = x + W - g.L;
                    const int line = valueTop - Nearest(H / 2.0L);
                    d.PenColour(kPrintGrey);
                    d.Line(g.L, line, x + W, line);
                    d.PenColour(kPrintBlack);
                }
                rowBrush();
            }
            const std::string text =
                CellValue(column, in.tables->CombProps[column.property][index], metric, fmt);
            c.TextRect({x, valueTop, x + W, valueTop + H},
                       x + Nearest(0.8L * (W - c.TextWidth(text))), valueTop, text);
            x += W;
        }
        d.Font(fontSize, false, kPrintBlack);
        if (header) {
            header = false;
            // After a heading row, y also moves past the three heading rows.
            y += 3 * H;
        }
    }
    return PrintOutcome::Printed;
}

// A failing EndDoc turns a completed layout into Incomplete.
PrintOutcome EndDocument(PrintCanvas& c) {
    return c.EndDoc() ? PrintOutcome::Printed : PrintOutcome::Incomplete;
}

} // namespace

PageGeometry ComputePageGeometry(const PrintDeviceMetrics& m) {
    PageGeometry g;
    g.L = Nearest(std::max(0.0L, 0.75L * m.dpiX - m.offsetX));
    g.T = Nearest(std::max(0.0L, 0.75L * m.dpiY - m.offsetY));
    g.R = Nearest(
        std::min<long double>(m.physicalWidth - m.offsetX - 0.75L * m.dpiX, m.printableWidth));
    g.B = Nearest(std::min<long double>(m.printableHeight - 0.45L * m.dpiY,
                                        m.physicalHeight - m.offsetY - 0.9L * m.dpiY));
    g.C = Nearest((g.R - g.L) / 8.5L);
    g.p = Nearest(g.T / 5.0L);
    return g;
}

// Returns the negated pixel height, rounding halves away from zero. For example, 12 points at 600
// dpi gives -100.
int FontHeight(int pointSize, int dpiY) {
    return -static_cast<int>(RoundHalfAway(static_cast<long double>(pointSize) * dpiY / 72));
}

// The combination, the three properties and the QV-N and WT/YP grades are always listed. The JX
// grade is added only when it is visible and not empty. The loads, deflection and safety factors
// are added only when SfMinResult is at least 0.01, and they are used as already-formatted texts.
std::vector<SummaryEntry> SummaryEntries(const PrintReportInput& in) {
    const TextReportInput& s = in.design;
    const NumberFormat fmt = s.fmt;
    const bool metric = s.metric;
    const auto unit = [metric](const char* m, const char* i) { return metric ? m : i; };
    const auto modulus = [&](double value) {
        return metric ? Fixed("%1.0f", value, fmt)
                      : Fixed("%1.1f", value / kModulusPerImperial, fmt);
    };
    const std::string jxGrade =
        s.jxGradeVisible ? FirstCharacters(s.gradeJX, kGradeChars) : std::string();

    std::vector<SummaryEntry> entries{
        {" QV-N/JX Combination : ", s.combinationName, ""},
        {" Equivalent Wel of QVN : ", modulus(s.SelectedWelQV), unit(" cm³/m", " in³/ft")},
        {" Equivalent Wel of connectors WT/YP : ", modulus(s.SelectedWelWTYP),
         unit(" cm³/m", " in³/ft")},
        {" Steel area Ax of king pile QV-N : ",
         metric ? Fixed("%1.1f", s.SelectedAx, fmt)
                : Fixed("%1.2f", s.SelectedAx / kAreaPerImperial, fmt),
         unit(" cm²/m", " in²/ft")},
        {" Moment of inertia of system: ",
         metric ? Fixed("%1.0f", s.SelectedIx, fmt)
                : Fixed("%1.1f", s.SelectedIx / kInertiaPerImperial, fmt),
         unit("cm4/m", "in4/ft")},
        {" Steel grade of QV-N : ", FirstCharacters(s.gradeQV, kGradeChars), ""},
        {" Steel grade of connectors WT/YP : ", FirstCharacters(s.gradeWTYP, kGradeChars), ""},
    };
    if (!jxGrade.empty()) {
        entries.push_back({" Steel grade of JX : ", jxGrade, ""});
    }
    // Without a valid result the design inputs and factors mean nothing.
    if (in.SfMinResult < 0.01L) {
        return entries;
    }
    entries.push_back({" Bending moment : ", s.moment, unit(" kNm/m", " kips*ft/ft")});
    entries.push_back({" Compression load : ", s.load, unit(" kN/m", " kips/ft")});
    entries.push_back({" Deflection : ", s.deflection, unit(" cm", " in")});
    entries.push_back({" Safety factor QV-N: ", s.sfQV, ""});
    entries.push_back({" Safety factor connectors WT/YP: ", s.sfWTYP, ""});
    if (s.jxGradeVisible && !s.sfJX.empty()) {
        entries.push_back({" Safety factor JX: ", s.sfJX, ""});
    }
    entries.push_back({" Minimum safety factor : ", s.sfMin, ""});
    return entries;
}

// Uses a fresh Drawing, so the frame sets its own font and pen whatever the canvas held before.
void PrintPageFrame(PrintCanvas& canvas, const PrintReportInput& in, int pageNumber, int fontSize,
                    const PageGeometry& g) {
    Drawing d(canvas);
    PageFrame(d, in, pageNumber, fontSize, g);
}

PrintOutcome PrintReport(PrintCanvas& c, const PrintReportInput& in, PrintProgress* progress) {
    c.SetTitle(kDocumentTitle);
    // When BeginDoc fails, the document is never ended.
    if (!c.BeginDoc()) {
        return PrintOutcome::Failed;
    }
    // With no listed lines and no built-up king pile, the open document is still ended, empty.
    if (in.listLineCount == 0 && !in.builtUpEnabled) {
        return EndDocument(c);
    }
    Drawing d(c);
    // s scales to 300 dpi, so the pen is 5 units wide at 300 dpi and 10 at 600.
    const long double s = in.device.dpiY / 300.0L;
    d.Font(kSummaryFontSize, false, kPrintBlack);
    d.Pen(kPrintBlack, Nearest(5 * s));
    const PageGeometry g = ComputePageGeometry(in.device);

    // The first page's rules are drawn with this thicker pen before PageFrame draws them again
    // with its own.
    Rules(c, g);
    PageFrame(d, in, c.PageNumber(), kSummaryFontSize, g);

    d.Brush(kPrintWhite, false);
    d.Font(kTitleFontSize, true, kPrintSilver);
    const int H1 = Nearest(1.5L * c.TextHeight("Mg"));
    const int titleY = g.T + 2 * H1;
    // The silver shadow is shifted right by a tenth of an "H" and up by a tenth of the font
    // height, since FontHeight is negative. For example, 12 points at 300 dpi gives -50 and so 5
    // units up.
    c.TextOut(
        g.L + Nearest((g.R - g.L) / 2.0L - c.TextWidth(kTitle) / 2.0L + c.TextWidth("H") / 10.0L),
        titleY + Nearest(FontHeight(kTitleFontSize, in.device.dpiY) / 10.0L), kTitle);
    d.Font(kTitleFontSize, true, kPrintBlack);
    c.TextOut(g.L + Nearest((g.R - g.L) / 2.0L - c.TextWidth(kTitleMeasure) / 2.0L), titleY,
              kTitle);

    d.Font(kSummaryFontSize, false, kPrintBlack);
    // Summary rows are spaced at 1.7 times the text height.
    const int H = Nearest(1.7L * c.TextHeight("Mg"));
    const int y = titleY + 2 * H;
    PrintOutcome outcome = PrintOutcome::Printed;
    if (!in.PrintSelectedOnly) {
        PrintSummary(d, in, g, H, y);
    } else {
        outcome = PrintCombinationTable(d, in, g, y, progress);
    }
    // A cancelled table skips EndDoc and is returned as it is.
    if (outcome == PrintOutcome::Printed) {
        outcome = EndDocument(c);
    }
    return outcome;
}

} // namespace qvjx
