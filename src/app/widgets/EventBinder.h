#pragma once

// Maps the event rules the window's handlers rely on onto Qt events, in one place:
// - Enter / Exit are focus moves between controls of the window. The binder keeps the one
//   control the user is in. Focus lost to a menu or the menu bar (also through its Alt key),
//   a dialog or another window does not leave that control (a message box must not run exit
//   handlers in the middle of a handler); the control is left when the focus next lands on
//   another control of the window, however it got there.
// - A control is left only after it was entered: when an exit handler sends the focus back
//   to its own control, the control the user was moving to sees neither an enter nor an exit.
// - When a page is switched, Qt hands the focus to the control last focused on the new page
//   before the page's show handler runs. That move is Qt's, not the user's: it runs no
//   handler (see EndPageSwitch).
// - A key filter sees only characters typed into the control, before the control does, and
//   may swallow them. Focus keys (Tab, Shift+Tab), Enter, Escape, cursor and editing keys and
//   shortcuts with Ctrl, Alt or Meta never reach it: they type nothing, and a filter that saw
//   them would trap a keyboard user in the box.
// - Mouse moves are reported without a button held.
// List clicks are mapped by UserSelectionView (app/UserSelectionView.h).

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <unordered_map>

class QKeyEvent;
class QTabWidget;
class QWidget;

namespace qvjx {

class EventBinder : public QObject {
public:
    using Handler = std::function<void()>;
    using KeyFilter = std::function<bool(char32_t)>; // false swallows the key
    using MouseMove = std::function<void(QPoint)>;

    explicit EventBinder(QObject* parent = nullptr);

    void OnEnter(QWidget* w, Handler h);
    void OnExit(QWidget* w, Handler h);
    void OnKeyPress(QWidget* w, KeyFilter f);
    void OnMouseMove(QWidget* w, MouseMove f);
    // A click with the left button (press and release) on the control.
    void OnClick(QWidget* w, Handler h);

    // The control the user is in as far as Enter / Exit go (null when none): it keeps that
    // role while a menu has the focus.
    QWidget* Current() const { return m_current; }

    // From the moment a page of `pages` is hidden or shown for a page switch until
    // EndPageSwitch, the focus landing on a control enters nothing (leaving the control the
    // user is in still runs its exit handler). Call EndPageSwitch before the page's show
    // handler and SettleFocus after it.
    void WatchPageSwitches(QTabWidget* pages);
    void EndPageSwitch() { m_switchingPages = false; }
    // Enters the control that has the focus when the user is in it without having entered it
    // (Qt gave it the focus during a page switch and the show handler left it there).
    void SettleFocus();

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
    };
    Bindings& For(QWidget* w);
    // The focus has landed on `w`: leave the current control for it, then enter it.
    void MoveTo(QWidget* w);
    void Leave();
    void FocusChanged(QWidget* now);

    std::unordered_map<QObject*, Bindings> m_bindings;
    QPointer<QWidget> m_current;
    QTabWidget* m_pages = nullptr;
    bool m_switchingPages = false;
};

} // namespace qvjx
