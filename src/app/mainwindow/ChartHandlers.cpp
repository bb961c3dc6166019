// Window side of the chart page: when it can be used, drawing the list on it, choosing a
// combination by its point, and saving the chart as a picture.

#include <QAction>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QToolTip>
#include <array>
#include <string_view>

#include "app/mainwindow/QtText.h"
#include "app/mainwindow/StressesUnit1.h"
#include "app/platform/Platform.h"
#include "app/widgets/CombinationChart.h"
#include "app/widgets/CombinationListModel.h"
#include "design/Front.h"
#include "design/PropertyGrid.h"
#include "product/Product.h"

namespace qvjx {

namespace {

// The solution forms in the legend's order; a name with none of them is "Other".
constexpr std::array<std::string_view, 6> kChartForms = {"12", "14", "24", "26", "C1", "C23"};

// Returns the position of code in kChartForms, or 6 (the size) for "Other"; for example "C1" gives
// 4 and "13" gives 6.
std::uint8_t FormOf(std::string_view code) {
    for (std::size_t i = 0; i < kChartForms.size(); ++i) {
        if (code == kChartForms[i]) {
            return static_cast<std::uint8_t>(i);
        }
    }
    return static_cast<std::uint8_t>(kChartForms.size());
}

// The size of a saved picture, in pixels of the page at 96 dpi; PNG files are drawn at twice
// that, so they stay sharp when printed or shown on a dense screen.
constexpr int kPngScale = 2;

} // namespace

void TForm1::ShowChartAvailability() {
    // The chart is usable only while the list holds combination lines and at least one combination
    // is shown; the no-match lines do not count.
    const bool available = !doc.ShownCombinations.empty() && m_listModel->ListsCombinations();
    TabSheetChart->setEnabled(available);
    // The tab is hidden as well as disabled, so an unusable chart cannot be reached.
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheetChart), available);
}

void TForm1::RefreshChart() {
    ShowChartAvailability();
    // While the page is not on screen the redraw is put off and marked stale; TabSheetChartShow
    // and WriteChartFile redraw it when needed.
    if (!TabSheetChart->isVisible()) {
        m_chartStale = true;
        return;
    }
    m_chartStale = false;
    const bool listed = m_listModel->ListsCombinations();
    // When the list does not hold combinations, an empty span is passed, so the chart gets no
    // points and no forms.
    const std::span<const std::int32_t> shown =
        listed ? std::span<const std::int32_t>(doc.ShownCombinations)
               : std::span<const std::int32_t>();
    ChartInputs in;
    in.mode = doc.designMode;
    in.loads = doc.design.loads;
    in.fy = doc.design.fy;
    in.metric = doc.MetricUnits;
    std::vector<ChartPoint> points = ChartPoints(doc.combinations, shown, in);
    // The form of every combination, found once per catalogue: a redraw on each keystroke
    // would otherwise search every listed name again.
    const std::vector<String35>& names = doc.combinations.CombinationNames;
    // The form cache is rebuilt only when the number of combination names differs from the number
    // cached.
    if (m_chartFormOf.size() != names.size()) {
        m_chartFormOf.clear();
        m_chartFormOf.reserve(names.size());
        for (const String35& name : names) {
            m_chartFormOf.push_back(FormOf(SolutionCode(name.view())));
        }
    }
    std::vector<std::uint8_t> forms;
    forms.reserve(shown.size());
    for (const std::int32_t c : shown) {
        const auto i = static_cast<std::size_t>(c);
        // A shown index outside the cache is drawn as "Other" rather than read out of range.
        forms.push_back(i < m_chartFormOf.size() ? m_chartFormOf[i]
                                                 : static_cast<std::uint8_t>(kChartForms.size()));
    }
    // LightestFront returns indexes into points; the chart keeps them for drawing and for
    // Left/Right stepping.
    std::vector<std::size_t> front = LightestFront(points);
    Chart_QVJX->SetPoints(std::move(points), std::move(forms), std::move(front),
                          Utf8(ChartMassTitle(doc.MetricUnits)),
                          Utf8(ChartStrengthTitle(doc.designMode, doc.MetricUnits)));
    // The selection is drawn first, then the keyboard point is set to the same list row.
    ShowChartSelection();
    Chart_QVJX->SetKeyboardPoint(doc.selected);
}

void TForm1::ShowChartSelection() {
    if (!m_chartStale) {
        // While a built-up system is shown, no point is marked as selected.
        Chart_QVJX->SetSelected(doc.showsBuiltUp ? std::nullopt : doc.selected);
    }
}

void TForm1::TabSheetChartShow() {
    if (m_chartStale) {
        RefreshChart();
    }
    Chart_QVJX->SetKeyboardPoint(doc.selected);
    Chart_QVJX->setFocus(Qt::OtherFocusReason);
}

void TForm1::Chart_QVJXClick(std::size_t point) {
    // Chart points follow the order of ShownCombinations, so a point's index is its list row;
    // SelectListLine ignores rows outside that list.
    SelectListLine(static_cast<int>(point));
    ShowListSelection();
    Chart_QVJX->SetKeyboardPoint(doc.selected);
}

bool TForm1::Chart_QVJXKeyDown(int key) {
    const std::span<const ChartPoint> points = Chart_QVJX->Points();
    const std::optional<std::size_t> at = Chart_QVJX->KeyboardPoint();
    std::optional<std::size_t> next;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Right steps +1 and Left −1 along the lightest front, starting from the current keyboard
        // point.
        next = StepAlongFront(points, Chart_QVJX->Front(), at, key == Qt::Key_Right ? 1 : -1);
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        next = StepVertically(points, at, key == Qt::Key_Up);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter acts as a click on the keyboard point; the key is consumed even when there is no
        // point.
        if (at) {
            Chart_QVJXClick(*at);
        }
        return true;
    default:
        // Returning false lets the chart handle any other key itself.
        return false;
    }
    // With no point in that direction the keyboard point stays where it is and the key only beeps.
    if (!next) {
        m_platform.MessageBeep(Beep::Default);
        return true;
    }
    Chart_QVJX->SetKeyboardPoint(next);
    // The hint appears at the point's screen position, and only when the chart can give one.
    if (const auto pos = Chart_QVJX->PositionOf(*next)) {
        QToolTip::showText(Chart_QVJX->mapToGlobal(*pos), ChartHint(*next), Chart_QVJX);
    }
    return true;
}

QString TForm1::ChartHint(std::size_t point) const {
    const std::span<const ChartPoint> points = Chart_QVJX->Points();
    // A point outside either the chart's points or the shown list gives an empty hint.
    if (point >= points.size() || point >= doc.ShownCombinations.size()) {
        return {};
    }
    const auto c = static_cast<std::size_t>(doc.ShownCombinations[point]);
    const std::span<const std::size_t> front = Chart_QVJX->Front();
    const bool onFront = std::find(front.begin(), front.end(), point) != front.end();
    // A combination index outside the name table gives an empty name instead of reading past it.
    const QString name = c < doc.combinations.CombinationNames.size()
                             ? Text(doc.combinations.CombinationNames[c].view()).trimmed()
                             : QString();
    return Utf8(ChartPointHint(name.toStdString(), points[point], doc.designMode, doc.MetricUnits,
                               onFront, m_fmt));
}

void TForm1::PU_SaveChartClick(ChartFile kind) {
    const bool png = kind == ChartFile::Png;
    Platform::SaveFileRequest request;
    request.title = QString::fromLatin1(kSaveDialogTitle);
    request.directory = ReportDialogFolder();
    request.fileName = png ? QStringLiteral("chart.png") : QStringLiteral("chart.svg");
    request.defaultSuffix = png ? QStringLiteral("png") : QStringLiteral("svg");
    request.filter =
        png ? QStringLiteral("PNG pictures (*.png)") : QStringLiteral("SVG drawings (*.svg)");
    const auto path = m_platform.GetSaveFileName(this, request);
    // The report folder is remembered only when the chart file was written without error.
    if (path && WriteChartFile(*path, kind)) {
        RememberReportFolder(*path);
    }
}

bool TForm1::WriteChartFile(const QString& path, ChartFile kind) {
    // A chart left stale while its page was hidden is redrawn first, so the file holds the current
    // list.
    if (m_chartStale) {
        RefreshChart();
    }
    const QSize size = Chart_QVJX->size();
    QFile file(path);
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (ok && kind == ChartFile::Png) {
        // The image is kPngScale times the widget size in pixels, with a matching device pixel
        // ratio so rendering stays in widget units: a 597 × 552 chart gives a 1194 × 1104 PNG.
        QImage image(size * kPngScale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(kPngScale);
        // The image starts white, so unpainted areas are white rather than transparent.
        image.fill(Qt::white);
        QPainter painter(&image);
        Chart_QVJX->render(&painter, QRectF(QPointF(0, 0), size));
        painter.end();
        ok = image.save(&file, "PNG");
    } else if (ok) {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(Utf8(ChartStrengthTitle(doc.designMode, doc.MetricUnits)));
        QPainter painter(&svg);
        Chart_QVJX->render(&painter, QRectF(QPointF(0, 0), size));
        // The SVG result is whether the painter finished without error.
        ok = painter.end();
    }
    if (ok) {
        // Closing flushes the file; its error state then reports a failed write that the earlier
        // steps did not see.
        file.close();
        ok = file.error() == QFileDevice::NoError;
    }
    if (!ok) {
        // Without a file error the failure came from drawing or encoding, so a generic reason is
        // shown with the path.
        const QString reason = file.error() != QFileDevice::NoError ? file.errorString()
                                                                    : QStringLiteral("write error");
        m_platform.ShowError(this, QStringLiteral("%1\r\n%2").arg(reason, path));
    }
    return ok;
}

void TForm1::ConnectChartHandlers() {
    QStringList forms;
    // Legend entries follow kChartForms and end with "Other", so legend index i matches the value
    // FormOf returns.
    for (const std::string_view code : kChartForms) {
        forms << QStringLiteral("Solution ") +
                     QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size()));
    }
    forms << QStringLiteral("Other");
    Chart_QVJX->SetForms(forms);
    // The chart reports clicks, keys and hint requests through these callbacks, all of which read
    // the window's current document.
    Chart_QVJX->onPointClicked = [this](std::size_t point) { Chart_QVJXClick(point); };
    Chart_QVJX->onKey = [this](int key) { return Chart_QVJXKeyDown(key); };
    Chart_QVJX->hintOf = [this](std::size_t point) { return ChartHint(point); };
    connect(Chart_QVJX, &QWidget::customContextMenuRequested, this,
            [this](QPoint pos) { PopupMenuChart->popup(Chart_QVJX->mapToGlobal(pos)); });
    connect(PU_SaveChartPng, &QAction::triggered, this,
            [this] { PU_SaveChartClick(ChartFile::Png); });
    connect(PU_SaveChartSvg, &QAction::triggered, this,
            [this] { PU_SaveChartClick(ChartFile::Svg); });
}

} // namespace qvjx
