// The control the user is in survives the menu bar taking the focus, and a page switch does
// not run the handlers of a field the user left before: the exit handler runs when the focus
// moves on to another control, the enter handler when the user enters one.

#include "GuiFixture.h"
#include "UserInput.h"
#include "materials/LengthInputs.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>

using namespace qvjx;
using namespace qvjx::testing;

namespace {

void OpenDesignPage(TForm1& f) {
    Key(&f, Qt::Key_D, Qt::AltModifier);
    QCOMPARE(f.PageControl1->currentWidget(), f.TabSheetStresses);
}

QPoint MenuTitle(TForm1& f, QMenu* menu) {
    return f.menuBar()->actionGeometry(menu->menuAction()).center();
}

// The ways a menu takes the focus from the control the user is in and gives it back.
struct MenuDetour {
    const char* name;
    std::function<void(TForm1&)> run;
};

const MenuDetour kDetours[] = {
    {"Alt pressed and released",
     [](TForm1& f) {
         Key(&f, Qt::Key_Alt);
         QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.menuBar()));
     }},
    {"menu opened and closed by mouse",
     [](TForm1& f) {
         QTest::mouseClick(f.menuBar(), Qt::LeftButton, {}, MenuTitle(f, f.MenuHelp));
         QTRY_VERIFY(f.MenuHelp->isVisible());
         QTest::keyClick(f.MenuHelp, Qt::Key_Escape);
         QTRY_VERIFY(!f.MenuHelp->isVisible());
     }},
    {"menu opened and closed by keyboard",
     [](TForm1& f) {
         Key(&f, Qt::Key_P, Qt::AltModifier);
         QTRY_VERIFY(f.MenuHelp->isVisible());
         QTest::keyClick(f.MenuHelp, Qt::Key_Escape);
         QTRY_VERIFY(!f.MenuHelp->isVisible());
         // The menu bar keeps the focus until the user clicks elsewhere.
     }},
    {"menu bar left with Escape",
     [](TForm1& f) {
         Key(&f, Qt::Key_P, Qt::AltModifier);
         QTRY_VERIFY(f.MenuHelp->isVisible());
         QTest::keyClick(f.MenuHelp, Qt::Key_Escape);
         QTRY_VERIFY(!f.MenuHelp->isVisible());
         Key(&f, Qt::Key_Escape);
     }},
    {"menu command run",
     [](TForm1& f) {
         // Help > About: the about box comes and goes; the window keeps the control.
         Key(&f, Qt::Key_P, Qt::AltModifier);
         QTRY_VERIFY(f.MenuHelp->isVisible());
         QTest::keyClick(f.MenuHelp, Qt::Key_A);
         QTRY_VERIFY(!f.MenuHelp->isVisible());
         QApplication::setActiveWindow(&f);
         QTRY_VERIFY(f.isActiveWindow());
     }},
};

} // namespace

class FocusTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lengthFieldIsLeftAndEnteredAroundEveryMenuDetour_data();
    void lengthFieldIsLeftAndEnteredAroundEveryMenuDetour();
    void designFieldIsLeftAfterTheMenuBar();
    void sketchFollowsTheSolutionAfterTheMenuBar();
    void pageShowRunsNoHandlerOfAFieldLeftBefore();
    void numberOfSystemsFromTheMenuSelectsItsText();
    void designPageTurnedOffAtStartListsWhenShown();
};

void FocusTests::lengthFieldIsLeftAndEnteredAroundEveryMenuDetour_data() {
    QTest::addColumn<int>("detour");
    for (int i = 0; i < static_cast<int>(std::size(kDetours)); ++i) {
        QTest::newRow(kDetours[i].name) << i;
    }
}

void FocusTests::lengthFieldIsLeftAndEnteredAroundEveryMenuDetour() {
    QFETCH(int, detour);
    const MenuDetour& d = kDetours[detour];
    {
        WindowFixture w;
        TForm1& f = *w.form;
        OpenMaterialList(f);
        Key(&f, Qt::Key_A, Qt::ControlModifier);
        Type(&f, QStringLiteral("12.5"));
        QVERIFY(f.Lbl_LengthQV->font().bold());

        d.run(f);
        QTest::mouseClick(f.LblEdit_LengthWT, Qt::LeftButton);
        QCOMPARE(FocusName(), QStringLiteral("LblEdit_LengthWT"));
        // The exit handler of the QVN field ran: text rewritten, label back to normal.
        QCOMPARE(f.LblEdit_LengthQV->text(), QStringLiteral("12.50"));
        QVERIFY(!f.Lbl_LengthQV->font().bold());
        QVERIFY(f.Lbl_LengthWT->font().bold());

        // Back into the QVN field after another detour: its enter handler runs.
        d.run(f);
        f.SetPanel(0, QString());
        QTest::mouseClick(f.LblEdit_LengthQV, Qt::LeftButton);
        QCOMPARE(FocusName(), QStringLiteral("LblEdit_LengthQV"));
        QCOMPARE(f.PanelText(0), QStringLiteral(" 0 < Length QVN =< 99.00m"));
        QVERIFY(f.Lbl_LengthQV->font().bold());
        QVERIFY(!f.Lbl_LengthWT->font().bold());
    }
}

void FocusTests::designFieldIsLeftAfterTheMenuBar() {
    // An empty design field is sent back to with its message when left; also after Alt.
    WindowFixture w;
    TForm1& f = *w.form;
    TypeInto(f.Edit_Moment, QStringLiteral("600"));
    QVERIFY(f.Lbl_Moment->font().bold());
    Key(&f, Qt::Key_Alt);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.menuBar()));
    QTest::mouseClick(f.Edit_Load, Qt::LeftButton);
    QVERIFY(!f.Lbl_Moment->font().bold());
    QVERIFY(f.Lbl_Load->font().bold());
}

void FocusTests::sketchFollowsTheSolutionAfterTheMenuBar() {
    // No sketch files in the fixture's folder: every sketch load reports the file it wanted.
    WindowFixture w;
    TForm1& f = *w.form;
    OpenMaterialList(f);
    QVERIFY(w.platform.messages.back().text.contains(QStringLiteral("QV_12_QV.emf")));
    Key(&f, Qt::Key_Alt);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.menuBar()));
    QTest::mouseClick(f.LblEdit_LengthWT, Qt::LeftButton);
    OpenDesignPage(f);
    // A line of another solution form.
    int line = 0;
    while (line < f.ListLineCount() && !Name(f, line).contains(QStringLiteral("-14"))) {
        ++line;
    }
    QVERIFY(line < f.ListLineCount());
    ClickLine(f.LB_QVJX, line);
    OpenMaterialList(f);
    QVERIFY(w.platform.messages.back().text.contains(QStringLiteral("QV_14_QV.emf")));
    QCOMPARE(f.PanelText(0), QStringLiteral(" 0 < Length QVN =< 99.00m"));
}

void FocusTests::pageShowRunsNoHandlerOfAFieldLeftBefore() {
    WindowFixture w;
    TForm1& f = *w.form;
    QTabBar* tabs = f.PageControl1->tabBar();
    OpenMaterialList(f);
    f.MenuSelectNumberOfSystems->trigger();
    QTest::mouseClick(f.Edit_NbOfSystems, Qt::LeftButton);
    // Above the maximum: emptied. The user leaves it for the Design page, where leaving the
    // empty field zeroes the count.
    Key(&f, Qt::Key_A, Qt::ControlModifier);
    Type(&f, QString::number(MaxSystems(f.doc.Selected().WidthNom) + 1));
    QCOMPARE(f.PanelText(1), QStringLiteral(" Number of systems > max !"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QCOMPARE(f.PageControl1->currentWidget(), f.TabSheetStresses);
    QCOMPARE(f.Edit_NbOfSystems->text(), QStringLiteral("0"));

    // Another line, then the material list again, with the mouse.
    ClickLine(f.LB_QVJX, 1);
    f.SetPanel(1, QString());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QCOMPARE(f.PageControl1->currentWidget(), f.TabSheetMaterialList);
    // The focus is in the QVN field with its hint; the number field was not entered nor left.
    QCOMPARE(FocusName(), QStringLiteral("LblEdit_LengthQV"));
    QCOMPARE(f.PanelText(0), QStringLiteral(" 0 < Length QVN =< 99.00m"));
    QCOMPARE(f.PanelText(1), QString());
    QVERIFY(!f.Lbl_NbOfSystems->font().bold());
    QVERIFY(f.Lbl_LengthQV->font().bold());
}

void FocusTests::numberOfSystemsFromTheMenuSelectsItsText() {
    WindowFixture w;
    TForm1& f = *w.form;
    OpenMaterialList(f);
    TypeInto(f.Edit_LengthWall, QStringLiteral("100"));
    const QString before = QString::number(f.doc.wall.NbOfSystems);
    Key(&f, Qt::Key_O, Qt::AltModifier);
    QTRY_VERIFY(f.MenuSearchOption->isVisible());
    QTest::keyClick(f.MenuSearchOption, Qt::Key_N);
    QTRY_VERIFY(!f.MenuSearchOption->isVisible());
    QCOMPARE(FocusName(), QStringLiteral("Edit_NbOfSystems"));
    QCOMPARE(f.Edit_NbOfSystems->text(), before);
    // What is typed replaces the count.
    Type(&f, QStringLiteral("8"));
    QCOMPARE(f.Edit_NbOfSystems->text(), QStringLiteral("8"));
    QCOMPARE(f.doc.wall.NbOfSystems, 8);
}

void FocusTests::designPageTurnedOffAtStartListsWhenShown() {
    WindowFixture w(MakeGuiCatalogue(), '.',
                    "[Units]\r\nMetric=1\r\n[SFMinReq]\r\nSFMinRequired=1.50\r\n[SFMaxReq]\r\n"
                    "SFMaxRequired=10.00\r\n[QVN Catalogue]\r\nEnabled=0\r\n");
    TForm1& f = *w.form;
    QVERIFY(!TForm1::PageEnabled(f.TabSheetStresses));
    QTest::mouseClick(f.PageControl1->tabBar(), Qt::LeftButton, {},
                      f.PageControl1->tabBar()->tabRect(0).center());
    QCOMPARE(f.PageControl1->currentWidget(), f.TabSheetStresses);
    QCOMPARE(f.ListLineCount(), 56);
    QVERIFY(f.GB_QVJX->title().startsWith(QStringLiteral(" QVN / JX Comb.: 56 ")));
    QCOMPARE(f.ListItemIndex(), 0);
    QVERIFY(TForm1::PageEnabled(f.TabSheetMaterialList));
}

int RunFocusTests(int argc, char** argv) {
    FocusTests t;
    return QTest::qExec(&t, argc, argv);
}

#include "FocusTests.moc"
