// The main window driven as a user would: typing, leaving boxes, choosing list items, menu
// commands, over a small catalogue and the scripted platform.

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QStyle>
#include <QStyleFactory>
#include <QSvgWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

#include "GuiFixture.h"
#include "UserInput.h"
#include "app/dialogs/StressesSplashScreenUnit1.h"
#include "app/mainwindow/MainSequence.h"
#include "app/platform/QtPlatform.h"
#include "catalogue/CombinationTables.h"
#include "design/PropertyGrid.h"
#include "design/SafetyFactors.h"
#include "text/Cp1252.h"
#include "text/NumberFormat.h"
#include "text/Rounding.h"

using namespace qvjx;
using namespace qvjx::testing;

namespace {

// Runs the program's main sequence as main() does, in `folder` as the current directory, and
// returns its exit status. Should the sequence show the main window, the event loop it then
// runs is ended at once (status 2), so that the test fails instead of waiting for a user.
// The application's name and style, which the sequence sets, are put back afterwards.
class MainSequenceRun : public QObject {
public:
    // Set by eventFilter when any TForm1 receives a Show event. The start-up tests require it to
    // stay false, because a shown window means start-up went on past the point where it should
    // have ended.
    bool windowShown = false;

    // Each step is undone in reverse order after RunMainSequence returns: the filter, the current
    // folder, the application name and then the style. A later test therefore starts from the
    // state this run found. The number the sequence returns is passed through unchanged.
    int Run(Platform& platform, const QString& folder) {
        const QString previousFolder = QDir::currentPath();
        const QString name = QApplication::applicationName();
        const QString style = QApplication::style()->name();
        // The sequence runs with `folder` as the process's current directory, as main() would. The
        // previous path is restored afterwards so later tests keep their own folder.
        QDir::setCurrent(folder);
        // A filter installed on qApp sees the events of every object in the application. That lets
        // it catch the Show of whatever TForm1 the sequence creates, which this class never gets a
        // pointer to.
        qApp->installEventFilter(this);
        const int status = RunMainSequence(platform, NumberFormat{});
        qApp->removeEventFilter(this);
        QDir::setCurrent(previousFolder);
        QApplication::setApplicationName(name);
        // The style is replaced only when its name differs. QStyleFactory::create builds a new
        // style object, so an unchanged style is left untouched.
        if (QApplication::style()->name() != style) {
            QApplication::setStyle(QStyleFactory::create(style));
        }
        return status;
    }

    // A splash window left on screen, or one of its windows still open.
    static bool SplashLeft() {
        // This scans every top-level widget, not only the active one. A splash box that is still
        // visible anywhere counts, however it was opened.
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(), [](QWidget* w) {
            return dynamic_cast<TSplashScreenBox*>(w) != nullptr && w->isVisible();
        });
    }

protected:
    // This filter only observes. Returning false lets every event go on to its target unchanged,
    // so the window behaves as it would without the test.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && dynamic_cast<TForm1*>(watched) != nullptr) {
            windowShown = true;
            // The exit is queued instead of called here. QApplication::exit has no effect before
            // an event loop runs, and the Show may arrive before exec starts. Once the sequence's
            // loop processes the posted call, the loop ends with status 2. Run then returns 2,
            // which no start-up test accepts.
            QMetaObject::invokeMethod(
                qApp, [] { QApplication::exit(2); }, Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

// QTest::qExec runs each private slot below as one test function. A slot ending in _data supplies
// the rows for the slot of the same name, which then runs once per row.
class MainWindowTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startUpListsEveryCombinationAndSelectsTheFirst();
    void a690LocksAndReleasesTheOtherGradeLists();
    void a690InConnectorListPullsKingPileAlong();
    void theConnectorGradeFollowsTheSelectedSystem();
    void highStrengthWarningFollowsTheKingPileGrade();
    void factorLabelsFollowTheLoads();
    void loadLimitsAndMessages_data();
    void loadLimitsAndMessages();
    void keyFilterRejectsWithMessage();
    void leavingABoxNormalisesItsValue();
    void sfminBand();
    void sfmaxBelowBandIsKeptThenResetOnLeaving();
    void sfminModeWithoutLoadsShowsNoMatch();
    void sortOrdersAreStable();
    void choosingTheAppliedSortOrderDoesNotSearch();
    void standAloneFormDisablesSheetPiles();
    void sheetPileSelection();
    void propertyGridInMetric();
    void solutionCodeAndPicture();
    void ctrlClickKeepsTheSelectedLine();
    void aRightClickLeavesTheSelectionAsItIs();
    void combinationModeKeepsListWhenLoadsChange();
    void missingCatalogueAnsweredNoEndsTheProgram();
    void browsingForAnotherFileNameAsksAgain();
    void browsingToTheCatalogueElsewhereLoadsIt();
    void damagedCatalogueIsReportedAndEndsTheProgram();
    void startUpThatEndsReturnsItsStatusToMain_data();
    void startUpThatEndsReturnsItsStatusToMain();
    void realQuestionAnsweredNoReturnsToMain();
    void fontRule();
    void fontFamilyIsTheFirstInstalledOfTheList();
    void statusBarPanelScalesWithScreen();
    void startUpCaptionCountsTheLines_data();
    void startUpCaptionCountsTheLines();
    void designPageDisabledAtStartUp();
    void a690LockOfTheSheetPilesAloneIsReleased();
    void hintsHideAfterThreeSeconds();
};

// Each check below depends on the fixture's catalogue, so its numbers follow from
// MakeGuiCatalogue.
void MainWindowTests::startUpListsEveryCombinationAndSelectsTheFirst() {
    WindowFixture w;
    TForm1& f = *w.form;
    QCOMPARE(f.windowTitle(), QStringLiteral("QVN JX Stresses"));
    QCOMPARE(f.PageControl1->currentWidget(), f.TabSheetStresses);
    // 3 JX sections x 16 systems + 8 stand-alone systems gives 56 lines, all shown because no
    // filter is set at start-up.
    QCOMPARE(f.ListLineCount(), 56);
    QCOMPARE(f.ListItemIndex(), 0);
    QCOMPARE(HighlightedRow(f), 0);
    QCOMPARE(Name(f, 0), QStringLiteral("QVN 575 A-12 / JX 12"));
    QVERIFY(f.ListLine(0).startsWith(QStringLiteral("QVN 575 A-12 / JX 12        \t")));
    QCOMPARE(f.ListLine(55).left(28), QStringLiteral("QVN 775 B-C23               "));
    // Catalogue order: JX blocks in list order, stand-alone systems last.
    QCOMPARE(Name(f, 16), QStringLiteral("QVN 575 A-12 / JX 16"));
    // The group box title carries the number of lines in the combination list, here 56.
    QCOMPARE(f.GB_QVJX->title(),
             QString::fromUtf8(" QVN / JX Comb.: 56                  Wel (cm³/m)  "));
    for (QLabel* l : {f.Lbl_QVResult, f.Lbl_WTYPResult, f.Lbl_JXResult, f.Lbl_SfminResult,
                      f.Lbl_SfQVResult_Own, f.Lbl_SfMin_Own}) {
        QCOMPARE(l->text(), QStringLiteral("N/A"));
    }
    QVERIFY(!f.TI_Logo->isVisibleTo(f.P_QV));
    QCOMPARE(VisiblePicture(f), QStringLiteral("TI_QV_12"));
    QVERIFY(!f.Lbl_Sf_Text->isVisibleTo(f.GB_Sfmin));
    QVERIFY(f.MenuSelectCombination->isChecked());
    QVERIFY(!f.MenuSelectSfmin->isChecked());
    QVERIFY(f.MenuMetric->isChecked());
    QVERIFY(!f.MenuSelectWallLength->isEnabled());
    // The fixture has 2 group names and 4 section names, 6 filter names in all. The combo has 7
    // entries because each name sits one place after a leading entry: "QVN 575" at 1 and "QVN 575
    // B" at 4.
    QCOMPARE(f.CB_KingPiles->count(), 7);
    QCOMPARE(f.CB_KingPiles->itemText(1), QStringLiteral("QVN 575"));
    QCOMPARE(f.CB_KingPiles->itemText(4), QStringLiteral("QVN 575 B"));
    QCOMPARE(f.LB_SheetPiles->item(0)->text(), QStringLiteral("ALL"));
    QVERIFY(f.LB_SheetPiles->item(0)->isSelected());
    // The form combo also has a leading entry, so the sixth form, "-C23", is item 6.
    QCOMPARE(f.CB_QVForm->itemText(6), QStringLiteral("-C23"));
    QCOMPARE(f.CB_Sorting->itemText(4), QStringLiteral(" Section modulus descending "));
    QCOMPARE(f.Edit_Sfmin->text(), QStringLiteral("1.50"));
    QCOMPARE(f.Edit_SfMax->text(), QStringLiteral("10.00"));
    // The first QV grade of the fixture is "S 355 GP" with 355 MPa. Its entry shows the name
    // followed by that yield.
    QCOMPARE(f.CB_SteelGradesQV->itemText(0), QStringLiteral("S 355 GP    355"));
    QCOMPARE(f.CB_SteelGradesJX_Own->currentIndex(), 0);
    // 240 is the yield of index 0 in the fixture's JX grades, "S 240 GP". This confirms the first
    // grade is in force before any choice is made.
    QCOMPARE(f.doc.design.fy.FyJX, 240.0);
    QVERIFY(w.platform.messages.empty());
}

// Non-default connector and JX grades are chosen first, so the test can check that releasing the
// lock gives back these choices and not the defaults.
void MainWindowTests::a690LocksAndReleasesTheOtherGradeLists() {
    WindowFixture w;
    TForm1& f = *w.form;
    Choose(f.CB_SteelGradesWTYP, 1);
    Choose(f.CB_SteelGradesJX, 1);
    // The window keeps the user's connector choice in SavedGradeIndexWTYP. It is recorded before A
    // 690 is chosen, and the release below restores it.
    QCOMPARE(f.doc.grades.SavedGradeIndexWTYP, 1);

    // In all three fixture grade lists "A 690" sits at index 2, so one index checks the lock in
    // every list.
    Choose(f.CB_SteelGradesQV, 2); // A 690
    QCOMPARE(f.CB_SteelGradesWTYP->currentIndex(), 2);
    QCOMPARE(f.CB_SteelGradesJX->currentIndex(), 2);
    for (QComboBox* c : {f.CB_SteelGradesWTYP, f.CB_SteelGradesWTYP_Own, f.CB_SteelGradesJX,
                         f.CB_SteelGradesJX_Own}) {
        QVERIFY(!c->isEnabled());
    }
    QCOMPARE(f.CB_SteelGradesWTYP_Own->currentIndex(), 2);
    // 345 MPa is the fixture's yield for A 690, now in force for the connectors too.
    QCOMPARE(f.doc.design.fy.FyWTYP, 345.0);

    Choose(f.CB_SteelGradesQV, 0);
    for (QComboBox* c : {f.CB_SteelGradesWTYP, f.CB_SteelGradesWTYP_Own, f.CB_SteelGradesJX,
                         f.CB_SteelGradesJX_Own}) {
        QVERIFY(c->isEnabled());
    }
    // On release each list goes back to its saved index 1: 390 MPa (S 390 GP) for connectors and
    // 355 MPa (S 355 GP) for JX.
    QCOMPARE(f.CB_SteelGradesWTYP->currentIndex(), 1);
    QCOMPARE(f.CB_SteelGradesJX->currentIndex(), 1);
    QCOMPARE(f.doc.design.fy.FyWTYP, 390.0);
    QCOMPARE(f.doc.design.fy.FyJX, 355.0);
}

// The lock also works from the connector side: choosing A 690 there moves both king-pile lists and
// the JX list to index 2.
void MainWindowTests::a690InConnectorListPullsKingPileAlong() {
    WindowFixture w;
    TForm1& f = *w.form;
    Choose(f.CB_SteelGradesJX, 1);
    Choose(f.CB_SteelGradesWTYP, 2); // A 690 connectors
    QCOMPARE(f.CB_SteelGradesQV->currentIndex(), 2);
    QCOMPARE(f.CB_SteelGradesQV_Own->currentIndex(), 2);
    QCOMPARE(f.CB_SteelGradesJX->currentIndex(), 2);
    QVERIFY(!f.CB_SteelGradesWTYP->isEnabled());
    QVERIFY(!f.CB_SteelGradesJX->isEnabled());
    QCOMPARE(f.doc.design.fy.FyQV, 345.0);
    // Releasing brings back what the JX list had before.
    Choose(f.CB_SteelGradesQV, 3);
    QCOMPARE(f.CB_SteelGradesJX->currentIndex(), 1);
}

// The JX grade list is tied to the selected system: it is hidden and disabled while that system
// has no JX section.
void MainWindowTests::theConnectorGradeFollowsTheSelectedSystem() {
    WindowFixture w;
    TForm1& f = *w.form;
    const auto jxShown = [&f] { return f.CB_SteelGradesJX->isVisibleTo(f.GB_SteelGrades); };
    QVERIFY(jxShown());
    // Index 5 of the form combo is the fifth form, "-C1", after the leading entry. Only
    // stand-alone systems use it, so the selected combination has no JX section.
    Choose(f.CB_QVForm, 5); // "-C1": systems without JX sections
    QVERIFY(f.ListLineCount() > 0);
    QVERIFY(!jxShown());
    QVERIFY(!f.CB_SteelGradesJX->isEnabled());
    QCOMPARE(f.Bevel1->toolTip(), QStringLiteral("  No JX sections!  "));
    // The report snapshot follows the same visibility, so printed output omits the JX grade as the
    // screen does.
    QVERIFY(!f.ReportSnapshot().jxGradeVisible);
    Choose(f.CB_QVForm, 0);
    QVERIFY(jxShown());
    QVERIFY(f.CB_SteelGradesJX->isEnabled());
    QCOMPARE(f.Bevel1->toolTip(), QString());
    QVERIFY(f.ReportSnapshot().jxGradeVisible);
    // Shown again while an "A 690" king pile holds the sheet-pile grade, it is held too.
    Choose(f.CB_SteelGradesQV, 2);
    Choose(f.CB_QVForm, 5);
    Choose(f.CB_QVForm, 0);
    QVERIFY(jxShown());
    QVERIFY(!f.CB_SteelGradesJX->isEnabled());
}

void MainWindowTests::highStrengthWarningFollowsTheKingPileGrade() {
    WindowFixture w;
    TForm1& f = *w.form;
    // Index 1 is "S 430 GP" with 430 MPa, which meets the 430 MPa threshold named in the hint.
    Choose(f.CB_SteelGradesQV, 1); // 430 MPa
    QCOMPARE(f.CB_SteelGradesQV->toolTip(),
             QStringLiteral("Some QVN are not available with fy >= 430MPa. Please contact us. "));
    QCOMPARE(f.PanelText(0),
             QStringLiteral(" Check 'Hint' of QVN steel grades for important information "));
    // The warning belongs to the grade change: a list entered clears it, and choosing another
    // combination does not bring it back.
    f.LB_SheetPiles->setFocus();
    QCOMPARE(f.PanelText(0), QString());
    ClickLine(f.LB_QVJX, 1);
    QCOMPARE(f.ListItemIndex(), 1);
    QCOMPARE(f.PanelText(0), QString());
    Choose(f.CB_SteelGradesQV, 0);
    QCOMPARE(f.CB_SteelGradesQV->toolTip(), QString());
    QCOMPARE(f.PanelText(0), QString());
    // Connector grades never warn.
    Choose(f.CB_SteelGradesWTYP, 1);
    QCOMPARE(f.PanelText(0), QString());
}

void MainWindowTests::factorLabelsFollowTheLoads() {
    WindowFixture w;
    TForm1& f = *w.form;
    TypeInto(f.Edit_Moment, QStringLiteral("300"));
    TypeInto(f.Edit_Load, QStringLiteral("100"));
    TypeInto(f.Edit_Deflection, QStringLiteral("5"));
    QCOMPARE(f.doc.design.loads.DesignMoment, 300.0);
    QCOMPARE(f.doc.design.loads.DesignLoad, 100.0);
    QCOMPARE(f.doc.design.loads.DesignDeflection, 5.0);
    // The expected factors come from the same function the window uses, with the document's own
    // loads, yields and selected section. The labels below are thus checked for how they show the
    // factors, not for the arithmetic.
    const SafetyFactors expected =
        qvjx::ComputeSafetyFactors(f.doc.design.loads, f.doc.design.fy, f.doc.Selected().section);
    QVERIFY(expected.SfQV > 0 && expected.SfJX > 0);
    QCOMPARE(f.Lbl_QVResult->text().toStdString(), FactorText(expected.SfQV, {}));
    QCOMPARE(f.Lbl_JXResult->text().toStdString(), FactorText(expected.SfJX, {}));
    QCOMPARE(f.Lbl_SfminResult->text().toStdString(), FactorText(expected.SfMinResult, {}));
    QCOMPARE(f.Lbl_SfMin_Own->text(), f.Lbl_SfminResult->text());

    // Small loads give factors above 100.
    TypeInto(f.Edit_Moment, QStringLiteral("1"));
    TypeInto(f.Edit_Load, QStringLiteral("0"));
    QCOMPARE(f.Lbl_QVResult->text(), QStringLiteral(">100"));
    QCOMPARE(f.Lbl_SfminResult->text(), QStringLiteral(">100"));
    // No load at all: nothing to check.
    TypeInto(f.Edit_Moment, QStringLiteral("0"));
    QCOMPARE(f.Lbl_QVResult->text(), QStringLiteral("N/A"));
    QCOMPARE(f.Lbl_JXResult->text(), QStringLiteral("N/A"));
}

// Each row names a box by object name, its largest accepted value, the first rejected one, and the
// panel texts for the range and the error.
void MainWindowTests::loadLimitsAndMessages_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("accepted");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("rejected");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("error");
    QTest::newRow("moment") << "Edit_Moment"
                            << "20700" << 20700.0 << "20701"
                            << " 0 < Bending moment =< 20700"
                            << " Error: Bending moment > Mmax !";
    // 55300.5 exceeds the limit by only half a unit, so the check must use the fractional value
    // and not a rounded one.
    QTest::newRow("load") << "Edit_Load"
                          << "55300" << 55300.0 << "55300.5"
                          << " 0 < Compression load =< 55300"
                          << " Error: Compression load > Nmax !";
    QTest::newRow("deflection") << "Edit_Deflection"
                                << "50" << 50.0 << "51"
                                << " 0 < Deflection =< 50"
                                << " Error: Deflection > fmax !";
}

void MainWindowTests::loadLimitsAndMessages() {
    QFETCH(QString, box);
    QFETCH(QString, accepted);
    QFETCH(double, value);
    QFETCH(QString, rejected);
    QFETCH(QString, range);
    QFETCH(QString, error);
    WindowFixture w;
    TForm1& f = *w.form;
    auto* edit = f.findChild<QLineEdit*>(box);
    QVERIFY(edit);
    // The test picks the document field that belongs to the box under test. Any box other than
    // moment or load maps to the deflection.
    double* stored = edit == f.Edit_Moment ? &f.doc.design.loads.DesignMoment
                     : edit == f.Edit_Load ? &f.doc.design.loads.DesignLoad
                                           : &f.doc.design.loads.DesignDeflection;
    // The accepted value equals the limit, which shows the upper bound is inclusive ("=<").
    TypeInto(edit, accepted);
    QCOMPARE(*stored, value);
    QCOMPARE(f.PanelText(0), range);
    QCOMPARE(f.PanelText(1), QString());
    // The box being edited is shown in bold; leavingABoxNormalisesItsValue shows the bold moving
    // with focus.
    QVERIFY(edit->font().bold());
    QCOMPARE(w.platform.BeepCount(Beep::Default), 0);

    // A value above the limit clears both the box and the stored value. It writes the error into
    // panel 1 and gives one default beep, while panel 0 keeps the range.
    TypeInto(edit, rejected);
    QCOMPARE(edit->text(), QString());
    QCOMPARE(*stored, 0.0);
    QCOMPARE(f.PanelText(1), error);
    QCOMPARE(f.PanelText(0), range);
    QCOMPARE(w.platform.BeepCount(Beep::Default), 1);
}

void MainWindowTests::keyFilterRejectsWithMessage() {
    WindowFixture w;
    TForm1& f = *w.form;
    TypeInto(f.Edit_Moment, QStringLiteral("1.5"));
    // The text already holds a decimal separator, so a second one is refused like any other wrong
    // key. The text stays "1.5".
    QTest::keyClicks(f.Edit_Moment, QStringLiteral("."));
    QCOMPARE(f.Edit_Moment->text(), QStringLiteral("1.5"));
    QCOMPARE(f.PanelText(1), QStringLiteral(" Enter only values > 0. Wrong input:  ."));
    QCOMPARE(w.platform.BeepCount(Beep::Exclamation), 1);
    // Minus, a letter, a space and a comma are each refused. The comma counts as wrong because the
    // fixture's separator is '.'. Each refusal names the key in panel 1 and gives an exclamation
    // beep, 1 + 4 = 5 in all.
    for (const QString& key :
         {QStringLiteral("-"), QStringLiteral("a"), QStringLiteral(" "), QStringLiteral(",")}) {
        QTest::keyClicks(f.Edit_Moment, key);
        QCOMPARE(f.Edit_Moment->text(), QStringLiteral("1.5"));
        QCOMPARE(f.PanelText(1), QStringLiteral(" Enter only values > 0. Wrong input:  ") + key);
    }
    QCOMPARE(w.platform.BeepCount(Beep::Exclamation), 5);
    // Backspace and digits pass.
    QTest::keyClick(f.Edit_Moment, Qt::Key_Backspace);
    QTest::keyClicks(f.Edit_Moment, QStringLiteral("7"));
    QCOMPARE(f.Edit_Moment->text(), QStringLiteral("1.7"));
    QCOMPARE(w.platform.BeepCount(Beep::Exclamation), 5);
}

void MainWindowTests::leavingABoxNormalisesItsValue() {
    WindowFixture w;
    TForm1& f = *w.form;
    // While focus stays in the box, the typed value is stored as it stands, unrounded.
    TypeInto(f.Edit_Moment, QStringLiteral("123.6"));
    QCOMPARE(f.doc.design.loads.DesignMoment, 123.6);
    // Tab leaves the box. The value is rounded to a whole number (123.6 to 124) in both the text
    // and the stored value, and the bold moves to the next box.
    QTest::keyClick(f.Edit_Moment, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.Edit_Load);
    QCOMPARE(f.Edit_Moment->text(), QStringLiteral("124"));
    QCOMPARE(f.doc.design.loads.DesignMoment, 124.0);
    QVERIFY(!f.Edit_Moment->font().bold());
    QVERIFY(f.Edit_Load->font().bold());

    // An emptied box stays empty while it has focus. Only leaving it, here with Shift+Tab back to
    // the moment box, writes "0".
    TypeInto(f.Edit_Load, QString());
    QCOMPARE(f.Edit_Load->text(), QString());
    QTest::keyClick(f.Edit_Load, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), f.Edit_Moment);
    QCOMPARE(f.Edit_Load->text(), QStringLiteral("0"));
}

void MainWindowTests::sfminBand() {
    WindowFixture w;
    TForm1& f = *w.form;
    // Triggering the menu command switches to Sfmin mode. The two mode commands are checked
    // exclusively, and the Sfmin box and text replace the result label.
    f.MenuSelectSfmin->trigger();
    QVERIFY(f.MenuSelectSfmin->isChecked());
    QVERIFY(!f.MenuSelectCombination->isChecked());
    QCOMPARE(f.GB_Sfmin->title(), QStringLiteral("  Required Sfmin  "));
    QVERIFY(f.Edit_Sfmin->isVisibleTo(f.GB_Sfmin));
    QVERIFY(f.Lbl_Sf_Text->isVisibleTo(f.GB_Sfmin));
    QVERIFY(!f.Lbl_SfminResult->isVisibleTo(f.GB_Sfmin));
    QCOMPARE(f.PanelText(0), QStringLiteral(" 1 =< Sfmin =< 5"));

    // "0" is out of range at once and clears the box; ".9" then reads as 0.9, out of range.
    TypeInto(f.Edit_Sfmin, QStringLiteral("0.9"));
    QCOMPARE(f.Edit_Sfmin->text(), QString());
    QCOMPARE(f.PanelText(1), QStringLiteral(" Sfmin out of range!! Retry"));
    // After the rejections the required Sfmin holds 1000000. With that value no line is listed,
    // and the list shows " No match found.". The two default beeps are one for "0" and one for
    // "0.9".
    QCOMPARE(double(f.doc.design.SfMinRequired), 1000000.0);
    QCOMPARE(f.ListLine(0), QStringLiteral(" No match found."));
    QCOMPARE(w.platform.BeepCount(Beep::Default), 2);

    // SfMax is typed first while Sfmin is still empty. Typing Sfmin 4 then sets the lower bound
    // for SfMax to 1.1 x 4 = 4.40, so 4.30 is replaced at once by 4.41 and shown in red.
    TypeInto(f.Edit_SfMax, QStringLiteral("4.30"));
    TypeInto(f.Edit_Sfmin, QStringLiteral("4"));
    QCOMPARE(f.Edit_SfMax->text(), QStringLiteral("4.41"));
    QCOMPARE(f.Edit_SfMax->palette().color(QPalette::Text), QColor(Qt::red));
    QCOMPARE(f.PanelText(1), QStringLiteral(" SfMax out of range!! Automatically reset!"));

    QTest::keyClick(f.Edit_Sfmin, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.Edit_SfMax);
    // Panel 0 shows the lower bound 4.40 from Sfmin and the upper bound 100.
    QCOMPARE(f.PanelText(0), QStringLiteral("4.40 =< Sfmax =<  100"));
    // 150 is above the upper bound and is reset at once to 100.00, with the same message and red
    // text as the lower-bound reset.
    TypeInto(f.Edit_SfMax, QStringLiteral("150"));
    QCOMPARE(f.Edit_SfMax->text(), QStringLiteral("100.00"));
    QCOMPARE(double(f.doc.design.SfMaxRequired), 100.0);
    QCOMPARE(f.PanelText(1), QStringLiteral(" SfMax out of range!! Automatically reset!"));
    QCOMPARE(f.Edit_SfMax->palette().color(QPalette::Text), QColor(Qt::red));

    // Leaving Sfmin empty puts the default back.
    TypeInto(f.Edit_Sfmin, QString());
    // A click into another box leaves Sfmin. That empty box gets the default 1.50 back in both the
    // text and the required value.
    QTest::mouseClick(f.Edit_Moment, Qt::LeftButton);
    QCOMPARE(f.Edit_Sfmin->text(), QStringLiteral("1.50"));
    QCOMPARE(double(f.doc.design.SfMinRequired), 1.5);
}

// Unlike sfminBand, here Sfmin is set before SfMax is typed. A too-small SfMax is then kept while
// typing, with a prompt, and is reset only when the box is left.
void MainWindowTests::sfmaxBelowBandIsKeptThenResetOnLeaving() {
    WindowFixture w;
    TForm1& f = *w.form;
    f.MenuSelectSfmin->trigger();
    TypeInto(f.Edit_Sfmin, QStringLiteral("4"));
    TypeInto(f.Edit_SfMax, QStringLiteral("4.30"));
    QCOMPARE(f.Edit_SfMax->text(), QStringLiteral("4.30"));
    QCOMPARE(double(f.doc.design.SfMaxRequired), 4.3);
    QCOMPARE(f.PanelText(1), QStringLiteral(" Please complete: SfMax > 1.1*SfMin"));
    QCOMPARE(f.Edit_SfMax->palette().color(QPalette::Text), QColor(Qt::red));
    QTest::mouseClick(f.Edit_Moment, Qt::LeftButton);
    // On leaving, the too-small value is replaced by the upper bound 100.00, not by the lower one.
    QCOMPARE(f.Edit_SfMax->text(), QStringLiteral("100.00"));
    QCOMPARE(f.PanelText(1), QStringLiteral(" Sfmax out of range!! SfMax has been reset!"));
}

void MainWindowTests::sfminModeWithoutLoadsShowsNoMatch() {
    WindowFixture w;
    TForm1& f = *w.form;
    f.MenuSelectSfmin->trigger();
    // With no loads no factor can be computed, so Sfmin mode lists a six-line reminder of what to
    // check instead of combinations.
    const QStringList expected = {
        QStringLiteral(" No match found."),   QStringLiteral(" Check bending moment,"),
        QStringLiteral(" compression load,"), QStringLiteral(" deflection,"),
        QStringLiteral(" steel grades,"),     QStringLiteral(" Sfmin required.")};
    QCOMPARE(Lines(f), expected);
    // With no real line the whole window follows: the list is disabled and nothing is selected or
    // current. Tab 1 is hidden, the material list is disabled, printing is off, the grid shows
    // "--" and no solution picture is visible.
    QVERIFY(!f.LB_QVJX->isEnabled());
    QCOMPARE(f.ListItemIndex(), -1);
    QCOMPARE(HighlightedRow(f), -1);
    QCOMPARE(f.GB_QVJX->title(), QStringLiteral(" QVN / JX Comb.: 0  "));
    QVERIFY(!f.PageControl1->isTabVisible(1));
    QVERIFY(!TForm1::PageEnabled(f.TabSheetMaterialList));
    QVERIFY(!f.MenuPrint->isEnabled());
    QVERIFY(!f.MenuPrintToFile->isEnabled());
    QCOMPARE(f.GB_SystemProperties->title(), QStringLiteral(" System Properties: "));
    QCOMPARE(f.SG_Properties->item(2, 0)->text(), QStringLiteral("        --"));
    QCOMPARE(f.SG_Properties->item(2, 2)->text(), QStringLiteral("       --"));
    QCOMPARE(VisiblePicture(f), QString());
    QCOMPARE(f.Lbl_SfminResult->text(), QStringLiteral("N/A"));

    // A load brings matches back, with the first one selected.
    TypeInto(f.Edit_Moment, QStringLiteral("500"));
    QVERIFY(f.ListLineCount() > 0);
    QVERIFY(f.LB_QVJX->isEnabled());
    QCOMPARE(f.ListItemIndex(), 0);
    QCOMPARE(HighlightedRow(f), 0);
    QVERIFY(f.PageControl1->isTabVisible(1));
    QVERIFY(f.MenuPrint->isEnabled());
    // Each line found meets the default band 1.50 to 10.00, so the first line's Sfmin lies in it.
    const double min = double(f.doc.design.factors.SfMinResult);
    QVERIFY(min >= 1.5 && min <= 10.0);
}

void MainWindowTests::sortOrdersAreStable() {
    WindowFixture w;
    TForm1& f = *w.form;
    // Each sort order maps to the CombProps column it sorts by. Ascending and descending orders
    // share a column, and order 0 keeps catalogue order.
    const int columns[] = {0, 7, 7, 2, 2, 1, 1};
    for (int order = 0; order < 7; ++order) {
        Choose(f.CB_Sorting, order);
        QCOMPARE(f.ListLineCount(), 56);
        const bool descending =
            f.CB_Sorting->itemText(order).contains(QStringLiteral("descending"));
        for (int i = 1; i < 56; ++i) {
            const auto a = f.doc.ShownCombinations[static_cast<std::size_t>(i - 1)];
            const auto b = f.doc.ShownCombinations[static_cast<std::size_t>(i)];
            if (order == 0) {
                QVERIFY(a < b);
                continue;
            }
            const auto& column = f.doc.combinations.CombProps[columns[order]];
            // Keys are rounded half-even to 2 decimals before they are compared, so values that
            // differ only beyond the second decimal count as equal. Those lines must keep
            // catalogue order, the order a stable sort gives.
            const long double ka = RoundHalfEven(column[static_cast<std::size_t>(a)], 2);
            const long double kb = RoundHalfEven(column[static_cast<std::size_t>(b)], 2);
            QVERIFY2(descending ? ka >= kb : ka <= kb, qPrintable(QString::number(order)));
            if (ka == kb) {
                QVERIFY2(a < b, "equal keys keep catalogue order");
            }
        }
        // Each new sort order selects and highlights the first line again.
        QCOMPARE(f.ListItemIndex(), 0);
        QCOMPARE(HighlightedRow(f), 0);
    }
}

void MainWindowTests::choosingTheAppliedSortOrderDoesNotSearch() {
    WindowFixture w;
    TForm1& f = *w.form;
    // Order 2 is applied first, so choosing it again below is a choice of the order already in
    // force.
    Choose(f.CB_Sorting, 2);
    ClickLine(f.LB_QVJX, 3);
    QCOMPARE(f.ListItemIndex(), 3);
    QCOMPARE(HighlightedRow(f), 3);
    Choose(f.CB_Sorting, 2);
    QCOMPARE(f.ListItemIndex(), 3);
    QCOMPARE(HighlightedRow(f), 3);
    Choose(f.CB_Sorting, 1);
    QCOMPARE(f.ListItemIndex(), 0);
    QCOMPARE(HighlightedRow(f), 0);
}

void MainWindowTests::standAloneFormDisablesSheetPiles() {
    WindowFixture w;
    TForm1& f = *w.form;
    // "-C1" is used by 2 groups x 2 sections = 4 stand-alone systems. The sheet-pile list is
    // disabled because these systems have no JX section.
    Choose(f.CB_QVForm, 5); // "-C1"
    QVERIFY(!f.LB_SheetPiles->isEnabled());
    QCOMPARE(Lines(f).size(), 4);
    for (int i = 0; i < f.ListLineCount(); ++i) {
        QVERIFY(Name(f, i).endsWith(QStringLiteral("-C1")));
    }
    Choose(f.CB_QVForm, 2); // "-14"
    QVERIFY(f.LB_SheetPiles->isEnabled());
    // "-14" is a JX form: 3 JX sections x 2 groups x 2 sections = 12 lines.
    QCOMPARE(f.ListLineCount(), 12);
    Choose(f.CB_QVForm, 6);
    // With "-C23" and the king-pile filter "QVN 775", only that group's two sections are left: A
    // and B.
    Choose(f.CB_KingPiles, 2); // "QVN 775"
    QCOMPARE(Lines(f).size(), 2);
    QCOMPARE(Name(f, 0), QStringLiteral("QVN 775 A-C23"));
    Choose(f.CB_QVForm, 0);
    QVERIFY(f.LB_SheetPiles->isEnabled());
    // The king-pile filter "QVN 775" is still set. Form 0 gives 3 JX x 2 sections x 4 forms = 24
    // lines, plus 2 sections x 2 stand-alone forms = 4.
    QCOMPARE(f.ListLineCount(), 3 * 8 + 4);
}

void MainWindowTests::sheetPileSelection() {
    WindowFixture w;
    TForm1& f = *w.form;
    // The click goes to the centre of the item's rectangle in the viewport, so the list's own
    // mouse handling, with any modifier, decides the selection.
    auto click = [&](int row, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        const QRect r = f.LB_SheetPiles->visualItemRect(f.LB_SheetPiles->item(row));
        QTest::mouseClick(f.LB_SheetPiles->viewport(), Qt::LeftButton, mods, r.center());
    };
    // Row 0 is "ALL", so row 2 is the second JX section. Choosing a single section switches the
    // list to extended selection, and its tooltip explains Ctrl+click.
    click(2); // JX 16
    QCOMPARE(f.LB_SheetPiles->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(f.LB_SheetPiles->toolTip(),
             QStringLiteral(" Multiple selection: hold 'Ctrl' key down and click. "));
    QCOMPARE(f.ListLineCount(), 16);
    QVERIFY(Name(f, 0).endsWith(QStringLiteral("/ JX 16")));
    // Ctrl+click adds the third section: 16 + 16 = 32 lines, with its lines after those of JX 16.
    click(3, Qt::ControlModifier);
    QCOMPARE(f.ListLineCount(), 32);
    QVERIFY(Name(f, 31).endsWith(QStringLiteral("/ JX 20")));
    QCOMPARE(f.GB_QVJX->title(),
             QString::fromUtf8(" QVN / JX Comb.: 32                  Wel (cm³/m)  "));
    // Unselecting both leaves no sheet pile: nothing is found, nothing breaks.
    click(2, Qt::ControlModifier);
    click(3, Qt::ControlModifier);
    QCOMPARE(f.ListLine(0), QStringLiteral(" No match found."));
    QVERIFY(!f.LB_QVJX->isEnabled());
    // A plain click on "ALL" switches back to single selection and to all 56 lines.
    click(0);
    QCOMPARE(f.LB_SheetPiles->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(f.LB_SheetPiles->selectedItems().size(), 1);
    QCOMPARE(f.ListLineCount(), 56);
}

void MainWindowTests::propertyGridInMetric() {
    WindowFixture w;
    TForm1& f = *w.form;
    const QStringList header = {QStringLiteral("Wel(QVN)"),   QStringLiteral("Wel(YPWT)"),
                                QStringLiteral("    Ix sys"), QStringLiteral("    Ax sys"),
                                QStringLiteral("   Width b"), QStringLiteral("     g 60%"),
                                QStringLiteral("     g 80%"), QStringLiteral("    g 100%")};
    const QStringList units = {QString::fromUtf8("     cm³/m"), QString::fromUtf8("     cm³/m"),
                               QStringLiteral("     cm4/m"),    QString::fromUtf8("     cm²/m"),
                               QStringLiteral("         m"),    QString::fromUtf8("     kg/m²"),
                               QString::fromUtf8("     kg/m²"), QString::fromUtf8("     kg/m²")};
    for (int col = 0; col < 8; ++col) {
        QCOMPARE(f.SG_Properties->item(0, col)->text(), header[col]);
        QCOMPARE(f.SG_Properties->item(1, col)->text(), units[col]);
    }
    const auto& P = f.doc.combinations.CombProps;
    // Each cell's text is built from the CombProps column of combination 0, with the same
    // FormatFloat width and decimals the window uses.
    const QString expected[8] = {QString::fromStdString(FormatFloat("%10.0f", P[2][0], {})),
                                 QString::fromStdString(FormatFloat("%10.0f", P[3][0], {})),
                                 QString::fromStdString(FormatFloat("%9.0f", P[1][0], {})),
                                 QString::fromStdString(FormatFloat("%10.1f", P[4][0], {})),
                                 QString::fromStdString(FormatFloat("%10.2f", P[11][0], {})),
                                 QString::fromStdString(FormatFloat("%10.1f", P[5][0], {})),
                                 QString::fromStdString(FormatFloat("%10.1f", P[6][0], {})),
                                 QString::fromStdString(FormatFloat("%10.1f", P[7][0], {}))};
    for (int col = 0; col < 8; ++col) {
        QCOMPARE(f.SG_Properties->item(2, col)->text(), expected[col]);
        // The third column (Ix) is 9 characters wide; every other value column is 10.
        QCOMPARE(f.SG_Properties->item(2, col)->text().size(), col == 2 ? 9 : 10);
    }
    QCOMPARE(f.GB_SystemProperties->title(),
             QStringLiteral(" System Properties: QVN 575 A-12 / JX 12  "));
    QCOMPARE(f.Lbl_QVCombination->text(), QStringLiteral("QVN 575 A-12 / JX 12"));
    // Round((560 - 3) / 8) = Round(69.625) and Round((85 - 3) / 3) at 96 dpi.
    for (int col = 0; col < 8; ++col) {
        QCOMPARE(f.SG_Properties->columnWidth(col), 70);
    }
    QCOMPARE(f.SG_Properties->rowHeight(2), 27);

    // A stand-alone system has no JX weights.
    Choose(f.CB_QVForm, 6);
    QCOMPARE(f.SG_Properties->item(2, 5)->text(), QStringLiteral("        --"));
    QCOMPARE(f.SG_Properties->item(2, 6)->text(), QStringLiteral("        --"));
    QVERIFY(!f.SG_Properties->item(2, 7)->text().contains(QStringLiteral("--")));

    // The grid's hint names the column under the mouse.
    const QRect cell = f.SG_Properties->visualItemRect(f.SG_Properties->item(0, 4));
    QTest::mouseMove(f.SG_Properties->viewport(), cell.center());
    QCOMPARE(f.SG_Properties->toolTip(),
             QStringLiteral("Properties of the selected QVN/JX combination "));
    QCOMPARE(f.PanelText(1), QStringLiteral(" System width"));
}

void MainWindowTests::solutionCodeAndPicture() {
    WindowFixture w;
    TForm1& f = *w.form;
    Choose(f.CB_QVForm, 6); // "-C23"
    // The solution code is the form name without its leading dash, and the visible picture is
    // named after that code.
    QCOMPARE(QString::fromStdString(f.doc.Selected().solution), QStringLiteral("C23"));
    QCOMPARE(VisiblePicture(f), QStringLiteral("TI_QV_C23"));
    QCOMPARE(f.Lbl_JXResult->text(), QStringLiteral("N/A"));
    Choose(f.CB_QVForm, 4); // "-26"
    QCOMPARE(QString::fromStdString(f.doc.Selected().solution), QStringLiteral("26"));
    QCOMPARE(VisiblePicture(f), QStringLiteral("TI_QV_26"));
    QVERIFY(!f.TI_Logo->isVisibleTo(f.P_QV));
}

void MainWindowTests::ctrlClickKeepsTheSelectedLine() {
    WindowFixture w;
    TForm1& f = *w.form;
    // The name of the chosen combination is kept so that any change of selection by the Ctrl+click
    // would show up.
    ClickLine(f.LB_QVJX, 2);
    const std::string name = f.doc.Selected().name;
    ClickLine(f.LB_QVJX, 2, Qt::ControlModifier);
    QCOMPARE(f.ListItemIndex(), 2);
    QCOMPARE(HighlightedRow(f), 2);
    QCOMPARE(f.doc.Selected().name, name);
}

void MainWindowTests::aRightClickLeavesTheSelectionAsItIs() {
    WindowFixture w;
    TForm1& f = *w.form;
    // The combination list: the right click opens the menu over another line; the line the
    // user chose stays selected and current, and stays the selected combination.
    ClickLine(f.LB_QVJX, 2);
    const std::string chosen = f.doc.Selected().name;
    const QString title = f.Lbl_QVCombination->text();
    // The right click opens the print popup. The test waits for it because the popup appears
    // through the event loop, not at once.
    RightClickLine(f.LB_QVJX, 5);
    QTRY_VERIFY(f.PopupMenuPrint->isVisible());
    QCOMPARE(f.ListItemIndex(), 2);
    QCOMPARE(HighlightedRow(f), 2);
    QCOMPARE(f.LB_QVJX->currentIndex().row(), 2);
    QCOMPARE(f.doc.Selected().name, chosen);
    QCOMPARE(f.Lbl_QVCombination->text(), title);
    QTest::keyClick(f.PopupMenuPrint, Qt::Key_Escape);
    QTRY_VERIFY(!f.PopupMenuPrint->isVisible());
    QCOMPARE(f.ListItemIndex(), 2);
    QCOMPARE(HighlightedRow(f), 2);
    QCOMPARE(f.LB_QVJX->currentIndex().row(), 2);

    // The sheet-pile list: a right click neither selects a line nor searches again.
    const auto shown = f.doc.ShownCombinations;
    RightClickLine(f.LB_SheetPiles, 2);
    QVERIFY(f.LB_SheetPiles->item(0)->isSelected());
    QCOMPARE(f.LB_SheetPiles->selectedItems().size(), 1);
    QCOMPARE(f.LB_SheetPiles->currentRow(), 0);
    QCOMPARE(f.doc.ShownCombinations, shown);
    QCOMPARE(f.ListItemIndex(), 2);
    QCOMPARE(HighlightedRow(f), 2);
}

void MainWindowTests::combinationModeKeepsListWhenLoadsChange() {
    WindowFixture w;
    TForm1& f = *w.form;
    ClickLine(f.LB_QVJX, 5);
    const auto shown = f.doc.ShownCombinations;
    // In combination mode a new load recomputes the factors of the selected line, but the list and
    // its selection stay as they were.
    TypeInto(f.Edit_Moment, QStringLiteral("800"));
    QCOMPARE(f.ListItemIndex(), 5);
    QCOMPARE(HighlightedRow(f), 5);
    QCOMPARE(f.doc.ShownCombinations, shown);
    QVERIFY(f.Lbl_QVResult->text() != QStringLiteral("N/A"));
}

void MainWindowTests::missingCatalogueAnsweredNoEndsTheProgram() {
    QTemporaryDir dir;
    ScriptedPlatform platform;
    platform.currentDirectory = dir.path();
    // The scripted platform answers the first yes/no question with No, which ends start-up with
    // status 1.
    platform.yesNoAnswers = {false};
    // Start-up runs inside the constructor. A window whose start-up ended reports its status
    // through StartUpExitCode instead of ending the process.
    const TForm1 form(platform, {});
    QCOMPARE(form.StartUpExitCode(), std::optional(1));
    // Start-up stopped at the catalogue: nothing was searched.
    QCOMPARE(form.ListLineCount(), 0);
    QCOMPARE(platform.messages.size(), std::size_t(1));
    QCOMPARE(platform.messages[0].text,
             QStringLiteral("Unable to find the file \"QVN JX Data.daa\" or corrupted file.\r\n"
                            "Would you like to browse your computer for the file?\r\n"
                            "Click \"No\" to exit application."));
    // Answering No opens no file dialog.
    QVERIFY(platform.openRequests.empty());

    // Yes, then cancel in the dialog, also ends it.
    ScriptedPlatform again;
    again.currentDirectory = dir.path();
    again.yesNoAnswers = {true};
    // With Yes and no scripted path to return, the open dialog counts as cancelled, so start-up
    // ends with 1. The recorded request shows the dialog starts in the current directory and is
    // read-only.
    QCOMPARE(TForm1(again, {}).StartUpExitCode(), std::optional(1));
    QCOMPARE(again.openRequests.size(), std::size_t(1));
    QCOMPARE(again.openRequests[0].fileName, QStringLiteral("QVN JX Data.daa"));
    QCOMPARE(again.openRequests[0].filter, QStringLiteral("Data files only (*.daa)"));
    QCOMPARE(again.openRequests[0].initialDirectory, dir.path());
    QVERIFY(again.openRequests[0].readOnly);
}

void MainWindowTests::browsingForAnotherFileNameAsksAgain() {
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy of QVN JX Data.daa.bak"));
    WriteFile(copy, WriteCatalogue(MakeGuiCatalogue()));
    ScriptedPlatform platform;
    platform.currentDirectory = dir.path();
    platform.yesNoAnswers = {true, false};
    // The chosen file is a valid catalogue under another name. It is not taken, and the same
    // question is asked a second time, where the scripted No ends start-up.
    platform.openAnswers = {copy};
    QCOMPARE(TForm1(platform, {}).StartUpExitCode(), std::optional(1));
    QCOMPARE(platform.messages.size(), std::size_t(2));
    QCOMPARE(platform.messages[1].text, platform.messages[0].text);
}

void MainWindowTests::browsingToTheCatalogueElsewhereLoadsIt() {
    QTemporaryDir cwd;
    QTemporaryDir elsewhere;
    const QString path = elsewhere.filePath(QStringLiteral("QVN JX Data.daa"));
    WriteFile(path, WriteCatalogue(MakeGuiCatalogue()));
    ScriptedPlatform platform;
    platform.currentDirectory = cwd.path();
    platform.yesNoAnswers = {true};
    platform.openAnswers = {path};
    TForm1 form(platform, {});
    QCOMPARE(form.StartUpExitCode(), std::nullopt);
    QCOMPARE(form.ListLineCount(), 56);
}

void MainWindowTests::damagedCatalogueIsReportedAndEndsTheProgram() {
    QTemporaryDir dir;
    auto bytes = WriteCatalogue(MakeGuiCatalogue());
    // Cutting off the last byte is enough for the catalogue to be reported as damaged.
    bytes.resize(bytes.size() - 1);
    WriteFile(dir.filePath(QStringLiteral("QVN JX Data.daa")), bytes);
    ScriptedPlatform platform;
    platform.currentDirectory = dir.path();
    // A damaged file gets a plain message and no yes/no question, so no answers are scripted.
    // Start-up ends with 1.
    QCOMPARE(TForm1(platform, {}).StartUpExitCode(), std::optional(1));
    QCOMPARE(platform.messages.size(), std::size_t(1));
    QCOMPARE(platform.messages[0].kind, ScriptedPlatform::Message::Plain);
    QCOMPARE(
        platform.messages[0].text,
        QStringLiteral("\"QVN JX Data.daa\" file seems to be corrupted. Reinstall original file."));
}

void MainWindowTests::startUpThatEndsReturnsItsStatusToMain_data() {
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("damagedCatalogue");
    // Each row gives the yes/no answers for one way start-up can end: No at once, Yes with a
    // cancelled dialog, or a damaged catalogue that asks nothing.
    QTest::newRow("no catalogue, answered No") << QList<bool>{false} << false;
    QTest::newRow("no catalogue, Yes, dialog cancelled") << QList<bool>{true} << false;
    QTest::newRow("damaged catalogue") << QList<bool>{} << true;
}

// Start-up that cannot go on hands the program's exit status back to main(), which returns
// it: the window is never shown, no event loop runs, and no splash is left behind.
void MainWindowTests::startUpThatEndsReturnsItsStatusToMain() {
    QFETCH(QList<bool>, answers);
    QFETCH(bool, damagedCatalogue);
    QTemporaryDir dir;
    if (damagedCatalogue) {
        auto bytes = WriteCatalogue(MakeGuiCatalogue());
        // Half the catalogue is written, so the file is found but cannot be read whole.
        bytes.resize(bytes.size() / 2);
        WriteFile(dir.filePath(QStringLiteral("QVN JX Data.daa")), bytes);
    }
    ScriptedPlatform platform;
    platform.currentDirectory = dir.path();
    platform.yesNoAnswers.assign(answers.begin(), answers.end());
    MainSequenceRun run;
    // Run returns what RunMainSequence returned. A 2 here would mean the window was shown and the
    // filter ended its loop.
    QCOMPARE(run.Run(platform, dir.path()), 1);
    QVERIFY(!run.windowShown);
    QVERIFY(!MainSequenceRun::SplashLeft());
    QCOMPARE(platform.messages.size(), std::size_t(1));
}

// The same with the real platform: a message box the user answers with No. Nothing may end
// the process from inside the window's creation.
void MainWindowTests::realQuestionAnsweredNoReturnsToMain() {
    // The real platform shows a real QMessageBox. The timer below answers it, because no user is
    // there.
    QTemporaryDir dir;
    QtPlatform platform;
    QString title;
    QString question;
    bool splashShownWhileAsking = false;
    QTimer answer;
    // Every 10 ms the slot looks for an active modal message box. Its title and text are recorded
    // only the first time, while question is still empty, and then "N" is pressed.
    connect(&answer, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !question.isEmpty()) {
            return;
        }
        title = box->windowTitle();
        question = box->text();
        // The splash is checked while the question is open, so it must still be shown at that
        // point. Below it must be gone once Run returns.
        splashShownWhileAsking = MainSequenceRun::SplashLeft();
        QTest::keyClick(box, Qt::Key_N); // "&No"
    });
    answer.start(10);
    MainSequenceRun run;
    const int status = run.Run(platform, dir.path());
    answer.stop();
    QCOMPARE(status, 1);
    QCOMPARE(title, QStringLiteral("QVN / JX Stresses"));
    // Unlike the scripted platform's recorded text, the box's text has plain "\n" line breaks.
    QCOMPARE(question,
             QStringLiteral("Unable to find the file \"QVN JX Data.daa\" or corrupted file.\n"
                            "Would you like to browse your computer for the file?\n"
                            "Click \"No\" to exit application."));
    QVERIFY(splashShownWhileAsking);
    QVERIFY(!run.windowShown);
    QVERIFY(!MainSequenceRun::SplashLeft());
}

// The window's font is one the machine has, chosen by the fonts installed and nothing else
// (an earlier rule asked for "Segoe UI" by the system's version, which Linux does not have).
void MainWindowTests::fontRule() {
    WindowFixture w;
    TForm1& f = *w.form;
    const QStringList installed = QFontDatabase::families();
    // The chosen family must be one the font database lists, and QFontInfo must resolve the font
    // to the same family, so no other family is substituted for it.
    QVERIFY2(installed.contains(f.font().family()), qPrintable(f.font().family()));
    QCOMPARE(QFontInfo(f.font()).family(), f.font().family());
    QCOMPARE(f.font().pointSize(), 9);
    // On machines with neither of the first two families in the window's list, the check pins
    // which installed family is chosen instead.
    if (!installed.contains(QStringLiteral("Segoe UI")) &&
        !installed.contains(QStringLiteral("Tahoma"))) {
        // The bootstrap's fonts: the metric-compatible stand-in, as the window always showed.
        QCOMPARE(f.font().family(), QStringLiteral("Liberation Sans"));
    }

    // A family that matches the first one in the list, ignoring case, is kept as written.
    // ChooseUIFont still sets the point size back to 9.
    QFont keep = f.font();
    keep.setFamily(QStringLiteral("sEGOE ui"));
    keep.setPointSize(14);
    f.setFont(keep);
    f.ChooseUIFont();
    QCOMPARE(f.font().family(), QStringLiteral("sEGOE ui"));
    QCOMPARE(f.font().pointSize(), 9);

    // A family outside the list is replaced by an installed one.
    QFont other = f.font();
    other.setFamily(QStringLiteral("Courier"));
    f.setFont(other);
    f.ChooseUIFont();
    QVERIFY(installed.contains(f.font().family()));
}

void MainWindowTests::fontFamilyIsTheFirstInstalledOfTheList() {
    const QStringList bootstrap = {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                                   QStringLiteral("Liberation Mono")};
    // Each case gives the current family, the installed families and the family UIFontFamily must
    // return. The table spells out the order of preference and its matching, which ignores case.
    const struct {
        const char* what;
        QString current;
        QStringList installed;
        QString chosen;
    } cases[] = {
        {"the bootstrap's fonts", QStringLiteral("Tahoma"), bootstrap,
         QStringLiteral("Liberation Sans")},
        {"only the last resort",
         QStringLiteral("Tahoma"),
         {QStringLiteral("DejaVu Sans")},
         QStringLiteral("DejaVu Sans")},
        {"Tahoma before the stand-ins", QStringLiteral("Arial"),
         bootstrap + QStringList{QStringLiteral("Tahoma")}, QStringLiteral("Tahoma")},
        {"Segoe UI first, in any case",
         QStringLiteral("Tahoma"),
         {QStringLiteral("tahoma"), QStringLiteral("segoe ui")},
         QStringLiteral("Segoe UI")},
        {"none of them: the first, for the font system to stand in for",
         QStringLiteral("Tahoma"),
         {QStringLiteral("Courier")},
         QStringLiteral("Segoe UI")},
        {"Segoe UI kept as written", QStringLiteral("sEGOE ui"), bootstrap,
         QStringLiteral("sEGOE ui")},
    };
    for (const auto& c : cases) {
        // The case's description is passed as the failure message, so a failed row shows which
        // rule it tested.
        QVERIFY2(UIFontFamily(c.current, c.installed) == c.chosen, c.what);
    }
}

void MainWindowTests::statusBarPanelScalesWithScreen() {
    WindowFixture w;
    // 300 pixels at the platform's default resolution.
    QCOMPARE(w.form->SB1Panel0->width(), 300);
    // At 120 pixels per inch the panel scales by 120/96: 300 x 1.25 = 375. SetUpStatusBar must be
    // called again to apply the new value.
    w.platform.pixelsPerInch = 120;
    w.form->SetUpStatusBar();
    QCOMPARE(w.form->SB1Panel0->width(), 375);
    QCOMPARE(w.form->SB1Panel1->font().family(), QStringLiteral("Arial"));
}

void MainWindowTests::startUpCaptionCountsTheLines_data() {
    QTest::addColumn<QString>("sfmaxText");
    QTest::addColumn<double>("sfmax");
    // The defaults put 10.00 into the Sfmax box, whose text was 100.00 before; a settings
    // file may give it the text it already has, so that no change handler runs at all.
    QTest::newRow("Sfmax box changed") << QStringLiteral("10.00") << 10.0;
    QTest::newRow("Sfmax box unchanged") << QStringLiteral("100.00") << 100.0;
}

void MainWindowTests::startUpCaptionCountsTheLines() {
    QFETCH(QString, sfmaxText);
    QFETCH(double, sfmax);
    // The settings file gives Sfmax in the row's text, with Sfmin 1.50, metric units and the
    // catalogue enabled.
    const QByteArray ini = "[Units]\nMetric=1\n[SFMinReq]\nSFMinRequired=1.50\n[SFMaxReq]\n"
                           "SFMaxRequired=" +
                           sfmaxText.toLatin1() + "\n[QVN Catalogue]\nEnabled=1\n";
    WindowFixture w(MakeGuiCatalogue(), '.', ini);
    TForm1& f = *w.form;
    QCOMPARE(f.GB_QVJX->title(),
             QString::fromUtf8(" QVN / JX Comb.: 56                  Wel (cm³/m)  "));
    // Whichever way the Sfmax text arrives, the caption still counts all 56 lines and the box
    // keeps its normal text colour, not the red of a reset.
    QCOMPARE(f.Edit_SfMax->text(), sfmaxText);
    QCOMPARE(double(f.doc.design.SfMaxRequired), sfmax);
    QCOMPARE(f.Edit_SfMax->palette().color(QPalette::Text), f.palette().color(QPalette::Text));
    // The first line is shown with the yields of the first grades.
    QCOMPARE(f.doc.design.fy.FyQV, 355.0);
    QCOMPARE(f.ListItemIndex(), 0);
    QCOMPARE(HighlightedRow(f), 0);
    QCOMPARE(f.GB_SystemProperties->title(),
             QStringLiteral(" System Properties: QVN 575 A-12 / JX 12  "));
    // Start-up from settings gives no beep and no error in panel 1.
    QVERIFY(w.platform.beeps.empty());
    QCOMPARE(f.PanelText(1), QString());
}

void MainWindowTests::designPageDisabledAtStartUp() {
    // "Enabled=0" in the catalogue section disables the stresses page at start-up. No search is
    // made, both mode commands are disabled, and the material list page is shown instead.
    WindowFixture w(MakeGuiCatalogue(), '.',
                    "[Units]\nMetric=1\n[SFMinReq]\nSFMinRequired=1.50\n[SFMaxReq]\n"
                    "SFMaxRequired=10.00\n[QVN Catalogue]\nEnabled=0\n");
    TForm1& f = *w.form;
    QVERIFY(!TForm1::PageEnabled(f.TabSheetStresses));
    QCOMPARE(f.ListLineCount(), 0);
    QVERIFY(!f.MenuSelectCombination->isEnabled());
    QVERIFY(!f.MenuSelectSfmin->isEnabled());
    QCOMPARE(f.PageControl1->currentWidget(), f.TabSheetMaterialList);
}

void MainWindowTests::a690LockOfTheSheetPilesAloneIsReleased() {
    // Connectors without an "A 690" grade: only the sheet-pile list is locked.
    Catalogue c = MakeGuiCatalogue();
    // Index 2 of the connector grades becomes "S 460 GP", so A 690 for the king piles can lock
    // only the JX list.
    c.GradeNamesWTYP[2] = String11::FromBytes("S 460 GP");
    // Yields are stored in both units. Index 0 holds MPa and index 1 holds the same value divided
    // by the fixture's divisor.
    c.GradeFyWTYP[0][2] = 460;
    c.GradeFyWTYP[1][2] = 460 / 6.89714;
    WindowFixture w(c);
    TForm1& f = *w.form;
    Choose(f.CB_SteelGradesJX, 1);
    Choose(f.CB_SteelGradesWTYP, 1);
    Choose(f.CB_SteelGradesQV, 2); // A 690
    QCOMPARE(f.CB_SteelGradesJX->currentIndex(), 2);
    QVERIFY(!f.CB_SteelGradesJX->isEnabled());
    QVERIFY(!f.CB_SteelGradesJX_Own->isEnabled());
    QVERIFY(f.CB_SteelGradesWTYP->isEnabled());
    QCOMPARE(f.CB_SteelGradesWTYP->currentIndex(), 1);

    // The connector list stays usable; choosing in it must not make the locked A 690 grade
    // the sheet piles' saved choice.
    Choose(f.CB_SteelGradesWTYP, 2);
    QCOMPARE(f.doc.design.fy.FyWTYP, 460.0);

    // Releasing brings the JX lists back to their saved index 1 (355 MPa). The connector list
    // keeps the 2 chosen while the lock held.
    Choose(f.CB_SteelGradesQV, 0);
    for (QComboBox* list : {f.CB_SteelGradesWTYP, f.CB_SteelGradesWTYP_Own, f.CB_SteelGradesJX,
                            f.CB_SteelGradesJX_Own}) {
        QVERIFY2(list->isEnabled(), qPrintable(list->objectName()));
    }
    QCOMPARE(f.CB_SteelGradesJX->currentIndex(), 1);
    QCOMPARE(f.CB_SteelGradesJX_Own->currentIndex(), 1);
    QCOMPARE(f.CB_SteelGradesWTYP->currentIndex(), 2);
    QCOMPARE(f.doc.design.fy.FyJX, 355.0);
    QCOMPARE(f.doc.design.fy.FyWTYP, 460.0);
}

void MainWindowTests::hintsHideAfterThreeSeconds() {
    WindowFixture w;
    TForm1& f = *w.form;
    // A short hint would stay for 10 s and more by Qt's own rule.
    const QPoint at(10, 10);
    // A ToolTip help event sent straight to the combo shows its hint at once, without waiting for
    // the mouse to rest.
    QHelpEvent help(QEvent::ToolTip, at, f.CB_Sorting->mapToGlobal(at));
    QApplication::sendEvent(f.CB_Sorting, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Sort order of the combinations"));
    // After 2.5 s the hint must still be up. It must then hide within another 1.5 s, so it closes
    // at about 3 s.
    QTest::qWait(2500);
    QVERIFY(QToolTip::isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 1500);
}

// Runs every test slot of MainWindowTests with the given command line. QTest::qExec returns 0 only
// when all of them pass.
int RunMainWindowTests(int argc, char** argv) {
    MainWindowTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "MainWindowTests.moc"
