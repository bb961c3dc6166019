#pragma once

// The chart of the listed combinations: a Qt Charts view with one legend entry per solution
// form, the lightest front as a line, the selected combination drawn larger and a ring around
// the point the keyboard is on. The points themselves are drawn by one item of their own: Qt's
// scatter series makes a graphics item per point, far too slow for a list of thousands that is
// redrawn on every keystroke. Points that fall on the same device pixel in the same colour are
// drawn once; finding the point under the mouse always looks at every point.

#include <QChartView>
#include <QColor>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "design/Front.h"

class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace qvjx {

class ChartPointsItem;

class CombinationChart : public QChartView {
public:
    explicit CombinationChart(QWidget* parent = nullptr);

    // The legend's entries: one per form, in this order; point p is drawn in the colour of
    // forms[p] (an index into `formNames`).
    void SetForms(const QStringList& formNames);
    // Replaces every point; `front` indexes `points`, by mass ascending. Axis titles carry the
    // units; the ranges fit the points.
    void SetPoints(std::vector<ChartPoint> points, std::vector<std::uint8_t> forms,
                   std::vector<std::size_t> front, const QString& massTitle,
                   const QString& strengthTitle);
    void SetSelected(std::optional<std::size_t> point);
    void SetKeyboardPoint(std::optional<std::size_t> point);

    std::span<const ChartPoint> Points() const { return m_points; }
    std::span<const std::uint8_t> Forms() const { return m_forms; }
    std::span<const std::size_t> Front() const { return m_front; }
    std::optional<std::size_t> Selected() const { return m_selected; }
    std::optional<std::size_t> KeyboardPoint() const { return m_keyboard; }
    // The point under a position of the view (the nearest within the marker's reach), and where
    // a point is drawn in the view.
    std::optional<std::size_t> PointAt(QPoint viewPos) const;
    std::optional<QPoint> PositionOf(std::size_t point) const;
    QColor FormColour(std::size_t form) const;

    // A left click on a point, a key the chart handles, the hint of a point.
    std::function<void(std::size_t)> onPointClicked;
    std::function<bool(int key)> onKey;
    std::function<QString(std::size_t)> hintOf;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class ChartPointsItem;
    void UpdateMarkers();
    // Plot-area position (chart coordinates) of a value pair.
    QPointF ChartPosition(const ChartPoint& p) const;

    std::vector<ChartPoint> m_points;
    std::vector<std::uint8_t> m_forms;
    std::vector<std::size_t> m_front;
    std::optional<std::size_t> m_selected, m_keyboard;
    std::vector<QScatterSeries*> m_formSeries; // empty: their legend entries only
    QLineSeries* m_frontSeries = nullptr;
    QScatterSeries* m_selectedSeries = nullptr;
    QScatterSeries* m_keyboardSeries = nullptr;
    QValueAxis* m_massAxis = nullptr;
    QValueAxis* m_strengthAxis = nullptr;
    ChartPointsItem* m_pointsItem = nullptr;
};

} // namespace qvjx
