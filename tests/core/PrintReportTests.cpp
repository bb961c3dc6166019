// The printed reports drawn on a recording canvas with simple, exact text metrics, so every
// position can be worked out by hand.

#include "reports/PrintReport.h"
#include "text/Rounding.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qvjx {
namespace {

// Tests the printed report's page geometry, page frame, summary, material list and combination
// table by running them against a canvas that records every drawing call as an Op. Each Op also
// keeps the font, brush, pen and page in effect when it was drawn. The canvas has fixed integer
// text metrics, so every expected coordinate can be worked out by hand from the device metrics,
// mostly A4 at 600 dpi. Helpers find recorded text, build a filled summary input, a material grid
// and combination tables. Table tests call TableInput and then Bind on the run in its final
// variable, so the input points at that run's own tables. StopAtPage records progress callbacks
// and cancels after a set number of calls.
enum class Kind { Title, Begin, NewPage, End, MoveTo, LineTo, Text, TextRect, Fill, Frame };

// One recorded call: the coordinates and rectangle passed to it (LineTo stores its start point as
// left/top and its end point as right/bottom), its text, and a snapshot of the canvas state at
// that moment.
struct Op {
    Kind kind;
    int x = 0, y = 0;
    PrintRect rect;
    std::string text;
    CanvasFont font;
    Rgb brush;
    bool brushSolid = false;
    Rgb pen;
    int penWidth = 0;
    // The canvas's page counter when the op was recorded: 0 before BeginDoc, 1 on the first page,
    // one more after each NewPage.
    int page = 0;
};

// Text metrics: a character is half the font's pixel size wide, a line 1.15 times as high.
class RecordingCanvas : public PrintCanvas {
public:
    // The dpi is used only by Pixels() to turn the font's point size into pixels for the text
    // metrics.
    explicit RecordingCanvas(int dpi) : m_dpi(dpi) {}

    void SetTitle(const std::string& title) override { Add(Kind::Title, 0, 0, {}, title); }
    // Begin is recorded even when opens is false, so a failed open still leaves Title and Begin as
    // the only ops.
    bool BeginDoc() override {
        m_page = 1;
        Add(Kind::Begin);
        return opens;
    }
    void NewPage() override {
        ++m_page;
        Add(Kind::NewPage);
    }
    // End is recorded before the result is returned, so a document the printer did not take whole
    // still ends with an End op.
    bool EndDoc() override {
        Add(Kind::End);
        return ends;
    }
    int PageNumber() const override { return m_page; }
    void SetFont(const CanvasFont& font) override { m_font = font; }
    void SetPen(Rgb colour, int width) override {
        m_pen = colour;
        m_penWidth = width;
    }
    void SetBrush(Rgb colour, bool solid) override {
        m_brush = colour;
        m_brushSolid = solid;
    }
    void MoveTo(int x, int y) override {
        m_x = x;
        m_y = y;
        Add(Kind::MoveTo, x, y);
    }
    // The start of the segment is the current position left by MoveTo, TextOut or the previous
    // LineTo, so consecutive LineTo calls chain.
    void LineTo(int x, int y) override {
        Add(Kind::LineTo, x, y, {m_x, m_y, x, y});
        m_x = x;
        m_y = y;
    }
    // TextOut moves the current position to the end of the text, as a cursor would; TextRect
    // leaves it where it was.
    void TextOut(int x, int y, const std::string& text) override {
        Add(Kind::Text, x, y, {}, text);
        m_x = x + TextWidth(text);
        m_y = y;
    }
    void TextRect(const PrintRect& clip, int x, int y, const std::string& text) override {
        Add(Kind::TextRect, x, y, clip, text);
    }
    void FillRect(const PrintRect& rect) override { Add(Kind::Fill, 0, 0, rect); }
    // The frame colour is written into the op's pen field, replacing the pen snapshot, so tests
    // read a frame's colour from op.pen.
    void FrameRect(const PrintRect& rect, Rgb colour) override {
        Add(Kind::Frame, 0, 0, rect);
        ops.back().pen = colour;
    }
    // Integer arithmetic throughout: 9 pt at 600 dpi is 9 x 600 / 72 = 75 px, half of that
    // truncates to 37, so a 10-character string is 370 px wide.
    int TextWidth(const std::string& text) override {
        return static_cast<int>(text.size()) * (Pixels() / 2);
    }
    // The height ignores the text: 75 px gives 75 x 115 / 100 = 86 (truncated from 86.25).
    int TextHeight(const std::string&) override { return Pixels() * 115 / 100; }
    void Reseed() override { ++reseeds; }
    // Each bound is recorded and a third of it returned (truncated), or 0 for bounds below 1, so a
    // watermark's position follows from its bounds.
    int Random(int bound) override {
        randomBounds.push_back(bound);
        return bound < 1 ? 0 : bound / 3;
    }

    // Truncates: 13 pt at 600 dpi is 7800 / 72 = 108 px, 20 pt is 12000 / 72 = 166 px.
    int Pixels() const { return m_font.size * m_dpi / 72; }

    std::vector<Op> ops;
    std::vector<int> randomBounds;
    int reseeds = 0;
    bool opens = true;
    bool ends = true; // false: the printer or the file did not take the whole document

private:
    // Every op copies the current font, brush, pen and page, so tests can check what state a text
    // or line was drawn with without tracking Set calls.
    void Add(Kind kind, int x = 0, int y = 0, PrintRect rect = {}, std::string text = {}) {
        ops.push_back({kind, x, y, rect, std::move(text), m_font, m_brush, m_brushSolid, m_pen,
                       m_penWidth, m_page});
    }

    int m_dpi;
    int m_page = 0;
    CanvasFont m_font;
    Rgb m_brush;
    bool m_brushSolid = false;
    Rgb m_pen;
    int m_penWidth = 0;
    int m_x = 0, m_y = 0;
};

// A4 at 600 dpi, no offsets: L = T = 450, R = 4511, B = 6476, C = 478, p = 90.
PrintDeviceMetrics A4At600() {
    PrintDeviceMetrics m;
    m.dpiX = m.dpiY = 600;
    m.physicalWidth = m.printableWidth = 4961;
    m.physicalHeight = m.printableHeight = 7016;
    return m;
}

// Only Text and TextRect ops are searched, and the first exact match in drawing order wins;
// nullptr when the text was never drawn.
const Op* FindText(const std::vector<Op>& ops, const std::string& text) {
    const auto it = std::find_if(ops.begin(), ops.end(), [&](const Op& op) {
        return (op.kind == Kind::Text || op.kind == Kind::TextRect) && op.text == text;
    });
    return it == ops.end() ? nullptr : &*it;
}

// All matches in drawing order; the pointers refer into ops and stay valid only while that vector
// is not changed.
std::vector<const Op*> Texts(const std::vector<Op>& ops, const std::string& text) {
    std::vector<const Op*> found;
    for (const Op& op : ops) {
        if ((op.kind == Kind::Text || op.kind == Kind::TextRect) && op.text == text) {
            found.push_back(&op);
        }
    }
    return found;
}

PrintReportInput SummaryInput() {
    PrintReportInput in;
    in.device = A4At600();
    in.listLineCount = 3;
    // 1.25 is above the 0.01 threshold that EntriesAndTheirSkippingRules checks, so the summary
    // includes the input and safety-factor entries.
    in.SfMinResult = 1.25L;
    in.aboutVersion = "Version 3.1.4 (build 2026-12-01)";
    in.time = "14:05:09";
    // jxGradeVisible and metric are not set here; the skipping and unit tests change them from
    // these defaults.
    TextReportInput& d = in.design;
    d.versionText = "QVN JX Stresses 3.1";
    d.date = "12/12/2026";
    d.combinationName = "QV 575A-24 / JX 14";
    d.SelectedWelQV = 2345.5;
    d.SelectedWelWTYP = 1999.4;
    d.SelectedAx = 180.26;
    d.SelectedIx = 250000;
    d.moment = "300";
    d.load = "50";
    d.deflection = "2.5";
    d.gradeQV = "S 355 GP / 355 MPa";
    d.gradeWTYP = "S 355 GP";
    d.gradeJX = "S 240 GP";
    d.sfQV = "1.52";
    d.sfWTYP = "1.43";
    d.sfJX = "2.01";
    d.sfMin = "1.43";
    return in;
}

TEST(PrintGeometry, EdgesFollowThePaperAndThePrintableArea) {
    struct Case {
        const char* what;
        PrintDeviceMetrics device;
        PageGeometry expected;
    };
    // Expected geometry is listed as {L, T, R, B, C, p}. For A4 at 600 dpi, R = 4961 - 450 = 4511
    // and B = 7016 - 540 = 6476.
    const Case cases[] = {
        {"A4 at 600 dpi, no offsets", A4At600(), {450, 450, 4511, 6476, 478, 90}},
        // 0.9 in above the paper's end is higher than 0.45 in above the printable end.
        {"offsets at 300 dpi",
         {300, 300, 25, 25, 2550, 3300, 2480, 3180},
         {200, 200, 2300, 3005, 247, 40}},
        {"printable area ends before the right margin",
         {300, 300, 0, 0, 2550, 3300, 2000, 3300},
         {225, 225, 2000, 3030, 209, 45}},
        {"offsets larger than the margin",
         {300, 300, 300, 300, 2550, 3300, 2400, 3000},
         {0, 0, 2025, 2730, 238, 0}},
        // 0.75 x 602 = 451.5 and 0.75 x 606 = 454.5: halves go to the even neighbour.
        {"halves to even, up",
         {602, 602, 0, 0, 5000, 7000, 5000, 7000},
         {452, 452, 4548, 6458, 482, 90}},
        {"halves to even, down",
         {606, 606, 0, 0, 5000, 7000, 5000, 7000},
         {454, 454, 4546, 6455, 481, 91}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SCOPED_TRACE tags any failure with the case's description, since all cases run in one
        // test.
        EXPECT_EQ(ComputePageGeometry(c.device), c.expected);
    }
}

// Unlike the page geometry's halves to even, font heights round halves away from zero: 9 x 300 /
// 72 = 37.5 gives 38, not 38's even neighbour rule. 12 x 600 / 72 is exactly 100.
TEST(PrintGeometry, FontHeightIsNegativeAndRoundsHalvesAway) {
    EXPECT_EQ(FontHeight(12, 600), -100);
    EXPECT_EQ(FontHeight(10, 300), -42); // 41.67
    EXPECT_EQ(FontHeight(9, 300), -38);  // 37.5
}

TEST(PrintFrame, HeaderFooterAndRulesAt600Dpi) {
    RecordingCanvas canvas(600);
    PrintReportInput in = SummaryInput();
    in.aboutVersion = std::string(45, 'v'); // only 40 characters reach the header
    const PageGeometry g = ComputePageGeometry(in.device);
    // Draws only the frame of page 1, without a document around it, so every op comes from the
    // header, footer, rules and watermark.
    PrintPageFrame(canvas, in, 1, 10, g);
    const auto& ops = canvas.ops;

    // Font 9 pt at 600 dpi is 75 px: a character 37 px wide, "Mg" 86 px high.
    const Op* header = FindText(ops, " QVN JX Stresses - Combined Steel Walls");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->y, 270);
    // The header starts 45 px right of L = 450 and 270 px down from the paper's top.
    EXPECT_EQ(header->x, 495);
    EXPECT_EQ(header->font.size, 9);
    const Op* version = FindText(ops, std::string(40, 'v'));
    ASSERT_NE(version, nullptr);
    // Right-aligned on R: 40 characters of 37 px end exactly at 4511.
    EXPECT_EQ(version->x, 4511 - 40 * 37);
    EXPECT_EQ(version->y, 270);

    const Op* page = FindText(ops, "Page - 1 -");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->y, 6476 + 180);
    // Also right-aligned on R: "Page - 1 -" is 10 characters.
    EXPECT_EQ(page->x, 4511 - 10 * 37);
    const Op* notice =
        FindText(ops, "Printed with QVN JX Stresses (demo data) , 12/12/2026 , 14:05:09");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->x, 540);
    EXPECT_EQ(notice->y, 6656);
    const Op* liability = FindText(
        ops, "The authors cannot be held liable for any possible error or misuse of the results.");
    ASSERT_NE(liability, nullptr);
    EXPECT_EQ(liability->font.size, 8);
    EXPECT_EQ(liability->y, 6656 + 135);

    // Exactly two rules are drawn: along the top margin at T and across the page at 6566, which is
    // 90 px below B.
    std::vector<PrintRect> lines;
    for (const Op& op : ops) {
        if (op.kind == Kind::LineTo) {
            lines.push_back(op.rect);
            EXPECT_EQ(op.penWidth, 11); // Nearest(86 / 8)
        }
    }
    const std::vector<PrintRect> rules{{450, 450, 4511, 450}, {450, 6566, 4511, 6566}};
    EXPECT_EQ(lines, rules);
    // The frame finishes by moving to the left margin 45 px below the top, so whatever is drawn
    // next starts there.
    ASSERT_EQ(ops.back().kind, Kind::MoveTo);
    EXPECT_EQ(ops.back().x, 450);
    EXPECT_EQ(ops.back().y, 495);
}

TEST(PrintFrame, OneWatermarkPerPageInsideTheFrameBounds) {
    RecordingCanvas canvas(600);
    const PrintReportInput in = SummaryInput();
    const PageGeometry g = ComputePageGeometry(in.device);
    // Page 4 is used to check that the page number text follows the argument, not the canvas's own
    // page counter.
    PrintPageFrame(canvas, in, 4, 10, g);
    // One Reseed per frame: the multi-page table test relies on this to count pages.
    EXPECT_EQ(canvas.reseeds, 1);
    // 20 pt: 166 px, a character 83 px wide, the line 190 px high.
    const int w = 19 * 83, h = 190;
    // The watermark may start anywhere that keeps it inside L..R and T..B: 4061 - 1577 = 2484
    // across and 6026 - 190 = 5836 down.
    const std::vector<int> bounds{4511 - 450 - w, 6476 - 450 - h};
    EXPECT_EQ(canvas.randomBounds, bounds);
    const auto marks = Texts(canvas.ops, "QVN JX Stresses 3.1");
    ASSERT_EQ(marks.size(), 1u);
    // The canvas returns a third of each bound: left = 828 and bottom = 1945, so the watermark's
    // top edge is 1945 - 190 = 1755.
    const int left = bounds[0] / 3, bottom = bounds[1] / 3;
    EXPECT_EQ(marks[0]->rect, (PrintRect{left, bottom - h, left + w, bottom}));
    EXPECT_EQ(marks[0]->x, left);
    EXPECT_EQ(marks[0]->y, bottom - h);
    EXPECT_EQ(marks[0]->font.colour, kPrintSilver);
    // The watermark text is drawn in silver without a solid background, so it does not hide what
    // is printed over it.
    EXPECT_FALSE(marks[0]->brushSolid);
    EXPECT_NE(FindText(canvas.ops, "Page - 4 -"), nullptr);
}

std::vector<std::string> Labels(const std::vector<SummaryEntry>& entries) {
    std::vector<std::string> labels;
    for (const auto& e : entries) {
        labels.push_back(e.label);
    }
    return labels;
}

TEST(PrintSummary, EntriesAndTheirSkippingRules) {
    // The seven property entries appear in every case below; the JX grade, the input entries and
    // the two factor entries are what the rules add or drop.
    const std::vector<std::string> properties{" QV-N/JX Combination : ",
                                              " Equivalent Wel of QVN : ",
                                              " Equivalent Wel of connectors WT/YP : ",
                                              " Steel area Ax of king pile QV-N : ",
                                              " Moment of inertia of system: ",
                                              " Steel grade of QV-N : ",
                                              " Steel grade of connectors WT/YP : "};
    const std::vector<std::string> inputs{
        " Bending moment : ", " Compression load : ", " Deflection : ", " Safety factor QV-N: ",
        " Safety factor connectors WT/YP: "};
    const auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    PrintReportInput in = SummaryInput();
    // Full input: 7 properties, the JX grade, 5 inputs, the JX factor and the minimum factor make
    // 15 entries.
    EXPECT_EQ(Labels(SummaryEntries(in)),
              join(join(join(properties, {" Steel grade of JX : "}), inputs),
                   {" Safety factor JX: ", " Minimum safety factor : "}));

    // No JX sections: both JX entries go.
    in.design.jxGradeVisible = false;
    EXPECT_EQ(Labels(SummaryEntries(in)),
              join(join(properties, inputs), {" Minimum safety factor : "}));

    // No valid result: properties and grades only.
    in.design.jxGradeVisible = true;
    // Below the 0.01 threshold no input entry is shown, and the JX factor goes with them while the
    // JX grade stays.
    in.SfMinResult = 0.0099L;
    EXPECT_EQ(Labels(SummaryEntries(in)), join(properties, {" Steel grade of JX : "}));
    // 0.01 itself counts as a valid result: all 15 entries return.
    in.SfMinResult = 0.01L;
    EXPECT_EQ(SummaryEntries(in).size(), 15u);
}

TEST(PrintSummary, ValuesAndUnitsInBothSystems) {
    PrintReportInput in = SummaryInput();
    std::vector<SummaryEntry> m = SummaryEntries(in);
    ASSERT_EQ(m.size(), 15u);
    EXPECT_EQ(m[0], (SummaryEntry{" QV-N/JX Combination : ", "QV 575A-24 / JX 14", ""}));
    // Halves to even: 2345.5 lies between 2345 and 2346 and goes to the even 2346; 1999.4 simply
    // rounds down.
    EXPECT_EQ(m[1].value + m[1].unit, "2346 cm³/m"); // 2345.5 goes to even
    EXPECT_EQ(m[2].value + m[2].unit, "1999 cm³/m");
    EXPECT_EQ(m[3].value + m[3].unit, "180.3 cm²/m");
    // The value and the unit are separate fields; the printed line joins them with three spaces,
    // as the layout test also checks.
    EXPECT_EQ(m[4].value + "   " + m[4].unit, "250000   cm4/m");
    EXPECT_EQ(m[5].value, "S 355 GP / "); // the first 11 characters
    EXPECT_EQ(m[8].value + m[8].unit, "300 kNm/m");
    EXPECT_EQ(m[9].value + m[9].unit, "50 kN/m");
    EXPECT_EQ(m[10].value + m[10].unit, "2.5 cm");

    // Switching to imperial also changes the separator, to show that the converted values are
    // formatted with the configured decimal separator.
    in.design.metric = false;
    in.design.fmt.decimalSeparator = ',';
    m = SummaryEntries(in);
    // 2345.5 / 53.763147 = 43.627, 1999.4 / 53.763147 = 37.189, 180.26 / 21.16663 = 8.5162,
    // 250000 / 136.558158 = 1830.72.
    EXPECT_EQ(m[1].value + m[1].unit, "43,6 in³/ft");
    EXPECT_EQ(m[2].value + m[2].unit, "37,2 in³/ft");
    EXPECT_EQ(m[3].value + m[3].unit, "8,52 in²/ft");
    EXPECT_EQ(m[4].value + "   " + m[4].unit, "1830,7   in4/ft");
    EXPECT_EQ(m[8].unit, " kips*ft/ft");
    EXPECT_EQ(m[9].unit, " kips/ft");
    EXPECT_EQ(m[10].unit, " in");
}

TEST(PrintSummary, LaidOutInTwoColumnsBelowTheTitle) {
    RecordingCanvas canvas(600);
    const PrintReportInput in = SummaryInput();
    // Without PrintSelectedOnly the report is the summary: the list's three lines are not printed
    // as a table.
    EXPECT_EQ(PrintReport(canvas, in), PrintOutcome::Printed);
    const auto& ops = canvas.ops;
    ASSERT_GE(ops.size(), 3u);
    EXPECT_EQ(ops[0].kind, Kind::Title);
    // The document title passed to SetTitle is padded with a space on each side, unlike the
    // printed title.
    EXPECT_EQ(ops[0].text, " QVN JX Stresses ");
    EXPECT_EQ(ops[1].kind, Kind::Begin);
    EXPECT_EQ(ops.back().kind, Kind::End);

    // Title 12 pt bold: 100 px, "Mg" 115 px high, H1 = Nearest(172.5) = 172; its shadow sits
    // Nearest(-100 / 10) lower, i.e. above it, and a little right.
    const auto titles = Texts(ops, "QVN JX Stresses");
    // The silver shadow is drawn first and the black bold title over it.
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0]->font.colour, kPrintSilver);
    EXPECT_EQ(titles[1]->font.colour, kPrintBlack);
    EXPECT_TRUE(titles[1]->font.bold);
    EXPECT_EQ(titles[1]->y, 450 + 2 * 172);
    EXPECT_EQ(titles[0]->y, 450 + 2 * 172 - 10);
    // Centred in the 4061 px between L and R; 12 pt bold is 100 px, so a character is 50 px.
    EXPECT_EQ(titles[1]->x, 450 + Nearest(4061 / 2.0 - 16 * 50 / 2.0));
    EXPECT_EQ(titles[0]->x, 450 + Nearest(4061 / 2.0 - 15 * 50 / 2.0 + 50 / 10.0));

    // 10 pt: 83 px, "Mg" 95 px high, H = Nearest(161.5) = 162.
    const int H = 162;
    // The first entry sits two summary lines below the title's line: 450 + 344 + 324 = 1118.
    int y = 450 + 2 * 172 + 2 * H;
    for (const SummaryEntry& entry : SummaryEntries(in)) {
        SCOPED_TRACE(entry.label);
        // Values may repeat (the minimum factor is one of the others), so look for the line.
        const auto at = [&](const std::string& text, int x) {
            const auto found = Texts(ops, text);
            return std::any_of(found.begin(), found.end(),
                               [&](const Op* op) { return op->x == x && op->y == y; });
        };
        EXPECT_TRUE(at(entry.label, 450));
        // Values start in the fifth column, L + 4 x C = 450 + 1912 = 2362.
        EXPECT_TRUE(at(entry.value + "   " + entry.unit, 450 + 4 * 478));
        y += H;
    }
    // The first rules are drawn with the 5 x dpi / 300 pen before the frame's.
    const auto first =
        std::find_if(ops.begin(), ops.end(), [](const Op& op) { return op.kind == Kind::LineTo; });
    ASSERT_NE(first, ops.end());
    // At 600 dpi the summary's pen is 5 x 600 / 300 = 10, thinner than the frame's 11 checked in
    // HeaderFooterAndRulesAt600Dpi.
    EXPECT_EQ(first->penWidth, 10);
    EXPECT_EQ(first->rect, (PrintRect{450, 450, 4511, 450}));
}

MaterialGrid FilledGrid(const std::string& grandTotal) {
    MaterialGrid grid;
    // Fills the header rows; rows 2 to 4 get named entries and row 8 only a grand total in its
    // last column, leaving rows 5 to 7 empty.
    SetMaterialListHeaders(grid, true);
    grid[2] = {"QV 575A-24 / JX 14 x", "120.5", "12.00", "1.446", "1", "10", "14.46", ""};
    grid[3] = {"WT 12", "30.0", "12.00", "0.360", "2", "20", "7.20", ""};
    grid[4] = {"JX 14", "60.0", "7.20", "0.432", "1", "10", "4.32", ""};
    grid[8] = {"", "", "", "", "", "", "", grandTotal};
    return grid;
}

TEST(PrintSummary, MaterialListOnlyWithAPositiveGrandTotal) {
    struct Case {
        std::string total;
        char separator;
        bool printed;
    };
    // Empty, dashed, zero and negative totals hide the list; "25.98" counts only with '.' as the
    // separator, and "25,98" only with ','.
    const Case cases[] = {{"", '.', false},     {" ---- ", '.', false}, {"0", '.', false},
                          {"-3.5", '.', false}, {"25.98", '.', true},   {"25,98", ',', true},
                          {"25.98", ',', false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total + " with " + c.separator);
        RecordingCanvas canvas(600);
        PrintReportInput in = SummaryInput();
        in.design.grid = FilledGrid(c.total);
        in.design.fmt.decimalSeparator = c.separator;
        in.design.totalWallLength = "36.00";
        in.design.totalWallUnit = "m";
        PrintReport(canvas, in);
        // The list's heading and its total wall length line appear or disappear together.
        EXPECT_EQ(FindText(canvas.ops, " MATERIAL LIST") != nullptr, c.printed);
        EXPECT_EQ(FindText(canvas.ops, " Total wall length :   36.00  m") != nullptr, c.printed);
    }
}

TEST(PrintSummary, MaterialListRowsCellsAndShading) {
    RecordingCanvas canvas(600);
    PrintReportInput in = SummaryInput();
    in.design.grid = FilledGrid("25.98");
    PrintReport(canvas, in);
    const auto& ops = canvas.ops;

    std::vector<const Op*> frames;
    std::vector<const Op*> fills;
    for (const Op& op : ops) {
        if (op.kind == Kind::Frame) {
            frames.push_back(&op);
        } else if (op.kind == Kind::Fill) {
            fills.push_back(&op);
        }
    }
    // Rows 0 to 4 (2 headers, 3 named) and row 8 (grand total without a name); 5 to 7 are empty.
    ASSERT_EQ(frames.size(), 6u * 8u);
    ASSERT_EQ(fills.size(), frames.size());
    const int H = 162;
    // The text's vertical offset in a 162 px row with 95 px text: 33.5 goes to the even 34.
    const int v = Nearest((H - 95) / 2.0);
    // The summary ends after its 15 entries: 450 + 344 + 324 + 2430 = 3548; the list's first row
    // is three lines lower, at 4034.
    const int summaryEnd = 450 + 2 * 172 + 2 * H + 15 * H;
    const int firstRow = summaryEnd + 2 * H + H;
    // The name column is 1.5 x 478 = 717 px wide, the other seven are 478 px each.
    const int widths[8] = {717, 478, 478, 478, 478, 478, 478, 478};
    for (int r = 0; r < 6; ++r) {
        int x = 450;
        for (int c = 0; c < 8; ++c) {
            SCOPED_TRACE("row " + std::to_string(r) + " column " + std::to_string(c));
            // Printed rows follow each other without gaps, so the grand-total row sits directly
            // under the last named row.
            const PrintRect cell{x, firstRow + r * H, x + widths[c], firstRow + r * H + H};
            const Op& frame = *frames[static_cast<std::size_t>(r * 8 + c)];
            const Op& fill = *fills[static_cast<std::size_t>(r * 8 + c)];
            EXPECT_EQ(frame.rect, cell);
            EXPECT_EQ(frame.pen, kPrintBlack);
            EXPECT_EQ(fill.rect, cell);
            EXPECT_TRUE(fill.brushSolid);
            // Both header rows and the name column are shaded silver; every other cell is white.
            EXPECT_EQ(fill.brush, (r <= 1 || c == 0) ? kPrintSilver : kPrintWhite);
            x += widths[c];
        }
    }
    // A cell text is centred, clipped to its cell, drawn without a background.
    const Op* weight = FindText(ops, "120.5");
    ASSERT_NE(weight, nullptr);
    EXPECT_EQ(weight->rect, (PrintRect{1167, firstRow + 2 * H, 1645, firstRow + 3 * H}));
    // At 10 pt a character is 41 px: (478 - 205) / 2 = 136.5 goes to the even 136, so the text
    // starts at 1303.
    EXPECT_EQ(weight->x, 1167 + Nearest((478 - 5 * 41) / 2.0));
    EXPECT_EQ(weight->y, firstRow + 2 * H + v);
    EXPECT_FALSE(weight->brushSolid);
    // Wider than its cell: drawn from 4 units in.
    const Op* name = FindText(ops, "QV 575A-24 / JX 14 x");
    ASSERT_NE(name, nullptr);
    // 20 characters of 41 px are 820 px, more than the 717 px cell, so centring gives way to a
    // fixed 4 px inset from 450.
    EXPECT_EQ(name->x, 454);

    const Op* total = FindText(ops, " Total wall length :   " + in.design.totalWallLength + "  " +
                                        in.design.totalWallUnit);
    ASSERT_NE(total, nullptr);
    // The total line is two lines below the top of the last printed row (row index 5).
    EXPECT_EQ(total->y, firstRow + 5 * H + 2 * H);
}

TEST(PrintReportDocument, EmptyListWithoutBuiltUpPageGivesAnEmptyDocument) {
    // Both report kinds (summary and table) behave the same with an empty list.
    for (const bool table : {false, true}) {
        RecordingCanvas canvas(600);
        PrintReportInput in = SummaryInput();
        in.PrintSelectedOnly = table;
        in.listLineCount = 0;
        EXPECT_EQ(PrintReport(canvas, in), PrintOutcome::Printed);
        // Only Title, Begin and End: no frame, no summary, yet the outcome is still Printed.
        ASSERT_EQ(canvas.ops.size(), 3u);
        EXPECT_EQ(canvas.ops[0].kind, Kind::Title);
        EXPECT_EQ(canvas.ops[1].kind, Kind::Begin);
        EXPECT_EQ(canvas.ops[2].kind, Kind::End);

        // The built-up page prints its summary even with an empty list.
        in.builtUpEnabled = true;
        RecordingCanvas builtUp(600);
        PrintReport(builtUp, in);
        EXPECT_NE(FindText(builtUp.ops, "Page - 1 -"), nullptr);
    }
}

TEST(PrintReportDocument, APrinterThatCannotBeOpenedGetsNothingDrawn) {
    for (const bool table : {false, true}) {
        RecordingCanvas canvas(600);
        // With the open refused nothing past Begin is drawn and EndDoc is never called.
        canvas.opens = false;
        PrintReportInput in = SummaryInput();
        in.PrintSelectedOnly = table;
        EXPECT_EQ(PrintReport(canvas, in), PrintOutcome::Failed);
        ASSERT_EQ(canvas.ops.size(), 2u);
        EXPECT_EQ(canvas.ops[1].kind, Kind::Begin);
    }
}

TEST(PrintReportDocument, ADocumentThePrinterDidNotTakeWholeIsIncomplete) {
    struct Case {
        const char* what;
        bool table;
        int listLineCount;
    };
    // The empty-document case shows the outcome holds even when nothing but Title, Begin and End
    // was recorded.
    const Case cases[] = {{"summary", false, 3}, {"table", true, 3}, {"empty document", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingCanvas canvas(600);
        canvas.ends = false;
        PrintReportInput in = SummaryInput();
        in.PrintSelectedOnly = c.table;
        in.listLineCount = c.listLineCount;
        // Incomplete is reported only because EndDoc returned false; every drawing call has
        // already gone through.
        EXPECT_EQ(PrintReport(canvas, in), PrintOutcome::Incomplete);
        // Drawn to the end and ended: the caller only has to tell the user.
        EXPECT_EQ(canvas.ops.back().kind, Kind::End);
    }
}

// Combination tables for the printed table: names grouped by their first 7 characters.
CombinationTables TableOf(const std::vector<std::string>& names) {
    CombinationTables t;
    t.CombinationCount = static_cast<std::int32_t>(names.size());
    for (const auto& name : names) {
        t.CombinationNames.push_back(String35::FromBytes(name));
    }
    // Entry 0 is left unused: CombProps is indexed from 1 to kCombPropCount, and every combination
    // gets the same value for a property.
    const double values[kCombPropCount + 1] = {0,   250000, 2500,  1800, 180.26, 450, 500,
                                               500, 900,    2.135, 3100, 2.4,    77};
    for (int k = 1; k <= kCombPropCount; ++k) {
        t.CombProps[static_cast<std::size_t>(k)].assign(names.size(), values[k]);
    }
    return t;
}

struct TableRun {
    // The tables live in the run so that the input's pointer set by Bind keeps pointing at them
    // for the whole test.
    CombinationTables tables;
    std::vector<std::int32_t> listed;
    PrintReportInput in;
};

TableRun TableInput(const std::vector<std::string>& names, int kingPiles) {
    TableRun run;
    run.tables = TableOf(names);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // By default every combination is listed once, in its table order.
        run.listed.push_back(static_cast<std::int32_t>(i));
    }
    run.in = SummaryInput();
    run.in.PrintSelectedOnly = true;
    // Wide enough for the table at 13 pt: R = 7050.
    run.in.device.physicalWidth = run.in.device.printableWidth = 7500;
    // The king-pile count is the size of the row groups that the grouping and page-break tests
    // use.
    run.in.KingPileCount = kingPiles;
    run.in.listLineCount = static_cast<int>(names.size());
    return run;
}

// Called on the run in its final variable; the bad-index test calls it again after changing listed
// so the input sees the new list.
void Bind(TableRun& run) {
    run.in.tables = &run.tables;
    run.in.listed = run.listed;
}

// The top of each name cell, by row, on the first attempt that was not erased.
std::vector<int> NameRowTops(const std::vector<Op>& ops, const std::vector<std::string>& names) {
    std::vector<int> tops;
    for (const auto& name : names) {
        const auto found = Texts(ops, " " + name);
        tops.push_back(found.empty() ? -1 : found.back()->rect.top);
    }
    return tops;
}

TEST(PrintTable, ValueCellsInBothUnitSystems) {
    struct Case {
        bool metric;
        std::vector<std::string> values;
        std::vector<std::string> units;
    };
    const Case cases[] = {
        {true,
         {"2500", "3100", " 1800", " 250000", " 180.3", " 450.0", " 500.0", " 500.0", " 900",
          " 2.135", " 2.400"},
         {" (cm3/m) ", " (cm3/m) ", " (cm3/m) ", "   (cm4/m) ", " (cm2/m) ", " (kg/m2) ",
          " (kg/m2) ", " (kg/m2) ", " (cm3/m) ", "     (m) ", "     (m) "}},
        // 500 / 4.882445 = 102.4077 (with the screen's 4.883 it would be 102.40).
        {false,
         {"46.5", "57.7", " 33.5", " 1831", " 8.52", " 92.17", " 102.41", " 102.41", " 16.7",
          " 84.06", " 94.49"},
         {"  (in3/ft) ", "  (in3/ft) ", "  (in3/ft) ", "    (in4/ft) ", "  (in2/ft) ", "  (lb/ft2)",
          "  (lb/ft2)", "  (lb/ft2)", "  (in3/ft) ", "    (in.)", "    (in.)"}},
    };
    const std::vector<std::string> headings{" Wel,QV_1 ", " Wel,QV_2 ", " Wel,WTH ", "      Ix ",
                                            "  Ax,QVN ",  "  m 60% ",   "  m 80% ",  "  m 100% ",
                                            "  Wel,JX ",  "  b sys.",   "  b nom."};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metric ? "metric" : "imperial");
        TableRun run = TableInput({"QV 575A-12 / JX 12"}, 1);
        Bind(run);
        run.in.design.metric = c.metric;
        RecordingCanvas canvas(600);
        PrintReport(canvas, run.in);
        const auto& ops = canvas.ops;
        const Op* name = FindText(ops, " QV 575A-12 / JX 12");
        ASSERT_NE(name, nullptr);
        // Each value cell shares the top of its row's name cell.
        const int valueTop = name->rect.top;
        // 13 pt: 108 px, a character 54 px wide.
        const int wide = Nearest(1.2 * 8 * 54), narrow = Nearest(1.2 * 7 * 54);
        int x = name->rect.right;
        EXPECT_EQ(name->rect.right - name->rect.left, Nearest(1.05 * 18 * 54));
        // The first four columns are wide, the remaining seven narrow, laid out left to right from
        // the name cell's right edge.
        for (std::size_t col = 0; col < 11; ++col) {
            SCOPED_TRACE(headings[col]);
            const int W = col < 4 ? wide : narrow;
            const auto values = Texts(ops, c.values[col]);
            const auto it = std::find_if(values.begin(), values.end(),
                                         [&](const Op* op) { return op->rect.left == x; });
            ASSERT_NE(it, values.end());
            const Op& value = **it;
            EXPECT_EQ(value.rect, (PrintRect{x, valueTop, x + W, valueTop + 124}));
            EXPECT_EQ(value.x,
                      x + Nearest(0.8 * (W - 54.0 * static_cast<double>(c.values[col].size()))));
            EXPECT_EQ(value.font.bold, col == 0);
            const Op* heading = FindText(ops, headings[col]);
            ASSERT_NE(heading, nullptr);
            EXPECT_EQ(heading->rect.left, x);
            // Headings are drawn three lines above the first row's values and units two lines
            // above, at the same left edge as their column.
            EXPECT_EQ(heading->y, valueTop - 3 * 124);
            EXPECT_EQ(heading->font.bold, col == 0);
            const auto units = Texts(ops, c.units[col]);
            ASSERT_FALSE(units.empty());
            EXPECT_TRUE(std::any_of(units.begin(), units.end(), [&](const Op* op) {
                return op->rect.left == x && op->y == valueTop - 2 * 124;
            }));
            x += W;
        }
        const Op* combination = FindText(ops, "Combination");
        ASSERT_NE(combination, nullptr);
        EXPECT_EQ(combination->y, valueTop - 3 * 124);
    }
}

TEST(PrintTable, HalfLineGapsOnlyBetweenNameGroupsInCatalogueOrder) {
    // Groups of two king piles; the first 7 characters change between rows 1 and 2 (and 3
    // and 4 start a new king-pile group anyway).
    const std::vector<std::string> names{"QV 575A-12 / JX 12", "QV 575A-14 / JX 12",
                                         "QV 575B-12 / JX 12", "QV 575B-14 / JX 12"};
    for (const bool catalogueOrder : {true, false}) {
        SCOPED_TRACE(catalogueOrder ? "catalogue order" : "sorted");
        TableRun run = TableInput(names, 3);
        Bind(run);
        // Catalogue order decides whether a change in the names' first 7 characters adds a
        // half-line gap.
        run.in.catalogueOrder = catalogueOrder;
        RecordingCanvas canvas(600);
        PrintReport(canvas, run.in);
        const auto tops = NameRowTops(canvas.ops, names);
        const int H = 124;
        // Row 0 carries the heading: its values sit 3 lines down, the next row 4 lines down.
        EXPECT_EQ(tops[1] - tops[0], H + 0);
        // "QV 575A" becomes "QV 575B" here, so catalogue order adds H / 2 = 62 px.
        EXPECT_EQ(tops[2] - tops[1], H + (catalogueOrder ? H / 2 : 0));
        // Row 3 starts a new group of three: a line for the group rule.
        EXPECT_EQ(tops[3] - tops[2], 2 * H);
    }
}

TEST(PrintTable, RowsAlternateClearAndSilverAndGroupsGetAGreyRule) {
    const std::vector<std::string> names{"QV 575A-12 / JX 12", "QV 575A-14 / JX 12",
                                         "QV 575A-24 / JX 12", "QV 575A-26 / JX 12"};
    // Groups of two: rows 0 and 1 form the first group, rows 2 and 3 the second.
    TableRun run = TableInput(names, 2);
    Bind(run);
    RecordingCanvas canvas(600);
    PrintReport(canvas, run.in);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Op* name = FindText(canvas.ops, " " + names[i]);
        ASSERT_NE(name, nullptr);
        // Odd rows are drawn on a solid silver background, even rows without a background.
        EXPECT_EQ(name->brushSolid, i % 2 == 1) << i;
        if (name->brushSolid) {
            EXPECT_EQ(name->brush, kPrintSilver);
        }
    }
    std::vector<const Op*> greyLines;
    for (const Op& op : canvas.ops) {
        if (op.kind == Kind::LineTo && op.pen == kPrintGrey) {
            greyLines.push_back(&op);
        }
    }
    // Before the first group (no table yet: zero length), under the heading, before group 2.
    ASSERT_EQ(greyLines.size(), 3u);
    EXPECT_EQ(greyLines[0]->rect.left, greyLines[0]->rect.right);
    const int tableRight = greyLines[1]->rect.right;
    EXPECT_GT(tableRight, 450);
    EXPECT_EQ(greyLines[2]->rect.left, 450);
    EXPECT_EQ(greyLines[2]->rect.right, tableRight);
    const Op* third = FindText(canvas.ops, " " + names[2]);
    // The rule between groups sits in the extra line above the group's first row, half a line (62
    // px) below that line's top.
    EXPECT_EQ(greyLines[2]->rect.top, third->rect.top - 124 + 62);
}

TEST(PrintTable, PagesBreakBeforeAGroupThatDoesNotFit) {
    std::vector<std::string> names;
    for (int i = 0; i < 120; ++i) {
        // Four names per king-pile group; the first 7 characters never change, so no half-line
        // gaps are added and only group size and page height decide the breaks.
        names.push_back("QV 575A-" + std::to_string(10 + i / 4) + " / JX " + std::to_string(i % 4));
    }
    TableRun run = TableInput(names, 4);
    Bind(run);
    RecordingCanvas canvas(600);
    EXPECT_EQ(PrintReport(canvas, run.in), PrintOutcome::Printed);
    const auto& ops = canvas.ops;
    const int pages = std::count_if(ops.begin(), ops.end(),
                                    [](const Op& op) { return op.kind == Kind::NewPage; }) +
                      1;
    ASSERT_GE(pages, 3);
    // Each page frame reseeds once, so the reseed count equals the page count.
    EXPECT_EQ(canvas.reseeds, pages);
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        const auto frames = Texts(ops, "Page - " + std::to_string(p) + " -");
        ASSERT_EQ(frames.size(), 1u);
        // Each page's frame is drawn while the canvas is on that page, and carries that page's
        // number.
        EXPECT_EQ(frames[0]->page, p);
        // Each page starts its table with the headings.
        EXPECT_EQ(
            std::count_if(ops.begin(), ops.end(),
                          [&](const Op& op) { return op.page == p && op.text == "Combination"; }),
            1);
    }
    // Every row is printed once, within the frame, and a group never spans two pages.
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto rows = Texts(ops, " " + names[i]);
        ASSERT_EQ(rows.size(), 1u) << names[i];
        // Rows end at or above B = 6476 and start below T = 450.
        EXPECT_LE(rows[0]->rect.bottom, 6476) << names[i];
        EXPECT_GT(rows[0]->rect.top, 450) << names[i];
        if (i % 4 != 0) {
            // Checks against the previous name only within a group of four (i % 4 != 0), so a
            // group never starts on one page and ends on the next.
            EXPECT_EQ(rows[0]->page, Texts(ops, " " + names[i - 1])[0]->page) << names[i];
        }
    }
    EXPECT_EQ(ops.back().kind, Kind::End);
}

// Text metrics of the recording canvas at 300 dpi.
int PixelsAt300(int size) { return size * 300 / 72; }
int LineAt300(int size) { return PixelsAt300(size) * 115 / 100; }

TEST(PrintTable, NarrowPaperShrinksTheTableByMeasuringAndDrawsItOnce) {
    const std::vector<std::string> names{"QV 575A-12 / JX 12", "QV 575A-14 / JX 12"};
    TableRun run = TableInput(names, 1);
    Bind(run);
    // 9.33 in wide at 300 dpi: L = T = 225, R = 2575.
    run.in.device = {300, 300, 0, 0, 2800, 3300, 2800, 3300};
    RecordingCanvas canvas(300);
    EXPECT_EQ(PrintReport(canvas, run.in), PrintOutcome::Printed);
    const auto& ops = canvas.ops;

    // At size s a character is s x 300 / 72 / 2 px; the table is 1.05 x 18 characters plus
    // 4 cells of 1.2 x 8 and 7 cells of 1.2 x 7 characters, about 136 characters.
    const auto tableWidth = [](int size) {
        const int ch = PixelsAt300(size) / 2;
        return Nearest(1.05 * 18 * ch) + 4 * Nearest(1.2 * 8 * ch) + 7 * Nearest(1.2 * 7 * ch);
    };
    int fits = 13;
    // Sizes tried from 13 down: 13 pt needs 3135 px, 12 pt 2902, 11 pt 2555, all wider than 2350;
    // 10 pt needs 2322 and ends at 2547.
    while (fits > kSmallestTableFontSize && 225 + tableWidth(fits) > 2575) {
        --fits;
    }
    ASSERT_EQ(fits, 10);

    // Nothing is painted over: the sizes that did not fit were never drawn, so the document's
    // text holds every row once.
    EXPECT_TRUE(
        std::none_of(ops.begin(), ops.end(), [](const Op& op) { return op.kind == Kind::Fill; }));
    for (const std::string& text : {std::string("Combination"), std::string(" Wel,QV_1 "),
                                    std::string("  b nom."), " " + names[0], " " + names[1]}) {
        SCOPED_TRACE(text);
        const auto found = Texts(ops, text);
        ASSERT_EQ(found.size(), 1u);
        // Every table text found is at the size that fits, and each only once.
        EXPECT_EQ(found[0]->font.size, fits);
    }

    // Where the shrinking table used to end up: its rows start two lines below the summary's
    // first line (the group rule's line, then the headings), the values three lines lower.
    const int H1 = Nearest(1.5 * LineAt300(12)), summaryH = Nearest(1.7 * LineAt300(10));
    const int H = LineAt300(fits);
    const int headings = 225 + 2 * H1 + 2 * summaryH + 2 * H;
    EXPECT_EQ(Texts(ops, "Combination")[0]->rect.top, headings);
    EXPECT_EQ(Texts(ops, " " + names[0])[0]->rect.top, headings + 3 * H);
    // Every row starts a group of one king pile: a line for its rule.
    EXPECT_EQ(Texts(ops, " " + names[1])[0]->rect.top, headings + 5 * H);
    int right = 0;
    for (const Op& op : ops) {
        if (op.kind == Kind::TextRect && op.font.size == fits) {
            right = std::max(right, op.rect.right);
        }
    }
    // The widest table cell ends exactly where the fitting width says: 225 + 2322 = 2547.
    EXPECT_EQ(right, 225 + tableWidth(fits));

    // The pen is one unit thinner for every point the table shrank: the frame's 5 (9 pt
    // "Mg" is 42 px high) becomes 2. The rule above the first row has no table to span yet.
    std::vector<const Op*> rules;
    for (const Op& op : ops) {
        if (op.kind == Kind::LineTo && op.pen == kPrintGrey) {
            rules.push_back(&op);
        }
    }
    ASSERT_EQ(rules.size(), 3u); // before row 0, under the headings, before row 1
    EXPECT_EQ(rules[0]->rect.left, rules[0]->rect.right);
    for (const Op* rule : rules) {
        // The frame's 5 = Nearest(42 / 8) minus 3 for the three points given up between 13 and 10
        // pt.
        EXPECT_EQ(rule->penWidth, 2);
    }
    EXPECT_EQ(rules[2]->rect.right, 225 + tableWidth(fits));
    EXPECT_EQ(ops.back().kind, Kind::End);
}

// A king-pile group too tall for the first page at 13 pt but not at the size the narrow
// paper takes: the table starts on the first page, below the title.
TEST(PrintTable, AShrunkTableStartsOnTheFirstPageWhenItFitsThere) {
    const std::vector<std::string> names{"QV 575A-12 / JX 12", "QV 575A-14 / JX 12",
                                         "QV 575A-24 / JX 12", "QV 575A-26 / JX 12"};
    TableRun run = TableInput(names, 4);
    Bind(run);
    // 9.33 in wide and 4 in high at 300 dpi: B = 930. The group starts a line below the
    // summary's first line (557) and needs six more: at 13 pt (62 px) it would end at
    // 557 + 7 x 62 = 991, past B; at 10 pt (47 px) it ends at 886.
    run.in.device = {300, 300, 0, 0, 2800, 1200, 2800, 1200};
    RecordingCanvas canvas(300);
    EXPECT_EQ(PrintReport(canvas, run.in), PrintOutcome::Printed);
    EXPECT_TRUE(std::none_of(canvas.ops.begin(), canvas.ops.end(),
                             [](const Op& op) { return op.kind == Kind::NewPage; }));
    const auto first = Texts(canvas.ops, " " + names[0]);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->page, 1);
    // The whole group was drawn on page 1 at the shrunk size, with no page break.
    EXPECT_EQ(first[0]->font.size, 10);
}

TEST(PrintTable, TooNarrowEvenAtTheSmallestSizeStillEnds) {
    TableRun run = TableInput({"QV 575A-12 / JX 12"}, 1);
    Bind(run);
    // 600 px wide leaves 150 px for the table, less than it needs at any size, so shrinking stops
    // at the smallest size.
    run.in.device = {300, 300, 0, 0, 600, 3300, 600, 3300};
    RecordingCanvas canvas(300);
    EXPECT_EQ(PrintReport(canvas, run.in), PrintOutcome::Printed);
    const auto rows = Texts(canvas.ops, " QV 575A-12 / JX 12");
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back()->font.size, kSmallestTableFontSize);
    // Even when the table never fits, the document is still ended rather than left open.
    EXPECT_EQ(canvas.ops.back().kind, Kind::End);
}

TEST(PrintTable, ExplanationLinesAndBadIndicesAreNotLookedUp) {
    TableRun run = TableInput({"QV 575A-12 / JX 12", "QV 575A-14 / JX 12"}, 1);
    // Index 0 is not listed, and 7 and -1 fall outside the two combinations, so only index 1
    // produces a row.
    run.listed = {1, 7, -1};
    Bind(run);
    RecordingCanvas canvas(600);
    EXPECT_EQ(PrintReport(canvas, run.in), PrintOutcome::Printed);
    EXPECT_EQ(FindText(canvas.ops, " QV 575A-12 / JX 12"), nullptr);
    EXPECT_NE(FindText(canvas.ops, " QV 575A-14 / JX 12"), nullptr);

    // A list of explanation lines only: the page and its title, no table.
    run.listed.clear();
    Bind(run);
    RecordingCanvas messages(600);
    PrintReport(messages, run.in);
    EXPECT_NE(FindText(messages.ops, "Page - 1 -"), nullptr);
    EXPECT_EQ(FindText(messages.ops, "Combination"), nullptr);
}

class StopAtPage : public PrintProgress {
public:
    explicit StopAtPage(int stop) : m_stop(stop) {}
    // Records each call's rowsDrawn and the latest total; returns true while fewer than m_stop
    // calls have been made, so StopAtPage(3) allows two calls and stops on the third.
    bool Continue(int rowsDrawn, int rowsTotal) override {
        calls.push_back(rowsDrawn);
        total = rowsTotal;
        return static_cast<int>(calls.size()) < m_stop;
    }
    std::vector<int> calls;
    int total = 0;

private:
    int m_stop;
};

TEST(PrintTable, ProgressIsAskedAtTheStartAndBeforeEveryNewPageAndCanStopTheJob) {
    std::vector<std::string> names;
    // 200 combinations in groups of two span at least three pages, which gives several progress
    // calls.
    for (int i = 0; i < 200; ++i) {
        names.push_back("QV 575A-" + std::to_string(i));
    }
    TableRun run = TableInput(names, 2);
    Bind(run);

    RecordingCanvas all(600);
    StopAtPage never(1000);
    EXPECT_EQ(PrintReport(all, run.in, &never), PrintOutcome::Printed);
    const auto newPages = static_cast<std::size_t>(std::count_if(
        all.ops.begin(), all.ops.end(), [](const Op& op) { return op.kind == Kind::NewPage; }));
    ASSERT_GE(newPages, 2u);
    // One call before the first row, with 0 rows drawn, and one before every new page; the counts
    // never go down.
    EXPECT_EQ(never.calls.size(), newPages + 1);
    EXPECT_EQ(never.calls.front(), 0);
    EXPECT_EQ(never.total, 200);
    EXPECT_TRUE(std::is_sorted(never.calls.begin(), never.calls.end()));

    RecordingCanvas stopped(600);
    // The third call is the one before the second new page, so the job stops after exactly one
    // NewPage.
    StopAtPage second(3);
    EXPECT_EQ(PrintReport(stopped, run.in, &second), PrintOutcome::Cancelled);
    EXPECT_EQ(std::count_if(stopped.ops.begin(), stopped.ops.end(),
                            [](const Op& op) { return op.kind == Kind::NewPage; }),
              1);
    // Stopped before the second new page: nothing after it, and the job is not ended.
    EXPECT_NE(stopped.ops.back().kind, Kind::End);
    EXPECT_EQ(FindText(stopped.ops, " " + names[199]), nullptr);
}

} // namespace
} // namespace qvjx
