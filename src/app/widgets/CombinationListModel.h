#pragma once

// The lines of the combination list. A line is formatted only when the view asks for it, so a
// list of 32,768 combinations costs what is visible, not what is listed.

#include <QAbstractListModel>
#include <QStringList>
#include <QStyledItemDelegate>
#include <cstdint>
#include <vector>

#include "catalogue/Catalogue.h"
#include "text/NumberFormat.h"

namespace qvjx {

class CombinationListModel : public QAbstractListModel {
public:
    explicit CombinationListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    // Shows the first `count` entries of `shown` (which the model does not own and which
    // must outlive the next reset).
    void ShowCombinations(const CombinationTables* tables, const std::vector<std::int32_t>* shown,
                          int count, bool metric, NumberFormat fmt);
    // Shows fixed lines (the no-match explanation).
    void ShowLines(const QStringList& lines);
    void Clear();

    bool ListsCombinations() const { return m_tables != nullptr; }
    QString LineText(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const CombinationTables* m_tables = nullptr;
    const std::vector<std::int32_t>* m_shown = nullptr;
    int m_count = 0;
    bool m_metric = true;
    NumberFormat m_fmt;
    QStringList m_lines;
};

// Draws a line with its tab expanded to tab stops every `tabStopPixels`.
class TabStopDelegate : public QStyledItemDelegate {
public:
    TabStopDelegate(int tabStopPixels, QObject* parent)
        : QStyledItemDelegate(parent), m_tabStop(tabStopPixels) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    int m_tabStop;
};

} // namespace qvjx
