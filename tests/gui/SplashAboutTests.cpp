// The splash window's slide-and-fade and the about box.

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include "GuiFixture.h"
#include "UserInput.h"
#include "app/StressesAboutBoxUnit1.h"
#include "app/StressesSplashScreenUnit1.h"

using namespace qvjx;
using namespace qvjx::testing;

class SplashAboutTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tenTicksSlideAndFade();
    void theTimerEndsTheSplashAfterTheTenthTick();
    void aClickEndsTheSplash();
    void aboutBoxOpensFromTheHelpMenu();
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

int RunSplashAboutTests(int argc, char** argv) {
    SplashAboutTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "SplashAboutTests.moc"
