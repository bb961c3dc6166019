/*
 * Presents the combination list to a Qt view in one of two ways: as combinations, each formatted
 * on request from the tables and an index list that the caller keeps, or as a fixed list of lines.
 * Each Show call resets the model, so attached views drop their rows and any cached indices.
 * TabStopDelegate paints those lines itself so that tab characters line up at fixed pixel stops.
 */
#include "app/widgets/CombinationListModel.h"

#include <QApplication>
#include <QPainter>
#include <QTextOption>

#include "design/Search.h"
#include "text/Cp1252.h"

namespace qvjx {

void CombinationListModel::ShowCombinations(const CombinationTables* tables,
                                            const std::vector<std::int32_t>* shown, int count,
                                            bool metric, NumberFormat fmt) {
    // The pointers are only stored, and rows are formatted later in LineText, so tables and shown
    // must stay valid and shown must hold at least count entries until the next reset.
    beginResetModel();
    m_tables = tables;
    m_shown = shown;
    m_count = count;
    m_metric = metric;
    m_fmt = fmt;
    m_lines.clear();
    endResetModel();
}

void CombinationListModel::ShowLines(const QStringList& lines) {
    beginResetModel();
    // Clearing m_tables switches rowCount and LineText over to the fixed lines.
    m_tables = nullptr;
    m_shown = nullptr;
    m_count = 0;
    m_lines = lines;
    endResetModel();
}

void CombinationListModel::Clear() { ShowLines({}); }

int CombinationListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: only the invisible root has rows.
    if (parent.isValid()) {
        return 0;
    }
    return m_tables ? m_count : static_cast<int>(m_lines.size());
}

QString CombinationListModel::LineText(int row) const {
    if (row < 0 || row >= rowCount()) {
        return {};
    }
    if (!m_tables) {
        return m_lines.at(row);
    }
    // Formats the row's combination on every call, with nothing cached, so each repaint formats it
    // again. The line comes in CP1252 and is converted to UTF-8 for QString.
    const std::string line =
        CombinationLine(*m_tables, (*m_shown)[static_cast<std::size_t>(row)], m_metric, m_fmt);
    return QString::fromStdString(Cp1252ToUtf8(line));
}

QVariant CombinationListModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::DisplayRole && index.isValid()) {
        return LineText(index.row());
    }
    return {};
}

void TabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    // The style draws the background, the selection and the focus with the text blanked, so that
    // the text can then be drawn here with the tab stops set below.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    painter->save();
    const bool selected = opt.state & QStyle::State_Selected;
    // The text colour comes from the palette the way the style picks it: highlighted text on
    // selected rows, and the disabled group in a disabled view.
    const QPalette::ColorGroup group =
        (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    painter->setPen(
        opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(opt.font);
    QTextOption textOption(Qt::AlignLeft | Qt::AlignVCenter);
    textOption.setTabStopDistance(m_tabStop);
    textOption.setWrapMode(QTextOption::NoWrap);
    // The text is inset by 2 pixels on each side and does not wrap, so a long line is cut off at
    // the right edge.
    painter->drawText(QRectF(opt.rect.adjusted(2, 0, -2, 0)), text, textOption);
    painter->restore();
}

} // namespace qvjx
