#include "app/widgets/EventBinder.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include "design/InputRules.h"

namespace qvjx {

namespace {

// Focus taken by a menu, the menu bar, a dialog or another window, or given back by them.
bool IsAsideFocusMove(const QFocusEvent* e) {
    return e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason ||
           e->reason() == Qt::MenuBarFocusReason;
}

bool IsMenu(const QWidget* w) {
    return qobject_cast<const QMenuBar*>(w) || qobject_cast<const QMenu*>(w);
}

} // namespace

EventBinder::EventBinder(QObject* parent) : QObject(parent) {
    // Focus that lands on a control without bindings leaves the current control too; only
    // bound controls report their own focus events.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

EventBinder::Bindings& EventBinder::For(QWidget* w) {
    auto [it, inserted] = m_bindings.try_emplace(w);
    if (inserted) {
        w->installEventFilter(this);
        connect(w, &QObject::destroyed, this, [this](QObject* o) { m_bindings.erase(o); });
    }
    return it->second;
}

void EventBinder::OnEnter(QWidget* w, Handler h) { For(w).enter = std::move(h); }
void EventBinder::OnExit(QWidget* w, Handler h) { For(w).exit = std::move(h); }
void EventBinder::OnKeyPress(QWidget* w, KeyFilter f) { For(w).key = std::move(f); }
void EventBinder::OnClick(QWidget* w, Handler h) { For(w).click = std::move(h); }

void EventBinder::OnMouseMove(QWidget* w, MouseMove f) {
    For(w).mouse = std::move(f);
    w->setMouseTracking(true);
}

void EventBinder::WatchPageSwitches(QTabWidget* pages) {
    m_pages = pages;
    for (int i = 0; i < pages->count(); ++i) {
        pages->widget(i)->installEventFilter(this);
    }
}

void EventBinder::Leave() {
    QWidget* left = m_current;
    m_current = nullptr;
    const auto it = m_bindings.find(left);
    if (it != m_bindings.end() && it->second.exit) {
        // Copied: the handler may add bindings, which may move the map's entries.
        const Handler exit = it->second.exit;
        exit();
    }
}

void EventBinder::MoveTo(QWidget* w) {
    if (m_current == w) {
        return;
    }
    if (m_current) {
        Leave();
        if (QApplication::focusWidget() != w) {
            return; // the exit handler took the focus elsewhere
        }
    }
    m_current = w;
    const auto it = m_bindings.find(w);
    if (it != m_bindings.end() && it->second.enter) {
        const Handler enter = it->second.enter;
        enter();
    }
}

void EventBinder::FocusChanged(QWidget* now) {
    if (m_switchingPages || !now || !m_current || now == m_current || IsMenu(now) ||
        m_bindings.count(now) != 0 || now->window() != m_current->window()) {
        return;
    }
    Leave();
}

void EventBinder::SettleFocus() {
    QWidget* focus = QApplication::focusWidget();
    if (focus && m_bindings.count(focus) != 0) {
        MoveTo(focus);
    }
}

char32_t EventBinder::TypedCharacter(const QKeyEvent* e) {
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return 0;
    }
    const QString text = e->text();
    if (text.isEmpty()) {
        return 0;
    }
    const char32_t ch = text.toUcs4().value(0);
    // Tab, Enter, Escape and Delete arrive with control characters as their text. Backspace
    // is the one control character the filters know.
    if ((ch < 0x20 && ch != kBackspace) || ch == 0x7f) {
        return 0;
    }
    return ch;
}

bool EventBinder::eventFilter(QObject* watched, QEvent* event) {
    if (m_pages && m_pages->isVisible() && !event->spontaneous() &&
        (event->type() == QEvent::Hide || event->type() == QEvent::ShowToParent) &&
        m_pages->indexOf(static_cast<QWidget*>(watched)) >= 0) {
        // A page of the visible tab widget is hidden or shown on its own only by a page
        // switch: from the old page's hiding on, Qt moves the focus out of it and into the new
        // page. Should no show handler follow, the next turn of the event loop ends it.
        m_switchingPages = true;
        QTimer::singleShot(0, this, [this] { m_switchingPages = false; });
        return false;
    }
    const auto it = m_bindings.find(watched);
    if (it == m_bindings.end()) {
        return false;
    }
    Bindings& b = it->second;
    auto* w = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        if (m_switchingPages) {
            break;
        }
        if (IsAsideFocusMove(static_cast<QFocusEvent*>(event)) && !m_current) {
            // The window's first focus, or the focus given back: nothing was left.
            m_current = w;
        } else {
            MoveTo(w);
        }
        break;
    case QEvent::FocusOut:
        if (!IsAsideFocusMove(static_cast<QFocusEvent*>(event)) && m_current == w) {
            Leave();
        }
        break;
    case QEvent::KeyPress:
        if (b.key) {
            const char32_t ch = TypedCharacter(static_cast<QKeyEvent*>(event));
            if (ch != 0 && !b.key(ch)) {
                return true;
            }
        }
        break;
    case QEvent::MouseButtonRelease:
        if (b.click && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
            static_cast<QWidget*>(watched)->rect().contains(
                static_cast<QMouseEvent*>(event)->position().toPoint())) {
            b.click();
        }
        break;
    case QEvent::MouseMove:
        if (b.mouse) {
            b.mouse(static_cast<QMouseEvent*>(event)->position().toPoint());
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace qvjx
