// The splash window's slide-and-fade and the about box.

#include <QAction>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QToolTip>

#include "GuiFixture.h"
#include "UserInput.h"
#include "app/dialogs/StressesAboutBoxUnit1.h"
#include "app/dialogs/StressesSplashScreenUnit1.h"

using namespace qvjx;
using namespace qvjx::testing;

class SplashAboutTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tenTicksSlideAndFade();
    void theTimerEndsTheSplashAfterTheTenthTick();
    void aClickEndsTheSplash();
    void aClickIntoTheMainWindowEndsTheSplash();
    void comingBackToTheMainWindowEndsTheSplash();
    void aboutBoxOpensFromTheHelpMenu();
    void splashAndAboutBoxLayout();
    void authorHintShowsOnceAfterItsDelay();
};

void SplashAboutTests::tenTicksSlideAndFade() {
    const int intervals[] = {600, 480, 384, 307, 246, 197, 158, 126, 101, 81};
    SplashState s{300, 750, 200, 0};
    int left = 300;
    for (int tick = 1; tick <= 10; ++tick) {
        s = SplashTick(s);
        left += static_cast<int>(std::nearbyint(left / 10.0));
        QCOMPARE(s.ticks, tick);
        QCOMPARE(s.interval, intervals[tick - 1]);
        QCOMPARE(s.alpha, 200 - 20 * tick);
        QCOMPARE(s.left, left);
    }
    QCOMPARE(s.alpha, 0);
    // A half goes to the even neighbour: 25 / 10 = 2.5 moves by 2, 35 / 10 by 4.
    QCOMPARE(SplashTick({25, 750, 200, 0}).left, 27);
    QCOMPARE(SplashTick({35, 750, 200, 0}).left, 39);
}

void SplashAboutTests::theTimerEndsTheSplashAfterTheTenthTick() {
    QPointer<TSplashScreenBox> splash = new TSplashScreenBox;
    splash->show();
    QList<int> alphas;
    QList<int> intervals;
    connect(splash->Timer1, &QTimer::timeout, this, [&] {
        if (splash) {
            alphas << splash->alphaBlendValue;
            intervals << splash->Timer1->interval();
        }
    });
    const int startX = splash->x();
    splash->Timer1->setInterval(40); // the same ten steps, faster
    splash->Timer1->start();
    QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), 5000);
    QCOMPARE(alphas.size(), 10);
    QCOMPARE(alphas.last(), 0);
    QCOMPARE(alphas.first(), 180);
    QVERIFY(intervals[0] < 40); // shortened at each tick
    QTest::qWait(200);
    QCOMPARE(alphas.size(), 10); // no eleventh tick
    Q_UNUSED(startX);
}

void SplashAboutTests::aClickEndsTheSplash() {
    QPointer<TSplashScreenBox> splash = new TSplashScreenBox;
    splash->show();
    QTest::mouseClick(splash, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    QTRY_VERIFY(splash.isNull());
}

// The splash never becomes the active window, so what ends it while it fades is the user
// turning to the main window: a click into it, ...
void SplashAboutTests::aClickIntoTheMainWindowEndsTheSplash() {
    WindowFixture w;
    TForm1& f = *w.form;
    QPointer<TSplashScreenBox> splash = new TSplashScreenBox;
    splash->show();
    // The offscreen platform activates every window it shows; a desktop leaves a splash
    // screen inactive.
    QApplication::setActiveWindow(&f);
    // Before the fade starts a click elsewhere leaves it alone.
    QTest::mouseClick(f.Edit_Load, Qt::LeftButton);
    QVERIFY(splash->isVisible());
    splash->Timer1->start();
    QTest::mouseClick(f.Edit_Moment, Qt::LeftButton);
    QVERIFY(splash.isNull() || !splash->isVisible());
    QTRY_VERIFY(splash.isNull());
    // The click still does what it does without a splash.
    QCOMPARE(FocusName(), QStringLiteral("Edit_Moment"));
}

// ... or the main window becoming active again after the user was elsewhere. Its first
// activation, when it comes up after the fade has started, is not the user's.
void SplashAboutTests::comingBackToTheMainWindowEndsTheSplash() {
    QPointer<TSplashScreenBox> splash = new TSplashScreenBox;
    splash->show();
    splash->Timer1->start();
    WindowFixture w; // shown and activated, as at start-up
    TForm1& f = *w.form;
    QVERIFY(f.isActiveWindow());
    QVERIFY(splash && splash->isVisible());
    QApplication::setActiveWindow(nullptr); // the user turns to another program
    QVERIFY(splash && splash->isVisible());
    QApplication::setActiveWindow(&f); // and back
    QVERIFY(splash.isNull() || !splash->isVisible());
    QTRY_VERIFY(splash.isNull());
}

void SplashAboutTests::aboutBoxOpensFromTheHelpMenu() {
    WindowFixture w;
    TForm1& f = *w.form;
    w.platform.randomAnswers = {3, 54};
    Key(&f, Qt::Key_P, Qt::AltModifier);
    QTRY_VERIFY(f.MenuHelp->isVisible());
    QTest::keyClick(f.MenuHelp, Qt::Key_A);
    QTRY_VERIFY(f.StressesAboutBox->isVisible());
    QCOMPARE(f.StressesAboutBox->windowTitle(), QStringLiteral("QVN JX Stresses About"));
    QCOMPARE(f.StressesAboutBox->alphaBlendValue, 203);
    const QStringList lines = f.StressesAboutBox->Copyright->text().split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines[0], QStringLiteral(" QVN JX Stresses: a design aid for combined steel walls "));
    QCOMPARE(lines[1], QStringLiteral(" Written by the QVN JX Stresses team "));
    QCOMPARE(lines[2], QStringLiteral(" No liability for any possible error. "));
    QCOMPARE(lines[3], QStringLiteral(" Changes without prior notice. "));
    QVERIFY(!f.StressesAboutBox->Label1->isVisible());
    // OK closes it; the same box opens again, with another transparency (200 .. 254).
    QTest::mouseClick(f.StressesAboutBox->OKButton, Qt::LeftButton);
    QVERIFY(!f.StressesAboutBox->isVisible());
    f.MenuAbout->trigger();
    QVERIFY(f.StressesAboutBox->isVisible());
    QCOMPARE(f.StressesAboutBox->alphaBlendValue, 254);
    // Losing the focus to the main window closes it.
    QTRY_VERIFY(f.StressesAboutBox->isActiveWindow());
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    QTRY_VERIFY(!f.StressesAboutBox->isVisible());
}

void SplashAboutTests::splashAndAboutBoxLayout() {
    auto* splash = new TSplashScreenBox;
    splash->Lbl_Version->setText(QStringLiteral(" Beta Version 2.2.4. February 2017 "));
    splash->show();
    WindowFixture w;
    TForm1& f = *w.form;
    Key(&f, Qt::Key_P, Qt::AltModifier);
    QTRY_VERIFY(f.MenuHelp->isVisible());
    QTest::keyClick(f.MenuHelp, Qt::Key_A);
    TStressesAboutBox* box = f.StressesAboutBox;
    QTRY_VERIFY(box->isVisible());
    QCOMPARE(splash->size(), QSize(414, 315));
    QCOMPARE(box->size(), QSize(341, 248));
    const std::pair<QWidget*, QRect> placed[] = {
        {splash->Image1, QRect(0, 0, 414, 315)},
        {splash->Lbl_Version, QRect(16, 288, 166, 14)},
        {splash->Lbl_Title, QRect(20, 72, 190, 16)},
        {box->findChild<QWidget*>(QStringLiteral("Bevel1")), QRect(20, 10, 300, 151)},
        {box->Copyright, QRect(32, 88, 281, 121)},
        {box->Version, QRect(10, 216, 200, 17)},
        {box->Lbl_Author, QRect(220, 42, 17, 21)},
        {box->Label1, QRect(24, 24, 177, 49)},
        {box->OKButton, QRect(232, 210, 71, 30)},
    };
    for (const auto& [widget, rect] : placed) {
        QVERIFY(widget != nullptr);
        QCOMPARE(widget->geometry(), rect);
    }
    // The title fits its label; the about text, wrapped, fits its box.
    const QFontMetrics title(splash->Lbl_Title->font());
    QVERIFY(title.horizontalAdvance(splash->Lbl_Title->text()) <= 190);
    QVERIFY(title.height() <= 16);
    QVERIFY(box->Copyright->heightForWidth(281) <= 121);
    delete splash;
}

namespace {

// The mouse comes into a window at `at` and moves there, as the window system reports it.
void MouseInto(QWidget* window, QPoint at) {
    QEnterEvent enter(at, at, window->mapToGlobal(at));
    QApplication::sendEvent(window->windowHandle(), &enter);
    QTest::mouseMove(window->windowHandle(), at);
}

// Lets a timer run out at once.
void Expire(QTimer* timer) {
    QVERIFY(timer->isActive());
    QTimerEvent expiry(timer->timerId());
    QCoreApplication::sendEvent(timer, &expiry);
}

} // namespace

// The hidden hot spot of the about box shows its hint after 4 s for 2 s; once the mouse has
// left it, never again in this run.
void SplashAboutTests::authorHintShowsOnceAfterItsDelay() {
    WindowFixture w;
    TForm1& f = *w.form;
    Key(&f, Qt::Key_P, Qt::AltModifier);
    QTRY_VERIFY(f.MenuHelp->isVisible());
    QTest::keyClick(f.MenuHelp, Qt::Key_A);
    TStressesAboutBox* box = f.StressesAboutBox;
    QTRY_VERIFY(box->isVisible());
    QLabel* author = box->Lbl_Author;
    QVERIFY(!author->toolTip().isEmpty());
    auto* delay = box->findChild<QTimer*>(QStringLiteral("HintTimer"));
    QVERIFY(delay != nullptr);
    const QPoint spot = author->geometry().center();

    // Qt's own hint timing does not apply to it.
    QHelpEvent help(QEvent::ToolTip, author->rect().center(),
                    author->mapToGlobal(author->rect().center()));
    QApplication::sendEvent(author, &help);
    QVERIFY(!QToolTip::isVisible());

    MouseInto(box, spot);
    QVERIFY(author->underMouse());
    QVERIFY(delay->isActive());
    QCOMPARE(delay->interval(), 4000);
    QVERIFY(!QToolTip::isVisible());
    Expire(delay);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), author->toolTip());
    QVERIFY(delay->isActive());
    QCOMPARE(delay->interval(), 2000);
    Expire(delay);
    QTRY_VERIFY(!QToolTip::isVisible());
    // Not again while the mouse stays on the hot spot.
    QTest::mouseMove(box->windowHandle(), spot + QPoint(1, 1));
    QVERIFY(!delay->isActive());

    // Off the hot spot, and back: the hint is off for good.
    QTest::mouseMove(box->windowHandle(), box->OKButton->geometry().center());
    QVERIFY(!author->underMouse());
    QVERIFY(!box->authorShowHint);
    QTest::mouseMove(box->windowHandle(), spot);
    QVERIFY(author->underMouse());
    QVERIFY(!delay->isActive());
    QApplication::sendEvent(author, &help);
    QVERIFY(!QToolTip::isVisible());
    // Also after the box is opened again.
    QTest::mouseClick(box->OKButton, Qt::LeftButton);
    f.MenuAbout->trigger();
    QTRY_VERIFY(box->isVisible());
    MouseInto(box, spot);
    QVERIFY(!delay->isActive());
    QVERIFY(!QToolTip::isVisible());
}

int RunSplashAboutTests(int argc, char** argv) {
    SplashAboutTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "SplashAboutTests.moc"
