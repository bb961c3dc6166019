#pragma once

// Maps the event rules the window's handlers rely on onto Qt events, in one place:
// - Enter / Exit are focus moves between controls of the window; focus lost to a menu (also
//   one opened with its Alt accelerator), a dialog or another window is not one (a message box must not run exit handlers in the
//   middle of a handler).
// - A control is left only after it was entered: when an exit handler sends the focus back
//   to its own control, the control the user was moving to sees neither an enter nor an exit.
// - A key filter sees only characters typed into the control, before the control does, and
//   may swallow them. Focus keys (Tab, Shift+Tab), Enter, Escape, cursor and editing keys and
//   shortcuts with Ctrl, Alt or Meta never reach it: they type nothing, and a filter that saw
//   them would trap a keyboard user in the box.
// - Mouse moves are reported without a button held.
// List clicks are mapped by UserSelectionView (app/UserSelectionView.h).

#include <QObject>
#include <QPoint>
#include <functional>
#include <unordered_map>

class QKeyEvent;
class QWidget;

namespace qvjx {

class EventBinder : public QObject {
public:
    using Handler = std::function<void()>;
    using KeyFilter = std::function<bool(char32_t)>; // false swallows the key
    using MouseMove = std::function<void(QPoint)>;

    explicit EventBinder(QObject* parent = nullptr) : QObject(parent) {}

    void OnEnter(QWidget* w, Handler h);
    void OnExit(QWidget* w, Handler h);
    void OnKeyPress(QWidget* w, KeyFilter f);
    void OnMouseMove(QWidget* w, MouseMove f);
    // A click with the left button (press and release) on the control.
    void OnClick(QWidget* w, Handler h);

    // The character a key press types, or 0 when it types none (see above).
    static char32_t TypedCharacter(const QKeyEvent* e);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Bindings {
        Handler enter;
        Handler exit;
        KeyFilter key;
        MouseMove mouse;
        Handler click;
        bool entered = false; // has the focus (as far as Enter / Exit go)
    };
    Bindings& For(QWidget* w);
    std::unordered_map<QObject*, Bindings> m_bindings;
};

} // namespace qvjx
