/*
 * Helpers that create each control as a child of the given parent, then name it, place it and
 * apply the defaults for its kind. Edits, combos, group boxes and grids come back ready to fill,
 * so the page builders only set texts and connect signals. Every control is owned by its parent
 * through Qt, and no helper keeps any state between calls.
 */
#pragma once

// How the window's controls are made: each with its object name (tests and the event table
// find controls by it) and its fixed geometry. Shared by the files that build the pages.

#include "app/mainwindow/StressesUnit1.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QTableWidget>

namespace qvjx::build {

inline constexpr int kClientWidth = 609;
inline constexpr int kClientHeight = 697;
inline constexpr int kStatusBarHeight = 23;
inline constexpr int kPictureStripHeight = 75;
inline constexpr int kHintHideMilliseconds = 3000;

// The new widget belongs to `parent`, which deletes it. The returned pointer is only for filling
// it in. The name is read as Latin-1, so ASCII names match what the lookups expect.
template <typename W> W* Make(QWidget* parent, const char* name, QRect geometry) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(geometry);
    return w;
}

inline QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry,
                         Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = Make<QLabel>(parent, name, geometry);
    l->setText(text);
    l->setAlignment(align);
    return l;
}

// Right alignment puts the numbers typed in the edits flush right, like the grid cells.
inline QLineEdit* MakeEdit(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* e = Make<QLineEdit>(parent, name, geometry);
    e->setText(text);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

inline QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& caption,
                            QRect geometry) {
    auto* g = Make<QGroupBox>(parent, name, geometry);
    g->setTitle(caption);
    return g;
}

// The user can only pick one of the listed entries, never type a value.
inline QComboBox* MakeCombo(QWidget* parent, const char* name, QRect geometry) {
    auto* c = Make<QComboBox>(parent, name, geometry);
    c->setEditable(false);
    return c;
}

// Accelerator labels focus their control, as the program's captions promise ("&Bending...").
inline void Buddy(QLabel* label, QWidget* control) { label->setBuddy(control); }

// Every cell gets an item, so item(r, c) is never null for any r below `rows`. This is why callers
// can setText a cell directly. The first `fixedRows` rows take the button colour: with rows 5 and
// fixedRows 2, rows 0 and 1 are shaded. The grid has no headers, scroll bars, editing, selection
// or focus, so `geometry` must hold every cell.
inline QTableWidget* MakeGrid(QWidget* parent, const char* name, QRect geometry, int columns,
                              int rows, int fixedRows) {
    auto* g = Make<QTableWidget>(parent, name, geometry);
    g->setColumnCount(columns);
    g->setRowCount(rows);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->setFocusPolicy(Qt::NoFocus);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            auto* item = new QTableWidgetItem();
            if (r < fixedRows) {
                item->setBackground(g->palette().button());
            }
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->setItem(r, c, item);
        }
    }
    return g;
}

inline RadioGroup MakeRadioGroup(QWidget* parent, const char* name, const QString& caption,
                                 QRect geometry, const QStringList& items) {
    RadioGroup rg;
    rg.box = MakeGroup(parent, name, caption, geometry);
    rg.SetItems(items);
    return rg;
}

} // namespace qvjx::build
