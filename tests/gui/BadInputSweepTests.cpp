// Bad and borderline input as the user meets it in the window: the key filters of every
// numeric box, the inclusive limits of the loads, the safety-factor band and the element
// lengths in both unit systems, the ordering errors that stay on screen, empty fields left
// behind, catalogue files chosen through the dialog, and the king-pile grade warning in
// imperial units.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <cstring>

#include "GuiFixture.h"
#include "UserInput.h"
#include "settings/IniFile.h"

using namespace qvjx;
using namespace qvjx::testing;

namespace {

// Panel 1 shows this prefix followed by the refused character itself, so each key-filter test
// builds its expected text by appending the key it sent.
const QString kWrongInput = QStringLiteral(" Enter only values > 0. Wrong input:  ");
// Start-up shows this as a plain message when a catalogue is found but read as damaged. The file
// may come from the current folder or from the browse dialog.
const QString kCorrupted =
    QStringLiteral("\"QVN JX Data.daa\" file seems to be corrupted. Reinstall original file.");
// This yes/no question is asked each time the catalogue is missing or refused. The \r\n line
// breaks are part of the compared text. In the file tests below, a no answer ends start-up with
// status 1.
const QString kNotFound =
    QStringLiteral("Unable to find the file \"QVN JX Data.daa\" or corrupted file.\r\n"
                   "Would you like to browse your computer for the file?\r\n"
                   "Click \"No\" to exit application.");

// Replaces the whole text of the focused field in one change, as a paste does.
void PasteOver(TForm1& f, const QString& text) {
    // The clipboard is shared by the whole application, so each call replaces whatever an earlier
    // step left there.
    QApplication::clipboard()->setText(text);
    // Both shortcuts go to the form, not to a named field, so the caller must first give focus to
    // the target field (Focus does this).
    Key(&f, Qt::Key_A, Qt::ControlModifier);
    Key(&f, Qt::Key_V, Qt::ControlModifier);
}

void Focus(QLineEdit* edit) {
    // A real mouse click gives focus the way the user does, so any focus-in handling of the field
    // runs. If another widget kept focus, the compare marks the test failed.
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), edit);
}

bool MarkIsOk(QLabel* mark) {
    // The label's picture is compared pixel by pixel with the ok icon rendered at 21x21.
    const QImage shown = mark->pixmap().toImage();
    const QImage ok = QIcon(QStringLiteral(":/pictures/mark_ok.svg")).pixmap(21, 21).toImage();
    // A label that shows nothing gives a null image. It must count as not ok, because two null
    // images would compare equal.
    return !shown.isNull() && shown == ok;
}

// Starts a window in `folder`; the scripted answers decide what happens when the catalogue
// is missing or refused. Returns the exit status start-up ended with, none when it went on.
std::optional<int> StartUpStatus(ScriptedPlatform& platform, const QString& folder) {
    // The scripted platform supplies the current folder, which is where the catalogue is looked
    // for first.
    platform.currentDirectory = folder;
    // The constructor runs the whole start-up, including the scripted questions and open dialogs,
    // before the exit code is read. The form is destroyed when the function returns.
    const TForm1 form(platform, {});
    return form.StartUpExitCode();
}

} // namespace

// QTest runs each private slot as one test, in declaration order. A slot named X_data supplies
// rows, and X runs once per row, reading the row with QFETCH. Every test builds its own window
// fixture, so the application-wide clipboard is the only state that carries over between tests.
class BadInputSweepTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Key filters.
    void everyNumericBoxRefusesWhatIsNoNumber_data();
    void everyNumericBoxRefusesWhatIsNoNumber();
    void aCommaLocaleTakesTheCommaOnly();
    void numberOfSystemsTakesDigitsOnlyAndRefusesZero();
    void lengthFieldsTakeAnyKey();
    // Limits.
    void imperialLoadLimitsAreInclusive_data();
    void imperialLoadLimitsAreInclusive();
    void sfminLimitsAreInclusiveAndAnEmptyBoxListsNothing();
    void sfmaxLimitsAreInclusiveAndAnEmptyBoxListsNothing();
    void qvnLengthLimitsAreInclusive();
    void imperialLengthLimitsAndTheJxRollingLengthInMetres();
    // Ordering errors and empty fields.
    void orderingErrorsThatStayOnScreen();
    void leavingAnEmptyFieldSendsTheUserBack_data();
    void leavingAnEmptyFieldSendsTheUserBack();
    // Files.
    void aBrowsedFileNeedsTheExactNameAndMustExist();
    void aDamagedFileChosenInTheDialogIsReported();
    void everyDamageGivesTheSameMessage_data();
    void everyDamageGivesTheSameMessage();
    void aSketchOfACombinationWithoutSolutionCodeIsReported();
    void aSettingsFileBesideTheProgramThatCannotBeWrittenIsNotReported();
    // Grades.
    void imperialGradeWarningUsesTheConvertedYield();
};

// ---- Key filters -------------------------------------------------------------------------------

void BadInputSweepTests::everyNumericBoxRefusesWhatIsNoNumber_data() {
    // Each box is named by its object name and found with findChild, so one test body covers all
    // four boxes.
    QTest::addColumn<QString>("box");
    QTest::newRow("Sfmin") << "Edit_Sfmin";
    QTest::newRow("Sfmax") << "Edit_SfMax";
    QTest::newRow("wall length") << "Edit_LengthWall";
    QTest::newRow("deflection") << "Edit_Deflection";
}

void BadInputSweepTests::everyNumericBoxRefusesWhatIsNoNumber() {
    QFETCH(QString, box);
    WindowFixture w;
    TForm1& f = *w.form;
    auto* edit = f.findChild<QLineEdit*>(box);
    QVERIFY(edit);
    // The Sfmin and Sfmax boxes are used only after the Sfmin menu entry is triggered, and the
    // wall length box only once the material list is open. The deflection box needs neither step.
    if (edit == f.Edit_Sfmin || edit == f.Edit_SfMax) {
        f.MenuSelectSfmin->trigger();
    } else if (edit == f.Edit_LengthWall) {
        OpenMaterialList(f);
    }
    // The valid start value must go in without a beep, so every beep counted below comes from a
    // refused key alone.
    TypeInto(edit, QStringLiteral("2.5"));
    QCOMPARE(edit->text(), QStringLiteral("2.5"));
    QCOMPARE(w.platform.BeepCount(Beep::Exclamation), 0);

    // A second separator, a letter, a minus sign, a blank, the other separator and a
    // character above code 255 are all refused with the same message.
    const QString refused[] = {QStringLiteral("."), QStringLiteral("e"), QStringLiteral("-"),
                               QStringLiteral(" "), QStringLiteral(","), QString(QChar(0x0130))};
    // Beeps are counted cumulatively: each refused key must add exactly one exclamation beep and
    // leave the text unchanged. Because "2.5" already holds a separator, "." is refused as a
    // second one.
    int beeps = 0;
    for (const QString& key : refused) {
        // Sent with its text, as a keyboard layout types it (key codes cover ASCII only).
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, key, Qt::NoModifier);
        QCOMPARE(edit->text(), QStringLiteral("2.5"));
        QCOMPARE(f.PanelText(1), kWrongInput + key);
        QCOMPARE(w.platform.BeepCount(Beep::Exclamation), ++beeps);
    }
    // A digit still goes in and says nothing.
    QTest::keyClicks(edit, QStringLiteral("1"));
    QCOMPARE(edit->text(), QStringLiteral("2.51"));
    QCOMPARE(w.platform.BeepCount(Beep::Exclamation), beeps);
    QVERIFY(!f.PanelText(1).startsWith(kWrongInput));
}

void BadInputSweepTests::aCommaLocaleTakesTheCommaOnly() {
    // The second fixture argument makes ',' the decimal separator for this window.
    WindowFixture w(MakeGuiCatalogue(), ',');
    TForm1& f = *w.form;
    TypeInto(f.Edit_Moment, QStringLiteral("12,5"));
    QCOMPARE(f.Edit_Moment->text(), QStringLiteral("12,5"));
    // The comma text is parsed in this locale: "12,5" is stored as 12.5.
    QCOMPARE(f.doc.design.loads.DesignMoment, 12.5);
    // A second comma is refused, just as a second point is in the default locale.
    QTest::keyClicks(f.Edit_Moment, QStringLiteral(","));
    QCOMPARE(f.PanelText(1), kWrongInput + QStringLiteral(","));
    TypeInto(f.Edit_Load, QStringLiteral("3"));
    // In this locale the point is the foreign separator and is refused. The text stays "3", so the
    // next "5" makes "35", not 3.5.
    QTest::keyClicks(f.Edit_Load, QStringLiteral("."));
    QCOMPARE(f.PanelText(1), kWrongInput + QStringLiteral("."));
    QTest::keyClicks(f.Edit_Load, QStringLiteral("5"));
    QCOMPARE(f.Edit_Load->text(), QStringLiteral("35"));
    QCOMPARE(f.doc.design.loads.DesignLoad, 35.0);
    // Exactly the two refused keys beeped; the typing that was accepted stayed silent.
    QCOMPARE(w.platform.BeepCount(Beep::Exclamation), 2);
}

void BadInputSweepTests::numberOfSystemsTakesDigitsOnlyAndRefusesZero() {
    WindowFixture w;
    TForm1& f = *w.form;
    OpenMaterialList(f);
    // The number-of-systems box becomes enabled only after the list is open and this menu entry is
    // triggered.
    f.MenuSelectNumberOfSystems->trigger();
    QVERIFY(f.Edit_NbOfSystems->isEnabled());
    Focus(f.Edit_NbOfSystems);
    TypeInto(f.Edit_NbOfSystems, QStringLiteral("12"));
    QCOMPARE(f.doc.wall.NbOfSystems, 12);
    // Beeps from earlier steps are dropped, so only the refused keys below are counted.
    w.platform.beeps.clear();
    // The decimal separator too: only whole numbers.
    int beeps = 0;
    // This box also refuses both separators and '+'. Its message differs from kWrongInput by the
    // word "integer".
    for (const QString& key : {QStringLiteral("."), QStringLiteral(","), QStringLiteral("-"),
                               QStringLiteral(" "), QStringLiteral("+")}) {
        QTest::keyClicks(f.Edit_NbOfSystems, key);
        QCOMPARE(f.Edit_NbOfSystems->text(), QStringLiteral("12"));
        QCOMPARE(f.PanelText(1),
                 QStringLiteral(" Enter only integer values > 0. Wrong input:  ") + key);
        QCOMPARE(w.platform.BeepCount(Beep::Exclamation), ++beeps);
    }
    // Backspace removes the "2", and the stored count follows the text at once: 12 becomes 1.
    QTest::keyClick(f.Edit_NbOfSystems, Qt::Key_Backspace);
    QCOMPARE(f.Edit_NbOfSystems->text(), QStringLiteral("1"));
    QCOMPARE(f.doc.wall.NbOfSystems, 1);
    QCOMPARE(w.platform.BeepCount(Beep::Exclamation), beeps);

    // Zero systems: a message, and the wall and its total are 0.
    TypeInto(f.Edit_NbOfSystems, QStringLiteral("0"));
    QCOMPARE(f.PanelText(1), QStringLiteral(" Enter a valid number"));
    QCOMPARE(f.doc.wall.NbOfSystems, 0);
    QCOMPARE(f.doc.wall.LengthWall, 0.0);
    QCOMPARE(f.Edit_LengthWall->text(), QStringLiteral("0.0"));
    QCOMPARE(f.Lbl_LengthTotalWallResults->text(), QStringLiteral("0.0"));
}

void BadInputSweepTests::lengthFieldsTakeAnyKey() {
    WindowFixture w;
    TForm1& f = *w.form;
    OpenMaterialList(f);
    // After the list opens, the QV length field holds focus, which is why it can be typed into
    // without a click. The WT field has to be clicked first.
    TypeInto(f.LblEdit_LengthQV, QStringLiteral("20"));
    Focus(f.LblEdit_LengthWT);
    TypeInto(f.LblEdit_LengthWT, QStringLiteral("18"));
    // The element lengths have no key filter: a letter goes in, and what is no number reads
    // as an empty field.
    QTest::keyClicks(f.LblEdit_LengthWT, QStringLiteral("m"));
    QCOMPARE(f.LblEdit_LengthWT->text(), QStringLiteral("18m"));
    QCOMPARE(w.platform.BeepCount(Beep::Exclamation), 0);
    QCOMPARE(f.PanelText(1), QStringLiteral("'18m' is not a valid floating point value"));
    QCOMPARE(f.doc.elementLengths.LengthWT, 0.0);
}

// ---- Limits --------------------------------------------------------------------------------------

void BadInputSweepTests::imperialLoadLimitsAreInclusive_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("accepted");
    // The metric column is computed in the same way the stored value is expected to be. QCOMPARE
    // on doubles is fuzzy, so the product matches to the last digits.
    QTest::addColumn<double>("metric"); // typed x factor
    // Each rejected text is the smallest step above the limit at the precision shown. For example,
    // 4652 lies just past 4651.9.
    QTest::addColumn<QString>("rejected");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("error");
    QTest::newRow("moment") << "Edit_Moment"
                            << "4651.9" << 4651.9 * 4.449741 << "4652"
                            << " 0 < Bending moment =< 4651.9"
                            << " Error: Bending moment > Mmax !";
    QTest::newRow("load") << "Edit_Load"
                          << "3787.9" << 3787.9 * 14.598915 << "3788"
                          << " 0 < Compression load =< 3787.9"
                          << " Error: Compression load > Nmax !";
    QTest::newRow("deflection") << "Edit_Deflection"
                                << "19.6" << 19.6 * 2.5399956 << "19.7"
                                << " 0 < Deflection =< 19.6"
                                << " Error: Deflection > fmax !";
}

void BadInputSweepTests::imperialLoadLimitsAreInclusive() {
    QFETCH(QString, box);
    QFETCH(QString, accepted);
    QFETCH(double, metric);
    QFETCH(QString, rejected);
    QFETCH(QString, range);
    QFETCH(QString, error);
    WindowFixture w;
    TForm1& f = *w.form;
    Key(&f, Qt::Key_I, Qt::ControlModifier);
    QVERIFY(!f.doc.MetricUnits);
    auto* edit = f.findChild<QLineEdit*>(box);
    QVERIFY(edit);
    // The target in the document is chosen by which box the row named, so one body checks the
    // right stored load.
    double* stored = edit == f.Edit_Moment ? &f.doc.design.loads.DesignMoment
                     : edit == f.Edit_Load ? &f.doc.design.loads.DesignLoad
                                           : &f.doc.design.loads.DesignDeflection;
    // Beeps caused by the unit switch are dropped, so only the two typed values are counted.
    w.platform.beeps.clear();
    TypeInto(edit, accepted);
    QCOMPARE(edit->text(), accepted);
    QCOMPARE(*stored, metric);
    // Panel 0 shows the allowed range with its limit in imperial units. Typing exactly that limit
    // is accepted without a beep, which is what makes the limit inclusive.
    QCOMPARE(f.PanelText(0), range);
    QCOMPARE(f.PanelText(1), QString());
    QCOMPARE(w.platform.BeepCount(Beep::Default), 0);

    // One step above the limit, the box is emptied, the stored value falls to 0, and a single
    // default beep sounds.
    TypeInto(edit, rejected);
    QCOMPARE(edit->text(), QString());
    QCOMPARE(*stored, 0.0);
    QCOMPARE(f.PanelText(1), error);
    QCOMPARE(w.platform.BeepCount(Beep::Default), 1);
    // Leaving the emptied box shows the imperial zero.
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(edit->text(), QStringLiteral("0.0"));
}

void BadInputSweepTests::sfminLimitsAreInclusiveAndAnEmptyBoxListsNothing() {
    WindowFixture w;
    TForm1& f = *w.form;
    // A moment of 500 gives a non-empty combination list once the Sfmin entry is triggered.
    TypeInto(f.Edit_Moment, QStringLiteral("500"));
    f.MenuSelectSfmin->trigger();
    QVERIFY(f.ListLineCount() > 0);
    QVERIFY(f.LB_QVJX->isEnabled());
    w.platform.beeps.clear();

    // Both ends of 1 to 5 are accepted (Sfmax 10 stays above 1.1 x Sfmin).
    for (const QString& sfmin : {QStringLiteral("5"), QStringLiteral("1")}) {
        TypeInto(f.Edit_Sfmin, sfmin);
        QCOMPARE(f.Edit_Sfmin->text(), sfmin);
        QCOMPARE(double(f.doc.design.SfMinRequired), sfmin.toDouble());
        QCOMPARE(f.Edit_SfMax->text(), QStringLiteral("10.00"));
        QCOMPARE(w.platform.BeepCount(Beep::Default), 0);
    }
    // 6 is above: emptied, nothing listed.
    TypeInto(f.Edit_Sfmin, QStringLiteral("6"));
    QCOMPARE(f.Edit_Sfmin->text(), QString());
    QCOMPARE(f.PanelText(1), QStringLiteral(" Sfmin out of range!! Retry"));
    // After the rejection, the stored Sfmin reads 1000000, and the list shows one "No match" line
    // and is disabled.
    QCOMPARE(double(f.doc.design.SfMinRequired), 1000000.0);
    QCOMPARE(f.ListLine(0), QStringLiteral(" No match found."));
    QVERIFY(!f.LB_QVJX->isEnabled());
    QCOMPARE(w.platform.BeepCount(Beep::Default), 1);

    // A valid Sfmin brings the list back; emptying the box by hand lists nothing, silently.
    TypeInto(f.Edit_Sfmin, QStringLiteral("1"));
    QVERIFY(f.LB_QVJX->isEnabled());
    // Typing an empty box by hand leads to the same stored value and empty list. The title counts
    // 0, but there is no beep, so the count stays at the 1 caused by the 6.
    TypeInto(f.Edit_Sfmin, QString());
    QCOMPARE(double(f.doc.design.SfMinRequired), 1000000.0);
    QCOMPARE(f.ListLine(0), QStringLiteral(" No match found."));
    QCOMPARE(f.GB_QVJX->title(), QStringLiteral(" QVN / JX Comb.: 0  "));
    QCOMPARE(w.platform.BeepCount(Beep::Default), 1);
}

void BadInputSweepTests::sfmaxLimitsAreInclusiveAndAnEmptyBoxListsNothing() {
    WindowFixture w;
    TForm1& f = *w.form;
    TypeInto(f.Edit_Moment, QStringLiteral("500"));
    f.MenuSelectSfmin->trigger();
    // Sfmin 2 makes the lower bound for Sfmax 1.1 x 2 = 2.2.
    TypeInto(f.Edit_Sfmin, QStringLiteral("2"));

    // 100 is the largest Sfmax and is kept as typed.
    TypeInto(f.Edit_SfMax, QStringLiteral("100"));
    QCOMPARE(f.Edit_SfMax->text(), QStringLiteral("100"));
    QCOMPARE(double(f.doc.design.SfMaxRequired), 100.0);
    QCOMPARE(f.PanelText(1), QString());
    QCOMPARE(f.Edit_SfMax->palette().color(QPalette::Text), f.palette().color(QPalette::Text));

    // Exactly 1.1 x Sfmin is accepted: black, no message, rewritten on leaving.
    TypeInto(f.Edit_SfMax, QStringLiteral("2.2"));
    QCOMPARE(f.Edit_SfMax->text(), QStringLiteral("2.2"));
    QCOMPARE(f.PanelText(1), QString());
    QCOMPARE(f.Edit_SfMax->palette().color(QPalette::Text), f.palette().color(QPalette::Text));
    // Clicking another field is what triggers the rewrite to two decimals.
    QTest::mouseClick(f.Edit_Moment, Qt::LeftButton);
    QCOMPARE(f.Edit_SfMax->text(), QStringLiteral("2.20"));
    QCOMPARE(f.PanelText(1), QString());

    // An empty Sfmax lists nothing; leaving it puts 100.00 back and the list returns.
    TypeInto(f.Edit_Sfmin, QStringLiteral("1"));
    TypeInto(f.Edit_SfMax, QStringLiteral("10"));
    QVERIFY(f.LB_QVJX->isEnabled());
    w.platform.beeps.clear();
    // An empty Sfmax stores 0, and with 0 nothing is listed.
    TypeInto(f.Edit_SfMax, QString());
    QCOMPARE(double(f.doc.design.SfMaxRequired), 0.0);
    QCOMPARE(f.ListLine(0), QStringLiteral(" No match found."));
    QVERIFY(!f.LB_QVJX->isEnabled());
    // Leaving the empty box resets it to 100.00 with red text, shows the reset message and beeps
    // once. The list then becomes enabled again.
    QTest::mouseClick(f.Edit_Moment, Qt::LeftButton);
    QCOMPARE(f.Edit_SfMax->text(), QStringLiteral("100.00"));
    QCOMPARE(double(f.doc.design.SfMaxRequired), 100.0);
    QCOMPARE(f.PanelText(1), QStringLiteral(" Sfmax out of range!! SfMax has been reset!"));
    QCOMPARE(f.Edit_SfMax->palette().color(QPalette::Text), QColor(Qt::red));
    QCOMPARE(w.platform.BeepCount(Beep::Default), 1);
    QVERIFY(f.LB_QVJX->isEnabled());
}

void BadInputSweepTests::qvnLengthLimitsAreInclusive() {
    WindowFixture w;
    TForm1& f = *w.form;
    OpenMaterialList(f);
    // The same splicing text is expected both in panel 1 and in the notes label.
    const QString splicing =
        QStringLiteral(" Splicing required! Max. rolling length of QV-N = 33.0 m");
    struct Case {
        const char* text;
        const char* shown; // the field afterwards
        double stored;     // metres
        QString message;
        int beeps;
    };
    // 33 m is the largest length accepted without a warning. Up to 99 m the value is kept but
    // draws the splicing warning and a beep. Past 99 m the field is emptied, 0 is stored, no
    // message is shown, and one beep sounds.
    const Case cases[] = {
        {"33", "33", 33.0, QString(), 0},
        {"33.01", "33.01", 33.01, splicing, 1},
        {"99", "99", 99.0, splicing, 1},
        {"99.01", "", 0.0, QString(), 1},
    };
    for (const Case& c : cases) {
        w.platform.beeps.clear();
        // Each case pastes over the QV field, which has kept focus since the list opened.
        PasteOver(f, QString::fromLatin1(c.text));
        QCOMPARE(f.LblEdit_LengthQV->text(), QString::fromLatin1(c.shown));
        QCOMPARE(f.doc.elementLengths.LengthQV, c.stored);
        QCOMPARE(f.PanelText(1), c.message);
        QCOMPARE(f.Lbl_Notes_Length->text(), c.message);
        QCOMPARE(w.platform.BeepCount(Beep::Default), c.beeps);
    }
}

void BadInputSweepTests::imperialLengthLimitsAndTheJxRollingLengthInMetres() {
    WindowFixture w;
    TForm1& f = *w.form;
    Key(&f, Qt::Key_I, Qt::ControlModifier);
    OpenMaterialList(f);
    const QString splicing =
        QStringLiteral(" Splicing required! Max. rolling length of QV-N = 108.3 ft");
    struct Case {
        const char* text;
        const char* shown;
        double stored; // typed x 0.304799
        QString message;
    };
    // In metres the cases are: 108.26 ft x 0.304799 = 32.9975 (not above 33), 108.27 ft = 33.0006
    // (splicing), 324.8 ft = 98.9987 (kept) and 324.81 ft = 99.0018 (emptied). These are the
    // metric limits after conversion.
    const Case cases[] = {
        {"108.26", "108.26", 108.26 * 0.304799, QString()},
        {"108.27", "108.27", 108.27 * 0.304799, splicing},
        {"324.8", "324.8", 324.8 * 0.304799, splicing},
        {"324.81", "", 0.0, QString()},
    };
    for (const Case& c : cases) {
        w.platform.beeps.clear();
        PasteOver(f, QString::fromLatin1(c.text));
        QCOMPARE(f.LblEdit_LengthQV->text(), QString::fromLatin1(c.shown));
        QCOMPARE(f.doc.elementLengths.LengthQV, c.stored);
        QCOMPARE(f.PanelText(1), c.message);
        // Only the emptied field beeps; splicing is silent in imperial units.
        QCOMPARE(w.platform.BeepCount(Beep::Default), c.stored == 0.0 ? 1 : 0);
    }

    // JX against its rolling length of 31 m, tested in metres: 101.7 ft is 30.998 m,
    // 101.71 ft is 31.001 m.
    PasteOver(f, QStringLiteral("110"));
    Focus(f.LblEdit_LengthWT);
    PasteOver(f, QStringLiteral("105"));
    Focus(f.LblEdit_LengthJX);
    w.platform.beeps.clear();
    PasteOver(f, QStringLiteral("101.7"));
    QCOMPARE(f.PanelText(1), QString());
    QCOMPARE(w.platform.BeepCount(Beep::Default), 0);
    PasteOver(f, QStringLiteral("101.71"));
    // The limit is shown rounded to 101.7 ft, so 101.71 is refused against a limit that looks
    // equal to it. In metres, 101.71 ft x 0.304799 = 31.0011, which is above 31.
    QCOMPARE(f.PanelText(1), QStringLiteral("Length JX > L_max rolling = 101.7 ft => splicing!"));
    QCOMPARE(f.Lbl_Notes_Length->text(), f.PanelText(1));
    QCOMPARE(w.platform.BeepCount(Beep::Default), 1);
}

// ---- Ordering errors and empty fields --------------------------------------------------------

void BadInputSweepTests::orderingErrorsThatStayOnScreen() {
    WindowFixture w;
    TForm1& f = *w.form;
    ClickLine(f.LB_QVJX, 1);
    QVERIFY2(Name(f, 1).contains(QStringLiteral("-14")), qPrintable(Name(f, 1)));
    OpenMaterialList(f);
    QVERIFY(f.LblEdit_LengthYP->isEnabled());
    // The QV field holds focus after the list opens, so this paste sets QVN to 15. JX is then set
    // to 10.
    PasteOver(f, QStringLiteral("15")); // QVN
    Focus(f.LblEdit_LengthJX);
    PasteOver(f, QStringLiteral("10"));

    // WT above QVN while not below JX, and YP above JX on a solution 14 wall: the error stays,
    // with a beep and the no mark, until the length equals its limit.
    struct Case {
        QLineEdit* field;
        QLabel* mark;
        const char* tooLong;
        const char* equal;
        const char* error;
    };
    // WT 20 is above QVN 15, and YP 10.5 is above JX 10. Each equal value is exactly the limit, so
    // the checks are inclusive.
    const Case cases[] = {
        {f.LblEdit_LengthWT, f.Image_Ok_WT, "20", "15", " Error: Length of WTD/WTU > length QVN !"},
        {f.LblEdit_LengthYP, f.Image_Ok_YP, "10.5", "10", " Error: Length of YP > length JX !"},
    };
    for (const Case& c : cases) {
        Focus(c.field);
        w.platform.beeps.clear();
        PasteOver(f, QString::fromLatin1(c.tooLong));
        QCOMPARE(f.PanelText(1), QString::fromLatin1(c.error));
        QCOMPARE(f.Lbl_Notes_Length->text(), f.PanelText(1));
        QCOMPARE(w.platform.BeepCount(Beep::Default), 1);
        QVERIFY(!MarkIsOk(c.mark));
        // While either error is on screen, the document's lengths count as invalid.
        QVERIFY(!f.doc.LengthsValid);
        PasteOver(f, QString::fromLatin1(c.equal));
        QCOMPARE(f.PanelText(1), QString());
        QVERIFY(MarkIsOk(c.mark));
    }
    // Only once both lengths are back at their limits does the document count as valid again.
    QVERIFY(f.doc.LengthsValid);
}

void BadInputSweepTests::leavingAnEmptyFieldSendsTheUserBack_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");
    // Element lengths are refilled with two decimals and the wall length with one, as the shown
    // column records.
    QTest::newRow("JX") << "LblEdit_LengthJX"
                        << "0.00"
                        << " Enter a valid value for JX first.";
    QTest::newRow("YP") << "LblEdit_LengthYP"
                        << "0.00"
                        << " Enter a valid value for YP first.";
    QTest::newRow("wall length") << "Edit_LengthWall"
                                 << "0.0"
                                 << " Enter a valid value for wall length.";
}

void BadInputSweepTests::leavingAnEmptyFieldSendsTheUserBack() {
    QFETCH(QString, field);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    WindowFixture w;
    TForm1& f = *w.form;
    ClickLine(f.LB_QVJX, 1); // solution 14: every field in use
    OpenMaterialList(f);
    // QVN gets a length first. The field under test then receives 5 and is cleared by the user's
    // own keys, so its emptiness comes from an edit and not from a fresh window.
    PasteOver(f, QStringLiteral("20"));
    auto* edit = f.findChild<QLineEdit*>(field);
    QVERIFY(edit);
    Focus(edit);
    PasteOver(f, QStringLiteral("5"));
    // Select-all and Backspace go through the form to the focused field, leaving it empty.
    Key(&f, Qt::Key_A, Qt::ControlModifier);
    Key(&f, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QString());
    // Tab tries to leave the field. The field is refilled with its zero text, the message is
    // shown, and focus is sent back.
    Key(&f, Qt::Key_Tab);
    QCOMPARE(edit->text(), shown);
    QCOMPARE(f.PanelText(1), message);
    // QTRY_COMPARE keeps polling until the focus returns or the default timeout ends. A focus
    // return that is queued on the event loop is therefore still seen.
    QTRY_COMPARE(FocusName(), field);
}

// ---- Files ---------------------------------------------------------------------------------------

void BadInputSweepTests::aBrowsedFileNeedsTheExactNameAndMustExist() {
    QTemporaryDir cwd;
    QTemporaryDir elsewhere;
    // Right name, but not there; there, but the name differs in letter case only.
    const QString missing = elsewhere.filePath(QStringLiteral("QVN JX Data.daa"));
    const QString otherCase = elsewhere.filePath(QStringLiteral("qvn jx data.daa"));
    WriteFile(otherCase, WriteCatalogue(MakeGuiCatalogue()));
    QVERIFY(!QFile::exists(missing));
    ScriptedPlatform platform;
    // The answers are used in order. The first yes opens the dialog, which returns the missing
    // path; the second yes opens it again, which returns the other-case file. The final no ends
    // start-up with status 1.
    platform.yesNoAnswers = {true, true, false};
    platform.openAnswers = {missing, otherCase};
    QCOMPARE(StartUpStatus(platform, cwd.path()), std::optional(1));
    // Both dialog answers were asked for, and each one refused led back to the same question,
    // which makes three questions in all.
    QCOMPARE(platform.openRequests.size(), std::size_t(2));
    QCOMPARE(platform.messages.size(), std::size_t(3));
    for (const auto& m : platform.messages) {
        QCOMPARE(m.kind, ScriptedPlatform::Message::Question);
        QCOMPARE(m.text, kNotFound);
    }
}

void BadInputSweepTests::aDamagedFileChosenInTheDialogIsReported() {
    QTemporaryDir cwd;
    QTemporaryDir elsewhere;
    auto bytes = WriteCatalogue(MakeGuiCatalogue());
    // Only the first 26 bytes of a valid catalogue remain.
    bytes.resize(26); // the header only
    const QString path = elsewhere.filePath(QStringLiteral("QVN JX Data.daa"));
    WriteFile(path, bytes);
    ScriptedPlatform platform;
    // A single yes is enough, because the damaged file ends start-up with the corrupted message
    // and no further question is asked.
    platform.yesNoAnswers = {true};
    platform.openAnswers = {path};
    QCOMPARE(StartUpStatus(platform, cwd.path()), std::optional(1));
    QCOMPARE(platform.messages.size(), std::size_t(2));
    QCOMPARE(platform.messages[0].text, kNotFound);
    QCOMPARE(platform.messages[1].kind, ScriptedPlatform::Message::Plain);
    QCOMPARE(platform.messages[1].text, kCorrupted);
}

void BadInputSweepTests::everyDamageGivesTheSameMessage_data() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("value");
    // Each row overwrites one 16-bit word at a byte offset in an otherwise valid catalogue.
    QTest::newRow("grade count above 127") << 8 << 128;
    QTest::newRow("connector count below -128") << 22 << -129;
    QTest::newRow("no sections") << 0 << 0;
    QTest::newRow("negative JX count") << 24 << -1;
    QTest::newRow("more JX names than the file holds") << 24 << 100;
}

void BadInputSweepTests::everyDamageGivesTheSameMessage() {
    QFETCH(int, offset);
    QFETCH(int, value);
    QTemporaryDir dir;
    auto bytes = WriteCatalogue(MakeGuiCatalogue());
    // The value is narrowed to a signed 16-bit word and copied in the host byte order. For
    // example, 128 and -129 both fit the word but lie outside the signed-byte range named by their
    // rows.
    const auto word = static_cast<std::int16_t>(value);
    std::memcpy(&bytes[static_cast<std::size_t>(offset)], &word, 2);
    WriteFile(dir.filePath(QStringLiteral("QVN JX Data.daa")), bytes);
    ScriptedPlatform platform;
    // Because the damaged file lies in the current folder, start-up reports it once and stops. No
    // question is asked and no dialog is opened.
    QCOMPARE(StartUpStatus(platform, dir.path()), std::optional(1));
    QCOMPARE(platform.messages.size(), std::size_t(1));
    QCOMPARE(platform.messages[0].kind, ScriptedPlatform::Message::Plain);
    QCOMPARE(platform.messages[0].text, kCorrupted);
    QVERIFY(platform.openRequests.empty());
}

void BadInputSweepTests::aSketchOfACombinationWithoutSolutionCodeIsReported() {
    Catalogue c = MakeGuiCatalogue();
    // The first system's name is given a suffix that carries no solution code. The next lines show
    // that this entry is the one selected when the window opens.
    c.SystemNames[0] = String16::FromBytes("QVN 575 A-XX");
    WindowFixture w(c);
    TForm1& f = *w.form;
    QVERIFY(Name(f, 0).startsWith(QStringLiteral("QVN 575 A-XX")));
    QCOMPARE(f.ListItemIndex(), 0);
    // Opening the material list reports an error message. The message must name the sketch path
    // inside the fixture folder, written with the platform's native separators.
    OpenMaterialList(f);
    QVERIFY(!w.platform.messages.empty());
    QCOMPARE(w.platform.messages[0].kind, ScriptedPlatform::Message::Error);
    QVERIFY2(w.platform.messages[0].text.contains(
                 QDir::toNativeSeparators(w.dir.filePath(QStringLiteral("emf/QV__QV.emf")))),
             qPrintable(w.platform.messages[0].text));
    // The window goes on: the field still takes a length.
    PasteOver(f, QStringLiteral("12"));
    QCOMPARE(f.doc.elementLengths.LengthQV, 12.0);
}

void BadInputSweepTests::aSettingsFileBesideTheProgramThatCannotBeWrittenIsNotReported() {
    // A file too large to be settings is read as no settings and never overwritten.
    QByteArray big(static_cast<qsizetype>(kMaxIniBytes) + 1, ';');
    big.prepend("[Units]\nMetric=0\n");
    std::size_t before = 0;
    {
        WindowFixture w(MakeGuiCatalogue(), '.', big);
        before = static_cast<std::size_t>(QFileInfo(w.SettingsPath()).size());
        TForm1& f = *w.form;
        // The window stays metric and shows the default Sfmin 1.50, so the header was not applied.
        QVERIFY(f.doc.MetricUnits);
        QCOMPARE(f.Edit_Sfmin->text(), QStringLiteral("1.50"));
        // Closing the window neither changes the oversized file nor shows a message.
        f.close();
        QVERIFY(w.platform.messages.empty());
        QCOMPARE(static_cast<std::size_t>(QFileInfo(w.SettingsPath()).size()), before);
        QVERIFY(ReadText(w.SettingsPath()).startsWith("[Units]\nMetric=0\n;;;"));
    }
    // The size check runs after the fixture is gone, confirming that the file really was over the
    // limit.
    QVERIFY(before > kMaxIniBytes);
}

// ---- Grades ----------------------------------------------------------------------------------------

void BadInputSweepTests::imperialGradeWarningUsesTheConvertedYield() {
    Catalogue c = MakeGuiCatalogue();
    // MPa and ksi halves that disagree on purpose: imperial units use the ksi value.
    c.GradeNamesQV = {String11::FromBytes("Gr 50"), String11::FromBytes("Gr 62a"),
                      String11::FromBytes("Gr 62b")};
    // Index 0 of GradeFyQV holds the MPa values and index 1 the ksi values. The second and third
    // grades disagree between the two halves.
    c.GradeFyQV[0] = {345.0, 400.0, 440.0};
    c.GradeFyQV[1] = {50.0, 62.37, 62.3};
    SyncCounts(c);
    // These settings open the window in imperial units, with Sfmin 1.50, Sfmax 10.00 and the QVN
    // catalogue enabled.
    const QByteArray imperial = "[Units]\nMetric=0\n[SFMinReq]\nSFMinRequired=1.50\n"
                                "[SFMaxReq]\nSFMaxRequired=10.00\n[QVN Catalogue]\nEnabled=1\n";
    WindowFixture w(c, '.', imperial);
    TForm1& f = *w.form;
    QVERIFY(!f.doc.MetricUnits);
    const QString hint =
        QStringLiteral("Some QVN are not available with fy >= 430MPa. Please contact us. ");
    const QString status =
        QStringLiteral(" Check 'Hint' of QVN steel grades for important information ");

    // 62.37 ksi x 6.89714 = 430.17 MPa: the warning.
    Choose(f.CB_SteelGradesQV, 1);
    // The stored yield is in MPa and is converted from the ksi half. The converted value is what
    // crosses 430, which produces the tooltip hint and the status line.
    QCOMPARE(f.doc.design.fy.FyQV, 62.37 * 6.89714);
    QCOMPARE(f.CB_SteelGradesQV->toolTip(), hint);
    QCOMPARE(f.PanelText(0), status);
    // 62.3 ksi x 6.89714 = 429.69 MPa: none, whatever the MPa half says.
    Choose(f.CB_SteelGradesQV, 2);
    // The MPa half of this grade is 440, above 430, but it is ignored in imperial units. Both the
    // tooltip and the status panel stay empty.
    QCOMPARE(f.doc.design.fy.FyQV, 62.3 * 6.89714);
    QCOMPARE(f.CB_SteelGradesQV->toolTip(), QString());
    QCOMPARE(f.PanelText(0), QString());
}

int RunBadInputSweepTests(int argc, char** argv) {
    BadInputSweepTests tests;
    // qExec runs every slot with the given command-line arguments. It returns 0 when all tests
    // pass and a non-zero value otherwise.
    return QTest::qExec(&tests, argc, argv);
}

#include "BadInputSweepTests.moc"
