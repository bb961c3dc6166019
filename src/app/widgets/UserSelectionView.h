#pragma once

// A list box whose click handler runs once for every change of the selection that the user
// makes, with the mouse or the keyboard, and never for a change made by program code, not
// even by the handler itself. Qt reports both kinds of change alike, and moves the current
// row before it changes the selection on a mouse press, so neither currentChanged nor
// itemClicked will do: a change counts as the user's when it happens while the view handles
// the user's mouse or key event.
//
// As in a classic single-selection list box, the user cannot empty the selection
// (Ctrl+click on the selected line keeps it), and a right click only opens the context menu:
// Qt's views select the line under the right button and make it current, so a menu command
// would act on a line the user never chose.

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <functional>

namespace qvjx {

template <class View> class UserSelectionView : public View {
public:
    explicit UserSelectionView(QWidget* parent = nullptr) : View(parent) {}

    // Call after the model is set; the handler sees the selection already changed.
    void OnUserSelectionChange(std::function<void()> handler) {
        m_handler = std::move(handler);
        QObject::connect(this->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                         [this] {
                             if (m_userInput == 0 || m_running || !m_handler) {
                                 return;
                             }
                             m_running = true;
                             m_handler();
                             m_running = false;
                         });
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (IsRightButton(e)) {
            return;
        }
        UserInput([&] { View::mousePressEvent(e); });
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (IsRightButton(e)) {
            return;
        }
        UserInput([&] { View::mouseReleaseEvent(e); });
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        UserInput([&] { View::mouseMoveEvent(e); });
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (IsRightButton(e)) {
            return;
        }
        UserInput([&] { View::mouseDoubleClickEvent(e); });
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (MovesWithoutSelecting(e)) {
            return;
        }
        UserInput([&] { View::keyPressEvent(e); });
    }

    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override {
        const auto flags = View::selectionCommand(index, event);
        if (this->selectionMode() == QAbstractItemView::SingleSelection &&
            (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))) {
            return QItemSelectionModel::NoUpdate;
        }
        return flags;
    }

private:
    // In a multiple-selection list, Ctrl with a cursor key moves the current line without
    // touching the selection, so that Ctrl+Space can add lines that are not next to each
    // other. Not every Qt style does this on its own.
    bool MovesWithoutSelecting(QKeyEvent* e) {
        if (this->selectionMode() != QAbstractItemView::ExtendedSelection ||
            e->modifiers() != Qt::ControlModifier) {
            return false;
        }
        QAbstractItemView::CursorAction action;
        switch (e->key()) {
        case Qt::Key_Up:
            action = QAbstractItemView::MoveUp;
            break;
        case Qt::Key_Down:
            action = QAbstractItemView::MoveDown;
            break;
        case Qt::Key_Home:
            action = QAbstractItemView::MoveHome;
            break;
        case Qt::Key_End:
            action = QAbstractItemView::MoveEnd;
            break;
        case Qt::Key_PageUp:
            action = QAbstractItemView::MovePageUp;
            break;
        case Qt::Key_PageDown:
            action = QAbstractItemView::MovePageDown;
            break;
        default:
            return false;
        }
        const QModelIndex next = this->moveCursor(action, e->modifiers());
        if (next.isValid()) {
            this->selectionModel()->setCurrentIndex(next, QItemSelectionModel::NoUpdate);
            this->scrollTo(next);
        }
        e->accept();
        return true;
    }

    // The context-menu event the window system makes of the press still arrives.
    static bool IsRightButton(QMouseEvent* e) {
        if (e->button() != Qt::RightButton) {
            return false;
        }
        e->accept();
        return true;
    }

    template <class F> void UserInput(F&& f) {
        ++m_userInput;
        f();
        --m_userInput;
    }

    std::function<void()> m_handler;
    int m_userInput = 0;
    bool m_running = false;
};

// The combination list (a view over a model) and the sheet-pile list (items of its own).
using ListBox = UserSelectionView<QListView>;
using ItemListBox = UserSelectionView<QListWidget>;

} // namespace qvjx
