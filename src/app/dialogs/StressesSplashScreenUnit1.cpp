/*
 * Shows a frameless, always-on-top splash centred on the primary screen's available area, with an
 * SVG picture and two fixed labels. Each Timer1 timeout feeds the window's position, interval,
 * opacity and tick count through SplashTick and applies the result, closing after the tenth tick.
 * CloseAndRelease stops the timer before closing, and the window deletes itself on close. An
 * application-wide event filter ends the splash early on the user's actions in other windows.
 */
#include "app/dialogs/StressesSplashScreenUnit1.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QSvgWidget>

#include "text/Rounding.h"

namespace qvjx {

// From 750 ms the waits run 750, 600, 480, 384, 307, 246, 197, 158, 126 and 101, about 3.35 s in
// all, while alpha falls by 20 per tick from 200 to 0 on the tenth.
SplashState SplashTick(SplashState s) {
    s.ticks += 1;
    // A tenth of the distance from the screen's left edge: it speeds away from the centre.
    s.left += Nearest(s.left / 10.0L);
    s.interval = Nearest(s.interval / 1.25L);
    s.alpha = s.alpha > 20 ? s.alpha - 20 : 0;
    return s;
}

namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry,
                  int pixelSize, bool bold) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

} // namespace

TSplashScreenBox::TSplashScreenBox(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("SplashScreenBox"));
    setWindowTitle(QStringLiteral("SplashScreenStresses"));
    setFixedSize(414, 315);
    Image1 = new QSvgWidget(QStringLiteral(":/pictures/splash.svg"), this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 414, 315);
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents); // its clicks are the form's
    Lbl_Version =
        MakeLabel(this, "Lbl_Version", QStringLiteral("Beta Version 2.x.x. February 20xx"),
                  QRect(16, 288, 166, 14), 11, false);
    Lbl_Title = MakeLabel(this, "Lbl_Title", QStringLiteral("QV-N / JX Steel Wall System"),
                          QRect(20, 72, 190, 16), 14, true);
    Timer1 = new QTimer(this);
    Timer1->setInterval(750);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // 200 over 255 gives an opacity of about 0.78 before the first tick.
    setWindowOpacity(alphaBlendValue / 255.0);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    setAttribute(Qt::WA_DeleteOnClose);
    qApp->installEventFilter(this); // removed with the splash
}

void TSplashScreenBox::Timer1Timer() {
    // The current x and interval are fed back each tick, so the slide compounds: at x = 753 the
    // next left is 753 + 75 = 828.
    const SplashState next =
        SplashTick({x(), Timer1->interval(), alphaBlendValue, SplashTickCount});
    SplashTickCount = next.ticks;
    move(next.left, y());
    Timer1->setInterval(next.interval);
    alphaBlendValue = next.alpha;
    setWindowOpacity(alphaBlendValue / 255.0);
    if (SplashTickCount >= 10) {
        CloseAndRelease();
    }
}

void TSplashScreenBox::CloseAndRelease() {
    // Stopping the timer first ends further ticks and makes FormDeactivate and the event filter
    // ignore everything until the widget is deleted.
    Timer1->stop();
    close(); // deletes it once the current event is handled
}

void TSplashScreenBox::FormClick() { CloseAndRelease(); }

void TSplashScreenBox::FormDeactivate() {
    if (Timer1->isActive()) {
        CloseAndRelease();
    }
}

void TSplashScreenBox::mousePressEvent(QMouseEvent*) { FormClick(); }

bool TSplashScreenBox::eventFilter(QObject* watched, QEvent* event) {
    if (!Timer1->isActive() || !watched->isWidgetType()) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* widget = static_cast<QWidget*>(watched);
    // Events for the splash's own widgets are left alone here; its clicks reach mousePressEvent
    // instead.
    if (widget->window() == this) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
        FormDeactivate();
        break;
    case QEvent::WindowDeactivate:
        // Only a top-level window losing activation marks the program as left; a later activation
        // of any window then ends the splash.
        if (widget->isWindow()) {
            m_programLeft = true;
        }
        break;
    case QEvent::WindowActivate:
        if (widget->isWindow() && m_programLeft) {
            FormDeactivate();
        }
        break;
    default:
        break;
    }
    // The click goes on to do what it does without a splash.
    return QWidget::eventFilter(watched, event);
}

} // namespace qvjx
