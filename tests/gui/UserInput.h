#pragma once

// What a user does to the window, as events: clicks on list lines, choices in drop-down
// lists through their pop-up, keys sent to whatever has the focus. Tests drive the window
// through these, never through its handlers.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QWidget>

namespace qvjx::testing {

// The widget that has the keyboard focus (the window itself when no control has it).
inline QWidget* Focused(QWidget* window) {
    QWidget* w = QApplication::focusWidget();
    return w ? w : window;
}

// The object name of the control with the focus, for readable comparisons.
inline QString FocusName() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("(none)");
}

inline void Key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(Focused(window), key, mods);
}

inline void Type(QWidget* window, const QString& text) { QTest::keyClicks(Focused(window), text); }

// Clicks line `row` of a list (with modifiers, e.g. Ctrl).
inline void ClickLine(QAbstractItemView* list, int row,
                      Qt::KeyboardModifiers mods = Qt::NoModifier) {
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, mods, list->visualRect(index).center());
}

// Right-clicks line `row` of a list: the press and release, then the context-menu event the
// window system makes of the press.
inline void RightClickLine(QAbstractItemView* list, int row) {
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    const QPoint at = list->visualRect(index).center();
    QTest::mouseClick(list->viewport(), Qt::RightButton, Qt::NoModifier, at);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &menu);
}

// Opens a drop-down list with the mouse and picks item `index` in its pop-up with the
// arrow keys and Enter. (A click into the pop-up right after it opened is taken as the end of
// the opening click and ignored, so tests do not click there.)
inline void Choose(QComboBox* list, int index) {
    QTest::mouseClick(list, Qt::LeftButton);
    QAbstractItemView* popup = list->view();
    QTRY_VERIFY(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Home);
    for (int i = 0; i < index; ++i) {
        QTest::keyClick(popup, Qt::Key_Down);
    }
    QTest::keyClick(popup, Qt::Key_Return);
    QTRY_VERIFY(!popup->isVisible());
}

// Clicks into a box, selects its text with the keyboard and types over it.
inline void TypeInto(QLineEdit* edit, const QString& text) {
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(edit, text);
    }
}

} // namespace qvjx::testing
