#pragma once

// The report layout's canvas on a Qt printer (a real printer or a PDF file): device units are
// the printer's pixels from the top left corner of its printable area, as the layout expects.

#include "reports/PrintReport.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRandomGenerator>

class QPrinter;

namespace qvjx {

class QtPrintCanvas : public PrintCanvas {
public:
    explicit QtPrintCanvas(QPrinter& printer);

    // What the layout needs to know of the printer's paper.
    static PrintDeviceMetrics Metrics(const QPrinter& printer);

    void SetTitle(const std::string& title) override;
    bool BeginDoc() override;
    void NewPage() override;
    bool EndDoc() override;
    int PageNumber() const override { return m_page; }

    void SetFont(const CanvasFont& font) override;
    void SetPen(Rgb colour, int width) override;
    void SetBrush(Rgb colour, bool solid) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, const std::string& text) override;
    void TextRect(const PrintRect& clip, int x, int y, const std::string& text) override;
    void FillRect(const PrintRect& rect) override;
    void FrameRect(const PrintRect& rect, Rgb colour) override;
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;
    void Reseed() override;
    int Random(int bound) override;

private:
    void DrawText(int x, int y, const QString& text);
    void ClipToPrintableArea();

    QPrinter& m_printer;
    QPainter m_painter;
    QFont m_font;
    QFontMetrics m_metrics; // of m_font on the printer
    QColor m_fontColour = Qt::black;
    QColor m_penColour = Qt::black;
    int m_penWidth = 1;
    QColor m_brushColour = Qt::white;
    bool m_brushSolid = false;
    QPoint m_pen;
    int m_page = 0;
    QRandomGenerator m_random;
};

} // namespace qvjx
