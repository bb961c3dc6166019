#pragma once

// The splash window shown while the program starts. Once the main window exists its timer
// runs ten ticks, each sliding it further right, shortening the next interval and fading it
// by 20 of 255; after the tenth it closes and frees itself. A click on it, or its losing the
// focus while the timer runs, ends it at once.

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
    void changeEvent(QEvent* event) override;

private:
    void CloseAndRelease();
};

} // namespace qvjx
