/*
 * Routes Qt events for registered widgets to handlers stored per widget. The first On... call for
 * a widget creates its Bindings entry, makes this object the widget's event filter, and removes
 * the entry when the widget is destroyed. eventFilter then looks up the watched object and turns
 * focus, key, left-release and mouse-move events into enter, exit, key-filter, click and move
 * calls. Only a key that a filter rejects is swallowed; every other event goes on to the widget.
 */
#include "app/EventBinder.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace qvjx {

namespace {

// Focus taken by a popup, by window activation or by the menu bar does not count. Every other
// reason does, including Tab, a mouse click and a shortcut.
bool IsControlFocusMove(const QFocusEvent* e) {
    return e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason &&
           e->reason() != Qt::MenuBarFocusReason;
}

} // namespace

EventBinder::Bindings& EventBinder::For(QWidget* w) {
    // try_emplace inserts only on the first binding for a widget, so later bindings on the same
    // widget neither install the filter twice nor connect destroyed twice.
    auto [it, inserted] = m_bindings.try_emplace(w);
    if (inserted) {
        w->installEventFilter(this);
        // The entry is erased by its QObject pointer alone, because the widget part is already
        // gone when destroyed is emitted.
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
    // Without mouse tracking, Qt sends move events only while a button is held.
    w->setMouseTracking(true);
}

char32_t EventBinder::TypedCharacter(const QKeyEvent* e) {
    // Ctrl+C returns 0, while a plain 'a' returns 0x61 and Backspace returns 8.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return 0;
    }
    const QString text = e->text();
    if (text.isEmpty()) {
        return 0;
    }
    // toUcs4 joins a surrogate pair, so a character outside the BMP arrives as one code point.
    const char32_t ch = text.toUcs4().value(0);
    // Tab, Enter, Escape and Delete arrive with control characters as their text. Backspace
    // (8) is the one control character the filters know.
    if ((ch < 0x20 && ch != 8) || ch == 0x7f) {
        return 0;
    }
    return ch;
}

bool EventBinder::eventFilter(QObject* watched, QEvent* event) {
    const auto it = m_bindings.find(watched);
    if (it == m_bindings.end()) {
        return false;
    }
    Bindings& b = it->second;
    switch (event->type()) {
    case QEvent::FocusIn: {
        // If focus comes back after a popup or menu took it, entered is still true, so the enter
        // handler does not run a second time.
        const bool wasEntered = b.entered;
        b.entered = true;
        if (b.enter && IsControlFocusMove(static_cast<QFocusEvent*>(event)) && !wasEntered) {
            // Copied: the handler may add bindings, which may move the map's entries.
            const Handler enter = b.enter;
            enter();
        }
        break;
    }
    case QEvent::FocusOut:
        if (IsControlFocusMove(static_cast<QFocusEvent*>(event)) && b.entered) {
            // entered is cleared before the exit handler runs. If that handler moves focus, the
            // next FocusOut on this widget then sees entered false and does not call exit again.
            b.entered = false;
            if (b.exit) {
                const Handler exit = b.exit;
                exit();
            }
        }
        break;
    case QEvent::KeyPress:
        if (b.key) {
            const char32_t ch = TypedCharacter(static_cast<QKeyEvent*>(event));
            if (ch != 0 && !b.key(ch)) {
                // Returning true stops the event, so the control never sees the character.
                return true;
            }
        }
        break;
    case QEvent::MouseButtonRelease:
        // The release must land inside the widget's own rectangle, so a press dragged off the
        // control and released elsewhere is not a click.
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
