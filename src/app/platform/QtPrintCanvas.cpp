#include "app/platform/QtPrintCanvas.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPrinter>
#include <QRegularExpression>
#include <algorithm>

namespace qvjx {

namespace {

QColor Colour(Rgb c) { return QColor(c.red, c.green, c.blue); }

QRect Rect(const PrintRect& r) {
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

QString Text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A PDF ends with the offset of its cross-reference table and "%%EOF". A file cut short (a
// full disk, a file-size limit) lacks that end; one that lost bytes on the way has the
// table elsewhere than its end says.
bool PdfFileIsWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    constexpr qint64 kTrailerBytes = 64;
    const qint64 size = file.size();
    if (!file.seek(std::max<qint64>(0, size - kTrailerBytes))) {
        return false;
    }
    static const QRegularExpression trailer(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
    const QRegularExpressionMatch match =
        trailer.match(QString::fromLatin1(file.read(kTrailerBytes)));
    if (!match.hasMatch()) {
        return false;
    }
    const qint64 table = match.captured(1).toLongLong();
    return table < size && file.seek(table) && file.read(4) == "xref";
}

} // namespace

QtPrintCanvas::QtPrintCanvas(QPrinter& printer) : m_printer(printer), m_metrics(m_font, &printer) {
    // Text is measured with the printer's own metrics, not the screen's.
    m_font.setHintingPreference(QFont::PreferNoHinting);
}

PrintDeviceMetrics QtPrintCanvas::Metrics(const QPrinter& printer) {
    PrintDeviceMetrics m;
    m.dpiX = printer.logicalDpiX();
    m.dpiY = printer.logicalDpiY();
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    m.offsetX = page.left() - paper.left();
    m.offsetY = page.top() - paper.top();
    m.physicalWidth = paper.width();
    m.physicalHeight = paper.height();
    m.printableWidth = page.width();
    m.printableHeight = page.height();
    return m;
}

void QtPrintCanvas::SetTitle(const std::string& title) { m_printer.setDocName(Text(title)); }

bool QtPrintCanvas::BeginDoc() {
    m_page = 1;
    if (!m_painter.begin(&m_printer)) {
        return false;
    }
    m_painter.setFont(m_font);
    ClipToPrintableArea();
    return true;
}

void QtPrintCanvas::ClipToPrintableArea() {
    // A printer cannot print outside its printable area; a PDF page could, in its margins.
    m_painter.setClipRect(
        QRect(QPoint(0, 0), m_printer.pageRect(QPrinter::DevicePixel).toRect().size()));
}

void QtPrintCanvas::NewPage() {
    m_printer.newPage();
    ++m_page;
    ClipToPrintableArea();
}

bool QtPrintCanvas::EndDoc() {
    if (!m_painter.isActive()) {
        return false;
    }
    const bool ended = m_painter.end();
    if (!ended || m_printer.printerState() == QPrinter::Error) {
        return false;
    }
    // Qt's PDF writer ends the document and reports success even when its file could not be
    // written to the end; only the file itself shows it. A device (a pipe, /dev/null) cannot
    // be read back and is taken as it is.
    const QString file = m_printer.outputFileName();
    if (m_printer.outputFormat() == QPrinter::PdfFormat && !file.isEmpty() &&
        QFileInfo(file).isFile()) {
        return PdfFileIsWhole(file);
    }
    return true;
}

void QtPrintCanvas::SetFont(const CanvasFont& font) {
    m_font.setFamily(Text(font.name));
    m_font.setPointSize(font.size);
    m_font.setBold(font.bold);
    m_fontColour = Colour(font.colour);
    m_metrics = QFontMetrics(m_font, &m_printer);
    if (m_painter.isActive()) {
        m_painter.setFont(m_font);
    }
}

void QtPrintCanvas::SetPen(Rgb colour, int width) {
    m_penColour = Colour(colour);
    m_penWidth = std::max(1, width);
}

void QtPrintCanvas::SetBrush(Rgb colour, bool solid) {
    m_brushColour = Colour(colour);
    m_brushSolid = solid;
}

void QtPrintCanvas::MoveTo(int x, int y) { m_pen = QPoint(x, y); }

void QtPrintCanvas::LineTo(int x, int y) {
    const QPoint to(x, y);
    if (to != m_pen) {
        m_painter.setPen(QPen(m_penColour, m_penWidth, Qt::SolidLine, Qt::FlatCap));
        m_painter.drawLine(m_pen, to);
    }
    m_pen = to;
}

void QtPrintCanvas::DrawText(int x, int y, const QString& text) {
    m_painter.setPen(m_fontColour);
    m_painter.drawText(QPoint(x, y + m_metrics.ascent()), text);
}

void QtPrintCanvas::TextOut(int x, int y, const std::string& text) {
    const QString t = Text(text);
    const int width = m_metrics.horizontalAdvance(t);
    // A solid brush paints the text's background, as an opaque text would.
    if (m_brushSolid) {
        m_painter.fillRect(QRect(x, y, width, m_metrics.height()), m_brushColour);
    }
    DrawText(x, y, t);
    m_pen = QPoint(x + width, y);
}

void QtPrintCanvas::TextRect(const PrintRect& clip, int x, int y, const std::string& text) {
    const QRect r = Rect(clip);
    if (m_brushSolid) {
        m_painter.fillRect(r, m_brushColour);
    }
    const QString t = Text(text);
    // Most cell texts lie inside their cell; a clip for each would cost a graphics state on
    // the page, which makes long tables several times slower to print.
    const QRect extent(x, y, m_metrics.horizontalAdvance(t), m_metrics.height());
    if (r.contains(extent)) {
        DrawText(x, y, t);
        return;
    }
    m_painter.save();
    m_painter.setClipRect(r, Qt::IntersectClip);
    DrawText(x, y, t);
    m_painter.restore();
}

void QtPrintCanvas::FillRect(const PrintRect& rect) {
    m_painter.fillRect(Rect(rect), m_brushColour);
}

void QtPrintCanvas::FrameRect(const PrintRect& rect, Rgb colour) {
    const QRect r = Rect(rect);
    const QColor c = Colour(colour);
    m_painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
    m_painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
    m_painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
    m_painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
}

int QtPrintCanvas::TextWidth(const std::string& text) {
    return m_metrics.horizontalAdvance(Text(text));
}

int QtPrintCanvas::TextHeight(const std::string&) { return m_metrics.height(); }

void QtPrintCanvas::Reseed() { m_random.seed(QRandomGenerator::system()->generate()); }

int QtPrintCanvas::Random(int bound) {
    return bound < 1 ? 0 : static_cast<int>(m_random.bounded(bound));
}

} // namespace qvjx
