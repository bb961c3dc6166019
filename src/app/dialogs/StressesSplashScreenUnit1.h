#pragma once

// The splash window shown while the program starts. Once the main window exists its timer
// runs ten ticks, each sliding it further right, shortening the next interval and fading it
// by 20 of 255; after the tenth it closes and frees itself. A click on it ends it at once,
// and so does the user turning to the program's other windows while the timer runs.
//
// A splash-screen window is never made active, so it never sees its own deactivation. What
// the user does instead is seen in the program's events: a mouse press into another window,
// or another window becoming active after the program had lost the focus. The main window's
// first activation, when it comes up after the timer has started, is not the user's.

#include <QLabel>
#include <QTimer>
#include <QWidget>

class QSvgWidget;

namespace qvjx {

// One tick of the slide-and-fade, without any window: the new left edge, the next interval
// and the new alpha value (0 .. 255). Rounding is to nearest with halves to even.
struct SplashState {
    int left = 0;
    int interval = 750;
    int alpha = 200;
    int ticks = 0;
};
SplashState SplashTick(SplashState s);

class TSplashScreenBox : public QWidget {
public:
    explicit TSplashScreenBox(QWidget* parent = nullptr);

    QSvgWidget* Image1 = nullptr;
    QLabel* Lbl_Version = nullptr;
    QLabel* Lbl_Title = nullptr;
    QTimer* Timer1 = nullptr;
    int SplashTickCount = 0;
    int alphaBlendValue = 200;

    void Timer1Timer();
    void FormClick();
    void FormDeactivate();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CloseAndRelease();

    bool m_programLeft = false; // another window lost the focus while the timer ran
};

} // namespace qvjx
