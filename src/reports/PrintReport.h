#pragma once

// The printed reports: the one-page design summary and the table of all listed combinations.
// The layout is drawn on an abstract printer canvas in device units, so it scales with the
// printer's resolution and can be checked without a printer. Texts handed to the canvas are
// UTF-8.

#include "catalogue/Catalogue.h"
#include "reports/TextReport.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qvjx {

struct Rgb {
    int red = 0, green = 0, blue = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kPrintBlack{0, 0, 0};
inline constexpr Rgb kPrintSilver{192, 192, 192};
inline constexpr Rgb kPrintGrey{128, 128, 128};
inline constexpr Rgb kPrintWhite{255, 255, 255};

struct PrintRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const PrintRect&) const = default;
};

struct CanvasFont {
    std::string name = "Arial";
    int size = 10; // points, at the printer's resolution
    bool bold = false;
    Rgb colour = kPrintBlack;
    bool operator==(const CanvasFont&) const = default;
};

// A printer and its canvas. Coordinates are device units from the top left corner of the
// printable area; a text's position is the top left corner of its line.
class PrintCanvas {
public:
    virtual ~PrintCanvas() = default;

    virtual void SetTitle(const std::string& title) = 0;
    // False when the printer or the output file cannot be opened.
    virtual bool BeginDoc() = 0;
    virtual void NewPage() = 0;
    // False when the printer or the output file did not take the whole document (a full disk,
    // a file-size limit).
    virtual bool EndDoc() = 0;
    virtual int PageNumber() const = 0; // from 1

    virtual void SetFont(const CanvasFont& font) = 0;
    virtual void SetPen(Rgb colour, int width) = 0;
    // A clear brush leaves what is under a text or a filled shape as it is.
    virtual void SetBrush(Rgb colour, bool solid) = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    // Leaves the pen after the text.
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    // The text clipped to `clip`, which is filled with the brush first unless it is clear.
    virtual void TextRect(const PrintRect& clip, int x, int y, const std::string& text) = 0;
    virtual void FillRect(const PrintRect& rect) = 0;
    // A border one device unit wide.
    virtual void FrameRect(const PrintRect& rect, Rgb colour) = 0;
    virtual int TextWidth(const std::string& text) = 0;
    virtual int TextHeight(const std::string& text) = 0;

    // The watermark's place changes from page to page and from job to job.
    virtual void Reseed() = 0;
    virtual int Random(int bound) = 0; // 0 .. bound - 1; 0 when bound < 1
};

// What the printer tells about its paper, all in device units.
struct PrintDeviceMetrics {
    int dpiX = 600, dpiY = 600;
    int offsetX = 0, offsetY = 0; // of the printable area on the paper
    int physicalWidth = 0, physicalHeight = 0;
    int printableWidth = 0, printableHeight = 0;
};

// The page frame's edges: left, top, right and bottom, the column unit and the frame spacing.
struct PageGeometry {
    int L = 0, T = 0, R = 0, B = 0, C = 0, p = 0;
    bool operator==(const PageGeometry&) const = default;
};
PageGeometry ComputePageGeometry(const PrintDeviceMetrics& device);

// The canvas font size for a point size at the printer's resolution, as a negative height.
int FontHeight(int pointSize, int dpiY);

// The smallest size the combination table shrinks to on narrow paper. Smaller text could not
// be read; a table that is still too wide is printed at this size and runs past the margin.
inline constexpr int kSmallestTableFontSize = 6;

struct SummaryEntry {
    std::string label, value, unit;
    bool operator==(const SummaryEntry&) const = default;
};

struct PrintReportInput {
    bool PrintSelectedOnly = false;
    PrintDeviceMetrics device;
    // The design as the window shows it (the same snapshot the text report is made of).
    TextReportInput design;
    long double SfMinResult = 0;
    std::string aboutVersion; // the about box's version caption
    std::string time;         // now, in the user's long time format

    // For the empty-report test: the number of lines of the combination list (including
    // the explanation lines of an empty search) and whether the built-up page is enabled.
    int listLineCount = 0;
    bool builtUpEnabled = false;

    // The combination table.
    const CombinationTables* tables = nullptr;
    int KingPileCount = 1;
    std::span<const std::int32_t> listed; // the combination of each listed line
    bool catalogueOrder = true;           // the sort order is the catalogue's
};

// The lines of the summary as printed, in order: the entries that apply and the moment of
// inertia line after the steel area.
std::vector<SummaryEntry> SummaryEntries(const PrintReportInput& in);

// Called when the combination table starts and before each of its new pages; false stops
// the job.
class PrintProgress {
public:
    virtual ~PrintProgress() = default;
    virtual bool Continue(int rowsDrawn, int rowsTotal) = 0;
};

enum class PrintOutcome { Printed, Cancelled, Failed, Incomplete };

// Prints one document. When the outcome is Cancelled the document is left open for the
// caller to abort; when it is Failed nothing could be drawn; when it is Incomplete the whole
// document was drawn and ended, but the printer or the file did not take all of it.
PrintOutcome PrintReport(PrintCanvas& canvas, const PrintReportInput& in,
                         PrintProgress* progress = nullptr);

// Draws the frame of the current page (watermark, rules, header and footer) and leaves the
// pen at (L, T + Nearest(0.5 p)) with the font at `fontSize`.
void PrintPageFrame(PrintCanvas& canvas, const PrintReportInput& in, int pageNumber, int fontSize,
                    const PageGeometry& g);

} // namespace qvjx
