/*
 * Shows combinations as a scatter of strength against mass on a Qt Charts view. The axes are
 * fitted to the finite points, the lightest front is drawn as a line, and the selected and
 * keyboard points are two one-point scatter series drawn above the rest. The points themselves are
 * painted by ChartPointsItem, a graphics item inside the chart that reads the view's point and
 * form vectors through friendship and places them with ChartPosition, which uses the same axes and
 * plot area as the series. SetForms builds the legend and should come before SetPoints, which
 * hides the legend entries of absent forms; SetSelected and SetKeyboardPoint index the vectors
 * that SetPoints set. Mouse and key events turn into calls of the optional callbacks
 * onPointClicked, hintOf and onKey.
 */
#include "app/widgets/CombinationChart.h"

#include <QChart>
#include <QGraphicsItem>
#include <QKeyEvent>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace qvjx {

namespace {

// Mark sizes in view pixels: a plain point, the filled mark of the selected point drawn over it,
// and the dashed ring of the keyboard point, which is larger still so it shows around the
// selection.
constexpr qreal kMarkDiameter = 7;
constexpr qreal kSelectedDiameter = 15;
constexpr qreal kKeyboardDiameter = 21;
// How far from a point's centre the mouse still hits it, in pixels of the view.
constexpr qreal kReach = 6;

// Distinct on white and for the common kinds of colour blindness, in the order of the forms.
constexpr std::array<QRgb, 8> kFormColours = {0x0072b2, 0xe69f00, 0x009e73, 0xcc79a7,
                                              0x56b4e9, 0xd55e00, 0x7f7f7f, 0xf0e442};

// Points with an infinite or NaN value are left out everywhere: from the axis ranges, the
// painting, the hit tests and the selection marks.
bool Finite(const ChartPoint& p) { return std::isfinite(p.mass) && std::isfinite(p.strength); }

// One outline per colour, used alike by the pre-drawn marks and the printed circles so that both
// look the same.
QPen MarkPen(const QColor& colour) { return QPen(colour.darker(150), 1); }

// Labels as fine as the range needs, no finer.
QString LabelFormat(qreal span) {
    // The decimals follow the axis span after nice numbers: a span of 120 gives whole numbers, 7
    // gives one decimal and 2 gives two.
    if (span >= 50) {
        return QStringLiteral("%.0f");
    }
    return span >= 5 ? QStringLiteral("%.1f") : QStringLiteral("%.2f");
}

// Sets an axis to cover lo..hi with 5% padding on each side, then lets Qt round it to nice
// numbers. An empty range (lo infinite and hi minus infinite, as SetPoints leaves it when no point
// is finite) or a NaN fails lo <= hi and falls back to 0..1. Equal ends still get a span: lo = hi
// = 10 pads by max(0.5, 0.5) to 9.5..10.5, so ChartPosition never divides by zero.
void FitRange(QValueAxis* axis, qreal lo, qreal hi) {
    if (!(lo <= hi)) { // no point
        lo = 0;
        hi = 1;
    }
    const qreal pad = hi > lo ? (hi - lo) * 0.05 : std::max(std::abs(hi) * 0.05, 0.5);
    axis->setRange(lo - pad, hi + pad);
    axis->applyNiceNumbers();
    axis->setLabelFormat(LabelFormat(axis->max() - axis->min()));
}

} // namespace

// Draws every point of the chart over the plot area.
class ChartPointsItem : public QGraphicsItem {
public:
    // The item is made a child of the chart, so it is positioned in chart coordinates and is
    // deleted with the chart.
    ChartPointsItem(CombinationChart* view, QGraphicsItem* parent)
        : QGraphicsItem(parent), m_view(view) {}

    // The bounds are the plot area, so Qt repaints and clips the item exactly there.
    QRectF boundingRect() const override { return m_area; }

    // prepareGeometryChange must come before the bounding rectangle changes, or the scene keeps
    // stale bounds. update then repaints with the current axes, which is why SetPoints calls this
    // even when the area has not changed.
    void SetArea(const QRectF& area) {
        prepareGeometryChange();
        m_area = area;
        update();
    }

    // Picks the drawing method by the painter's engine: a raster engine (widgets, images) gets the
    // stamped pixmaps, and any other engine gets vector circles.
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        painter->save();
        painter->setClipRect(m_area);
        const QPaintEngine* engine = painter->paintEngine();
        if (engine && engine->type() == QPaintEngine::Raster) {
            PaintOnPixels(painter);
        } else {
            PaintAsShapes(painter);
        }
        painter->restore();
    }

private:
    // Printers and SVG files get every point as a circle of its own.
    void PaintAsShapes(QPainter* painter) const {
        painter->setRenderHint(QPainter::Antialiasing);
        const qreal r = kMarkDiameter / 2;
        for (std::size_t i = 0; i < m_view->m_points.size(); ++i) {
            if (!Finite(m_view->m_points[i])) {
                continue;
            }
            const QColor colour = m_view->FormColour(m_view->m_forms[i]);
            painter->setPen(MarkPen(colour));
            painter->setBrush(colour);
            painter->drawEllipse(m_view->ChartPosition(m_view->m_points[i]), r, r);
        }
    }

    // On screen: one pre-drawn mark per colour, put down once per device pixel and colour.
    void PaintOnPixels(QPainter* painter) {
        // The mark pixmaps are made for the device's pixel ratio and are rebuilt only when that
        // ratio changes.
        const qreal ratio = painter->device()->devicePixelRatioF();
        PrepareMarks(ratio);
        const QTransform toDevice = painter->deviceTransform();
        const QTransform fromDevice = toDevice.inverted();
        const QRect area = toDevice.mapRect(m_area).toAlignedRect();
        if (area.isEmpty()) {
            return;
        }
        // The grid is cleared on every paint, so which point wins a pixel depends only on the
        // current order of the points.
        m_drawn.assign(static_cast<std::size_t>(area.width()) * area.height(), 0);
        // The offset from a mark's centre to its top-left corner, in logical units.
        const QPointF half(m_markLogicalSize / 2, m_markLogicalSize / 2);
        for (std::size_t i = 0; i < m_view->m_points.size(); ++i) {
            const ChartPoint& p = m_view->m_points[i];
            if (!Finite(p)) {
                continue;
            }
            // Points are snapped to the nearest device pixel, so two points that round to the same
            // pixel and have the same form share one mark, and only the first of them is drawn.
            const QPoint device = toDevice.map(m_view->ChartPosition(p)).toPoint();
            if (!area.contains(device)) {
                continue;
            }
            // Forms past the palette share the last pixmap, which PrepareMarks draws in the last
            // palette colour.
            const std::size_t form = std::min<std::size_t>(m_view->m_forms[i], kFormColours.size());
            // A row-major index into m_drawn; the device point lies inside area, so both offsets
            // are non-negative.
            const auto cell = static_cast<std::size_t>(device.y() - area.top()) * area.width() +
                              static_cast<std::size_t>(device.x() - area.left());
            const auto bit = static_cast<std::uint8_t>(1U << form);
            if (m_drawn[cell] & bit) {
                continue;
            }
            m_drawn[cell] |= bit;
            // The snapped pixel is mapped back to logical units so that the mark's centre sits on
            // it.
            painter->drawPixmap(fromDevice.map(QPointF(device)) - half, m_marks[form]);
        }
    }

    // Draws one antialiased disc per palette colour, plus one more for index kFormColours.size(),
    // each on a transparent pixmap with a one-unit border. The side is rounded up to whole device
    // pixels and the logical size is recomputed from it, so the pixmap maps onto whole pixels: at
    // ratio 1.5, 9 logical units become ceil(13.5) = 14 pixels and a logical size of 14 / 1.5 ≈
    // 9.33.
    void PrepareMarks(qreal ratio) {
        if (ratio == m_marksRatio && !m_marks.empty()) {
            return;
        }
        m_marksRatio = ratio;
        m_markLogicalSize = kMarkDiameter + 2;
        const int side = static_cast<int>(std::ceil(m_markLogicalSize * ratio));
        m_markLogicalSize = side / ratio;
        m_marks.clear();
        for (std::size_t form = 0; form <= kFormColours.size(); ++form) {
            QPixmap mark(side, side);
            mark.setDevicePixelRatio(ratio);
            mark.fill(Qt::transparent);
            QPainter p(&mark);
            p.setRenderHint(QPainter::Antialiasing);
            const QColor colour = m_view->FormColour(form);
            p.setPen(MarkPen(colour));
            p.setBrush(colour);
            const QPointF centre(m_markLogicalSize / 2, m_markLogicalSize / 2);
            p.drawEllipse(centre, kMarkDiameter / 2, kMarkDiameter / 2);
            m_marks.push_back(mark);
        }
    }

    CombinationChart* m_view;
    QRectF m_area;
    std::vector<std::uint8_t> m_drawn; // per device pixel of the plot area, one bit per colour
    // Indexed by form; built by PrepareMarks.
    std::vector<QPixmap> m_marks;
    // Zero forces the first call of PrepareMarks to build the marks.
    qreal m_marksRatio = 0;
    qreal m_markLogicalSize = kMarkDiameter + 2;
};

// Mouse tracking is set on the viewport too, where mouse events arrive, so mouseMoveEvent sees
// moves made without a button held and can show hints. Strong focus lets both clicks and tabbing
// give the chart its keys.
CombinationChart::CombinationChart(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setRubberBand(QChartView::NoRubberBand);
    QChart* c = chart();
    c->setAnimationOptions(QChart::NoAnimation);
    c->setBackgroundRoundness(0);
    c->setMargins(QMargins(4, 4, 4, 4));
    // At the right: the names of the forms fit there; under the plot they would be cut short.
    c->legend()->setAlignment(Qt::AlignRight);

    // Every series and ChartPosition share these two axes, which keeps the painted points and the
    // series marks in register.
    m_massAxis = new QValueAxis(c);
    m_strengthAxis = new QValueAxis(c);
    c->addAxis(m_massAxis, Qt::AlignBottom);
    c->addAxis(m_strengthAxis, Qt::AlignLeft);

    m_frontSeries = new QLineSeries(c);
    m_frontSeries->setName(QStringLiteral("Lightest front"));
    m_frontSeries->setPen(QPen(QColor(0x20, 0x20, 0x20), 1.5));
    m_selectedSeries = new QScatterSeries(c);
    m_selectedSeries->setMarkerSize(kSelectedDiameter);
    m_selectedSeries->setPen(QPen(Qt::black, 2));
    m_keyboardSeries = new QScatterSeries(c);
    m_keyboardSeries->setMarkerSize(kKeyboardDiameter);
    m_keyboardSeries->setBrush(Qt::NoBrush);
    m_keyboardSeries->setPen(QPen(Qt::black, 1.5, Qt::DashLine));
    // Each series is added to the chart before its axes are attached to it.
    for (QAbstractSeries* s : std::initializer_list<QAbstractSeries*>{
             m_frontSeries, m_selectedSeries, m_keyboardSeries}) {
        c->addSeries(s);
        s->attachAxis(m_massAxis);
        s->attachAxis(m_strengthAxis);
    }
    // The selection and keyboard marks get no legend entries; the front keeps its entry.
    for (QAbstractSeries* s : {static_cast<QAbstractSeries*>(m_selectedSeries),
                               static_cast<QAbstractSeries*>(m_keyboardSeries)}) {
        for (QLegendMarker* m : c->legend()->markers(s)) {
            m->setVisible(false);
        }
    }

    // As a child of the chart, the item draws in chart coordinates, the coordinates ChartPosition
    // returns, with no further mapping.
    m_pointsItem = new ChartPointsItem(this, c);
    // Qt Charts stacks the grid and the axes below 4 and its series at 4: the points go
    // between, under the front line and the marks of the chosen points.
    m_pointsItem->setZValue(3.5);
    // The plot area moves with resizes and with the width of the axis labels; the item follows it
    // here, and SetPoints sets it once more after refitting the axes.
    connect(c, &QChart::plotAreaChanged, this,
            [this](const QRectF& area) { m_pointsItem->SetArea(area); });
}

// Indices beyond the palette are clamped to its last colour: form 10 gets the eighth colour.
QColor CombinationChart::FormColour(std::size_t form) const {
    return QColor(kFormColours[std::min(form, kFormColours.size() - 1)]);
}

// Removes and deletes the old legend series before making new ones, so a second call leaves no
// stray entries. The new series hold no points and serve only for their legend markers, whose fill
// and border match the marks the item paints.
void CombinationChart::SetForms(const QStringList& formNames) {
    QChart* c = chart();
    for (QScatterSeries* s : m_formSeries) {
        c->removeSeries(s);
        delete s;
    }
    m_formSeries.clear();
    for (int i = 0; i < formNames.size(); ++i) {
        auto* s = new QScatterSeries(c);
        s->setName(formNames[i]);
        const QColor colour = FormColour(static_cast<std::size_t>(i));
        s->setColor(colour);
        s->setBorderColor(colour.darker(150));
        s->setMarkerSize(kMarkDiameter + 2);
        c->addSeries(s);
        s->attachAxis(m_massAxis);
        s->attachAxis(m_strengthAxis);
        m_formSeries.push_back(s);
    }
}

// Takes ownership of the data, clears the selection and the keyboard point (their indices referred
// to the old points), refits both axes to the finite points and redraws. forms is padded with form
// 0, or cut, to the number of points. Every index in front must be below points.size(), because it
// is used unchecked.
void CombinationChart::SetPoints(std::vector<ChartPoint> points, std::vector<std::uint8_t> forms,
                                 std::vector<std::size_t> front, const QString& massTitle,
                                 const QString& strengthTitle) {
    m_points = std::move(points);
    m_forms = std::move(forms);
    m_forms.resize(m_points.size(), 0);
    m_front = std::move(front);
    m_selected.reset();
    m_keyboard.reset();

    // The range starts empty so that the first finite point sets both ends; with no finite point,
    // FitRange sees lo > hi.
    qreal x0 = std::numeric_limits<qreal>::infinity(), x1 = -x0, y0 = x0, y1 = -x0;
    for (const ChartPoint& p : m_points) {
        if (Finite(p)) {
            x0 = std::min(x0, p.mass);
            x1 = std::max(x1, p.mass);
            y0 = std::min(y0, p.strength);
            y1 = std::max(y1, p.strength);
        }
    }
    m_massAxis->setTitleText(massTitle);
    m_strengthAxis->setTitleText(strengthTitle);
    FitRange(m_massAxis, x0, x1);
    FitRange(m_strengthAxis, y0, y1);

    QList<QPointF> line;
    line.reserve(static_cast<qsizetype>(m_front.size()));
    for (const std::size_t i : m_front) {
        line.append(QPointF(m_points[i].mass, m_points[i].strength));
    }
    m_frontSeries->replace(line);
    // The legend names the forms the list has.
    std::vector<bool> present(m_formSeries.size(), false);
    // Form values at or beyond the number of legend series have no entry to show and are skipped.
    for (const std::uint8_t form : m_forms) {
        if (form < present.size()) {
            present[form] = true;
        }
    }
    for (std::size_t i = 0; i < m_formSeries.size(); ++i) {
        for (QLegendMarker* m : chart()->legend()->markers(m_formSeries[i])) {
            m->setVisible(present[i]);
        }
    }
    // The selection was reset above, so this clears both mark series.
    UpdateMarkers();
    m_pointsItem->SetArea(chart()->plotArea());
}

void CombinationChart::SetSelected(std::optional<std::size_t> point) {
    // An index past the points counts as no selection rather than being kept.
    m_selected = point && *point < m_points.size() ? point : std::nullopt;
    UpdateMarkers();
}

void CombinationChart::SetKeyboardPoint(std::optional<std::size_t> point) {
    m_keyboard = point && *point < m_points.size() ? point : std::nullopt;
    UpdateMarkers();
}

// A point with a non-finite value shows no mark. The selected mark is filled in the point's form
// colour with a black border, so it reads as the same point drawn larger.
void CombinationChart::UpdateMarkers() {
    const auto show = [this](QScatterSeries* s, std::optional<std::size_t> i) {
        if (i && Finite(m_points[*i])) {
            s->replace(QList<QPointF>{QPointF(m_points[*i].mass, m_points[*i].strength)});
        } else {
            s->clear();
        }
    };
    show(m_selectedSeries, m_selected);
    if (m_selected) {
        m_selectedSeries->setColor(FormColour(m_forms[*m_selected]));
        m_selectedSeries->setBorderColor(Qt::black);
    }
    show(m_keyboardSeries, m_keyboard);
}

// A linear map of a value pair into the chart's plot area, with strength growing upwards: a mass
// at the axis minimum lands on the left edge and one at the maximum on the right edge. The result
// is in chart coordinates and falls outside the plot area for values outside the axis range.
QPointF CombinationChart::ChartPosition(const ChartPoint& p) const {
    const QRectF area = chart()->plotArea();
    const qreal xSpan = m_massAxis->max() - m_massAxis->min();
    const qreal ySpan = m_strengthAxis->max() - m_strengthAxis->min();
    return {area.left() + (p.mass - m_massAxis->min()) / xSpan * area.width(),
            area.bottom() - (p.strength - m_strengthAxis->min()) / ySpan * area.height()};
}

// Maps the view position into chart coordinates, then scans every finite point inside the plot
// area for the nearest one within kReach, comparing squared distances (36) so no square root is
// needed. Points outside the plot area are never hit. Each call costs time linear in the number of
// points.
std::optional<std::size_t> CombinationChart::PointAt(QPoint viewPos) const {
    const QPointF at = chart()->mapFromScene(mapToScene(viewPos));
    const QRectF area = chart()->plotArea();
    std::optional<std::size_t> best;
    qreal bestDistance = kReach * kReach;
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        if (!Finite(m_points[i])) {
            continue;
        }
        const QPointF p = ChartPosition(m_points[i]);
        if (!area.contains(p)) {
            continue;
        }
        const QPointF d = p - at;
        const qreal distance = d.x() * d.x() + d.y() * d.y();
        if (distance <= bestDistance) {
            // Among equal distances the later point, the one drawn on top.
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// The inverse of PointAt's mapping, rounded to whole view pixels. It gives nullopt for an index
// out of range or a point that is not drawn, and it still gives a position when that position lies
// outside the plot area.
std::optional<QPoint> CombinationChart::PositionOf(std::size_t point) const {
    if (point >= m_points.size() || !Finite(m_points[point])) {
        return std::nullopt;
    }
    return mapFromScene(chart()->mapToScene(ChartPosition(m_points[point])));
}

// Any left click takes the focus, so that later keys reach onKey. A click on a point is consumed
// only when onPointClicked is set; otherwise the event goes on to QChartView.
void CombinationChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        if (const auto hit = PointAt(event->position().toPoint()); hit && onPointClicked) {
            onPointClicked(*hit);
            event->accept();
            return;
        }
    }
    QChartView::mousePressEvent(event);
}

// The hint follows the point under the mouse and is hidden as soon as there is no such point or no
// hintOf. The base class still gets every move.
void CombinationChart::mouseMoveEvent(QMouseEvent* event) {
    const auto hit = PointAt(event->position().toPoint());
    if (hit && hintOf) {
        QToolTip::showText(event->globalPosition().toPoint(), hintOf(*hit), this);
    } else {
        QToolTip::hideText();
    }
    QChartView::mouseMoveEvent(event);
}

// onKey returns true for the keys it handled; the other keys go on to QChartView.
void CombinationChart::keyPressEvent(QKeyEvent* event) {
    if (onKey && onKey(event->key())) {
        event->accept();
        return;
    }
    QChartView::keyPressEvent(event);
}

} // namespace qvjx
