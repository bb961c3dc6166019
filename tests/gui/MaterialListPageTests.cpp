// The material list page as a user works it: the element lengths with their messages and
// marks, the wall size in both input modes, the grid, the sketch of the focused field, and
// a unit round trip with typed values.

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <numeric>

#include "GuiFixture.h"
#include "UserInput.h"
#include "materials/LengthInputs.h"
#include "materials/MaterialList.h"

using namespace qvjx;
using namespace qvjx::testing;

namespace {

// Types into the focused field (replacing its text) and leaves it with Tab.
void TypeAndTab(TForm1& f, const QString& text) {
    Key(&f, Qt::Key_A, Qt::ControlModifier);
    Type(&f, text);
    Key(&f, Qt::Key_Tab);
}

QString Cell(TForm1& f, int row, int col) { return f.MaterialList->item(row, col)->text(); }

bool MarkIsOk(QLabel* mark) {
    const QImage shown = mark->pixmap().toImage();
    const QImage ok = QIcon(QStringLiteral(":/pictures/mark_ok.svg")).pixmap(21, 21).toImage();
    return !shown.isNull() && shown == ok;
}

} // namespace

class MaterialListPageTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void qvnFieldLimitsAndTheEmptyField();
    void orderingMessagesOfTheOtherFields();
    void leavingAFieldRewritesItAndClearsTheWarning();
    void marksAndGridFollowTheLengths();
    void aTextThatIsNoNumberReadsAsAnEmptyField_data();
    void aTextThatIsNoNumberReadsAsAnEmptyField();
    void theGridIsAsLargeAsItsCells();
    void wallLengthAndNumberOfSystems();
    void tabOrderAndTheSketchFollowTheFocus();
    void missingSketchIsReported();
    void unitRoundTripWithTypedLengths();
    void imperialLimitsOfTheQvnField();
};

void MaterialListPageTests::qvnFieldLimitsAndTheEmptyField() {
    WindowFixture w;
    TForm1& f = *w.form;
    OpenMaterialList(f);
    QCOMPARE(f.PanelText(0), QStringLiteral(" 0 < Length QVN =< 99.00m"));
    QCOMPARE(f.Lbl_Notes_Length->text(), f.PanelText(0));
    QVERIFY(f.Lbl_LengthQV->font().bold());
    w.platform.beeps.clear();

    // 120 m is above the limit: the field is emptied, nothing stored, panel 1 stays empty.
    Key(&f, Qt::Key_A, Qt::ControlModifier);
    Type(&f, QStringLiteral("120"));
    QCOMPARE(f.LblEdit_LengthQV->text(), QString());
    QCOMPARE(f.doc.elementLengths.LengthQV, 0.0);
    QCOMPARE(f.PanelText(1), QString());
    QCOMPARE(w.platform.BeepCount(Beep::Default), 1);
    // Leaving the empty field sends the user back to it.
    Key(&f, Qt::Key_Tab);
    QCOMPARE(f.LblEdit_LengthQV->text(), QStringLiteral("0.00"));
    QCOMPARE(f.PanelText(1), QStringLiteral(" Enter a valid value for QVN first."));
    QTRY_COMPARE(FocusName(), QStringLiteral("LblEdit_LengthQV"));

    // 35 m needs splicing: the message ends in 33.0 m, with a beep.
    Key(&f, Qt::Key_A, Qt::ControlModifier);
    Type(&f, QStringLiteral("35"));
    QCOMPARE(f.PanelText(1),
             QStringLiteral(" Splicing required! Max. rolling length of QV-N = 33.0 m"));
    QCOMPARE(f.Lbl_Notes_Length->text(), f.PanelText(1));
    QCOMPARE(w.platform.BeepCount(Beep::Default), 2);
    // A text that is no number (pasted) reads as an empty field, and the message says why.
    QApplication::clipboard()->setText(QStringLiteral("3x"));
    Key(&f, Qt::Key_A, Qt::ControlModifier);
    Key(&f, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.doc.elementLengths.LengthQV, 0.0);
    QCOMPARE(f.PanelText(1), QStringLiteral("'3x' is not a valid floating point value"));
    QCOMPARE(Cell(f, 2, 2), QStringLiteral("      0.00"));
    // No message box for it: the only boxes are those of the sketches (none in this folder).
    for (const auto& m : w.platform.messages) {
        QVERIFY(m.text.startsWith(QStringLiteral("File not found or corrupted file:")));
    }
}

void MaterialListPageTests::orderingMessagesOfTheOtherFields() {
    WindowFixture w;
    TForm1& f = *w.form;
    OpenMaterialList(f);
    TypeAndTab(f, QStringLiteral("15")); // QVN
    QCOMPARE(FocusName(), QStringLiteral("LblEdit_LengthWT"));
    // Leaving WT empty sends the user back to it (the field keeps its empty text).
    Key(&f, Qt::Key_A, Qt::ControlModifier);
    Key(&f, Qt::Key_Backspace);
    Key(&f, Qt::Key_Tab);
    QTRY_COMPARE(FocusName(), QStringLiteral("LblEdit_LengthWT")); // empty WT: back to it
    QCOMPARE(f.PanelText(1), QStringLiteral(" Enter a valid value for WTD/WTU first."));
    QCOMPARE(f.LblEdit_LengthWT->text(), QString());

    // WT 20 with QVN 15 and JX 25: the WT error is shown and at once cleared again, because
    // WT is also shorter than JX.
    TypeAndTab(f, QStringLiteral("1"));
    QCOMPARE(FocusName(), QStringLiteral("LblEdit_LengthJX"));
    Key(&f, Qt::Key_A, Qt::ControlModifier);
    Type(&f, QStringLiteral("25"));
    QCOMPARE(f.PanelText(1), QStringLiteral(" Error: length of JX > length WTD/WTU !"));
    Key(&f, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(FocusName(), QStringLiteral("LblEdit_LengthWT"));
    w.platform.beeps.clear();
    Key(&f, Qt::Key_A, Qt::ControlModifier);
    Type(&f, QStringLiteral("20"));
    QCOMPARE(f.PanelText(1), QString());
    QCOMPARE(w.platform.BeepCount(Beep::Default), 1); // the error did beep
    QVERIFY(!MarkIsOk(f.Image_Ok_WT));

    // JX 32 with WT 40 (QVN 45): the rolling-length warning; JX 45: the JX-above-WT error.
    QTest::mouseClick(f.LblEdit_LengthQV, Qt::LeftButton);
    TypeAndTab(f, QStringLiteral("45"));
    TypeAndTab(f, QStringLiteral("40"));
    QCOMPARE(FocusName(), QStringLiteral("LblEdit_LengthJX"));
    Key(&f, Qt::Key_A, Qt::ControlModifier);
    Type(&f, QStringLiteral("32"));
    QCOMPARE(f.PanelText(1), QStringLiteral("Length JX > L_max rolling = 31.0 m => splicing!"));
    Key(&f, Qt::Key_A, Qt::ControlModifier);
    Type(&f, QStringLiteral("45"));
    QCOMPARE(f.PanelText(1), QStringLiteral(" Error: length of JX > length WTD/WTU !"));
    QCOMPARE(f.Lbl_Notes_Length->text(), f.PanelText(1));
}

void MaterialListPageTests::leavingAFieldRewritesItAndClearsTheWarning() {
    WindowFixture w;
    TForm1& f = *w.form;
    OpenMaterialList(f);
    Key(&f, Qt::Key_A, Qt::ControlModifier);
    Type(&f, QStringLiteral("34.5"));
    QVERIFY(f.PanelText(1).startsWith(QStringLiteral(" Splicing required!")));
    Key(&f, Qt::Key_Tab);
    QCOMPARE(f.LblEdit_LengthQV->text(), QStringLiteral("34.50"));
    QCOMPARE(f.PanelText(1), QString());
    QVERIFY(!f.Lbl_LengthQV->font().bold());
    QVERIFY(f.Lbl_LengthWT->font().bold());
    QCOMPARE(f.PanelText(0), QStringLiteral(" 0 < Length WTD/WTU =< Length QVN = 34.50 m"));
}

void MaterialListPageTests::marksAndGridFollowTheLengths() {
    WindowFixture w;
    TForm1& f = *w.form;
    OpenMaterialList(f);
    TypeAndTab(f, QStringLiteral("20"));
    TypeAndTab(f, QStringLiteral("18"));
    TypeAndTab(f, QStringLiteral("15"));
    QCOMPARE(FocusName(), QStringLiteral("Edit_LengthWall"));
    const double b = f.doc.Selected().WidthNom;
    QVERIFY(b > 0);
    TypeAndTab(f, QStringLiteral("100"));
    const int systems = MaxSystems(b) >= 1 ? static_cast<int>(std::nearbyint(100 / b)) : 0;
    QCOMPARE(f.doc.wall.NbOfSystems, systems);
    QCOMPARE(f.Edit_NbOfSystems->text(), QString::number(systems));
    for (QLabel* mark : {f.Image_ok_QV, f.Image_Ok_WT, f.Image_Ok_JX}) {
        QVERIFY2(MarkIsOk(mark), qPrintable(mark->objectName()));
    }
    QVERIFY(f.doc.LengthsValid);
    // King piles and connectors: one more than systems; JX: one per system.
    QCOMPARE(Cell(f, 2, 5).trimmed(), QString::number(systems + 1));
    QCOMPARE(Cell(f, 7, 5).trimmed(), QString::number(systems));
    QCOMPARE(Cell(f, 2, 2), QStringLiteral("     20.00"));
    QVERIFY(Cell(f, 8, 7) != QStringLiteral(" ---- "));
    QVERIFY(f.doc.GrandTotalMass > 0);
    QVERIFY(f.Lbl_Weight_m2Results->text() != QStringLiteral(" -- "));

    // JX longer than WT: its mark says no and the totals go.
    QTest::mouseClick(f.LblEdit_LengthJX, Qt::LeftButton);
    Key(&f, Qt::Key_A, Qt::ControlModifier);
    Type(&f, QStringLiteral("19"));
    QVERIFY(!MarkIsOk(f.Image_Ok_JX));
    QVERIFY(!f.doc.LengthsValid);
    QCOMPARE(Cell(f, 8, 7), QStringLiteral(" ---- "));
    QCOMPARE(f.Lbl_Weight_m2Results->text(), QStringLiteral(" -- "));
}

void MaterialListPageTests::aTextThatIsNoNumberReadsAsAnEmptyField_data() {
    QTest::addColumn<int>("field");             // QVN, WT, YP, JX
    QTest::addColumn<QList<int>>("lengthRows"); // the grid rows whose length comes from it
    QTest::newRow("QVN") << 0 << QList<int>{2};
    QTest::newRow("WTD/WTU") << 1 << QList<int>{3, 4};
    QTest::newRow("YP") << 2 << QList<int>{5};
    QTest::newRow("JX") << 3 << QList<int>{7};
}

// A pasted "12a" must leave the marks, the stored length and the grid exactly as an empty
// field does: the marks are checked against the stored lengths, the grid reads the texts.
void MaterialListPageTests::aTextThatIsNoNumberReadsAsAnEmptyField() {
    QFETCH(int, field);
    QFETCH(QList<int>, lengthRows);
    WindowFixture w;
    TForm1& f = *w.form;
    Choose(f.CB_QVForm, 2); // "-14": every length field applies
    OpenMaterialList(f);
    QLineEdit* edits[] = {f.LblEdit_LengthQV, f.LblEdit_LengthWT, f.LblEdit_LengthYP,
                          f.LblEdit_LengthJX};
    const QString typed[] = {QStringLiteral("20"), QStringLiteral("18"), QStringLiteral("10"),
                             QStringLiteral("15")};
    const double* stored[] = {&f.doc.elementLengths.LengthQV, &f.doc.elementLengths.LengthWT,
                              &f.doc.elementLengths.LengthYP, &f.doc.elementLengths.LengthJX};
    QLabel* marks[] = {f.Image_ok_QV, f.Image_Ok_WT, f.Image_Ok_YP, f.Image_Ok_JX};
    for (int i = 0; i < 4; ++i) {
        TypeInto(edits[i], typed[i]);
    }
    TypeInto(f.Edit_LengthWall, QStringLiteral("100"));
    for (QLabel* mark : marks) {
        QVERIFY2(MarkIsOk(mark), qPrintable(mark->objectName()));
    }
    QVERIFY(Cell(f, 8, 7) != QStringLiteral(" ---- "));

    struct Seen {
        double stored;
        QList<QImage> marks;
        QStringList grid;
        bool valid;
        QString massPerArea;
    };
    const auto seen = [&] {
        Seen s{*stored[field], {}, {}, f.doc.LengthsValid, f.Lbl_Weight_m2Results->text()};
        for (QLabel* mark : marks) {
            s.marks << mark->pixmap().toImage();
        }
        for (int row = 2; row < 9; ++row) {
            for (int col = 0; col < 8; ++col) {
                s.grid << Cell(f, row, col);
            }
        }
        return s;
    };

    TypeInto(edits[field], QString());
    const Seen empty = seen();
    TypeInto(edits[field], typed[field]);
    QApplication::clipboard()->setText(QStringLiteral("12a"));
    Key(&f, Qt::Key_A, Qt::ControlModifier);
    Key(&f, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edits[field]->text(), QStringLiteral("12a"));
    QCOMPARE(f.PanelText(1), QStringLiteral("'12a' is not a valid floating point value"));
    const Seen pasted = seen();
    QCOMPARE(pasted.stored, 0.0);
    QVERIFY(!MarkIsOk(marks[field]));
    QVERIFY(!pasted.valid);
    QCOMPARE(Cell(f, 8, 7), QStringLiteral(" ---- "));
    const QString noLength = field == 0 ? QStringLiteral("      0.00") : QStringLiteral(" ---- ");
    for (int row : lengthRows) {
        QCOMPARE(Cell(f, row, 2), noLength);
    }
    QCOMPARE(pasted.stored, empty.stored);
    QCOMPARE(pasted.marks, empty.marks);
    QCOMPARE(pasted.grid, empty.grid);
    QCOMPARE(pasted.valid, empty.valid);
    QCOMPARE(pasted.massPerArea, empty.massPerArea);
}

// Qt draws the grid lines inside the cells: the grid is its columns and rows plus its frame,
// with no empty strip right of "Grand Total" or below the last row, centred on the page.
void MaterialListPageTests::theGridIsAsLargeAsItsCells() {
    WindowFixture w;
    TForm1& f = *w.form;
    const auto check = [&f](int pixelsPerInch) {
        const auto widths = MaterialListColumnWidths(pixelsPerInch);
        const int columns = std::accumulate(widths.begin(), widths.end(), 0);
        const int rows = 9 * MaterialListRowHeight(pixelsPerInch);
        QTableWidget* grid = f.MaterialList;
        QCOMPARE(grid->viewport()->width(), columns);
        QCOMPARE(grid->viewport()->height(), rows);
        QCOMPARE(grid->width(), columns + 2 * grid->frameWidth());
        QCOMPARE(grid->height(), rows + 2 * grid->frameWidth());
        QCOMPARE(grid->x(), static_cast<int>(std::nearbyint(
                                (f.TabSheetMaterialList->width() - grid->width()) / 2.0)));
    };
    OpenMaterialList(f);
    check(96);
    if (QTest::currentTestFailed()) {
        return;
    }
    // Laid out again by a unit switch, here on a screen of 120 dpi.
    w.platform.pixelsPerInch = 120;
    Key(&f, Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(Cell(f, 1, 1), QStringLiteral("lb/ft"));
    check(120);
}

void MaterialListPageTests::wallLengthAndNumberOfSystems() {
    WindowFixture w;
    TForm1& f = *w.form;
    OpenMaterialList(f);
    const double b = f.doc.Selected().WidthNom;
    QTest::mouseClick(f.Edit_LengthWall, Qt::LeftButton);
    QCOMPARE(f.PanelText(0), QStringLiteral(" 0 < Length wall =< 2000.0 m"));
    Key(&f, Qt::Key_A, Qt::ControlModifier);
    Type(&f, QStringLiteral("2001"));
    QCOMPARE(f.Edit_LengthWall->text(), QString());
    QCOMPARE(f.PanelText(1), QStringLiteral(" Length of wall > length wall max !"));
    QCOMPARE(f.Lbl_LengthTotalWallResults->text(), QStringLiteral("0.0"));
    Type(&f, QStringLiteral("2000"));
    const int systems = static_cast<int>(std::nearbyint(2000 / b));
    QCOMPARE(f.doc.wall.NbOfSystems, systems);

    // The other input mode, from the Options menu with the keyboard.
    QVERIFY(f.MenuSelectNumberOfSystems->isEnabled());
    Key(&f, Qt::Key_O, Qt::AltModifier);
    QTRY_VERIFY(f.MenuSearchOption->isVisible());
    QTest::keyClick(f.MenuSearchOption, Qt::Key_N);
    QTRY_VERIFY(!f.MenuSearchOption->isVisible());
    QVERIFY(f.MenuSelectNumberOfSystems->isChecked());
    QVERIFY(!f.MenuSelectWallLength->isChecked());
    QVERIFY(f.Edit_NbOfSystems->isEnabled());
    QVERIFY(!f.Edit_LengthWall->isEnabled());
    QCOMPARE(FocusName(), QStringLiteral("Edit_NbOfSystems"));
    // A count rounded up past 2000 m comes back one lower.
    const int expected = systems * b > 2000 ? systems - 1 : systems;
    QCOMPARE(f.Edit_NbOfSystems->text(), QString::number(expected));
    QCOMPARE(f.PanelText(0),
             QStringLiteral(" 0 < Number of sytems =< ") + QString::number(MaxSystems(b)));

    // Only digits: a letter is refused with its message.
    Type(&f, QStringLiteral("x"));
    QCOMPARE(f.PanelText(1), QStringLiteral(" Enter only integer values > 0. Wrong input:  x"));
    QCOMPARE(f.Edit_NbOfSystems->text(), QString::number(expected));
    // Above the maximum: emptied with its message.
    Key(&f, Qt::Key_A, Qt::ControlModifier);
    Type(&f, QString::number(MaxSystems(b) + 1));
    QCOMPARE(f.Edit_NbOfSystems->text(), QString());
    QCOMPARE(f.PanelText(1), QStringLiteral(" Number of systems > max !"));
    // Leaving it empty: back to the field, everything 0.
    Key(&f, Qt::Key_Tab);
    QCOMPARE(f.PanelText(1), QStringLiteral(" Enter a valid value for number of systems."));
    QCOMPARE(f.Edit_LengthWall->text(), QStringLiteral("0.0"));
    QTRY_COMPARE(FocusName(), QStringLiteral("Edit_NbOfSystems"));
    Key(&f, Qt::Key_A, Qt::ControlModifier);
    Type(&f, QStringLiteral("10"));
    QCOMPARE(f.doc.wall.NbOfSystems, 10);
    QCOMPARE(f.Edit_LengthWall->text(), QString::fromStdString(WallLengthShown(10 * b, true, {})));

    // And back: the wall length is read again from its field.
    f.MenuSelectWallLength->trigger();
    QVERIFY(f.Edit_LengthWall->isEnabled());
    QVERIFY(!f.Edit_NbOfSystems->isEnabled());
    QCOMPARE(FocusName(), QStringLiteral("Edit_LengthWall"));
    QVERIFY(f.MenuSelectWallLength->isChecked());
}

void MaterialListPageTests::tabOrderAndTheSketchFollowTheFocus() {
    WindowFixture w;
    TForm1& f = *w.form;
    // Only the QVN sketch of solution 12 is there: the message names the file each field wants.
    QDir(w.dir.path()).mkdir(QStringLiteral("emf"));
    QVERIFY(QFile::copy(QStringLiteral(QVJX_DEMO_SKETCH_DIR "/QV_12_QV.emf"),
                        w.dir.filePath(QStringLiteral("emf/QV_12_QV.emf"))));
    OpenMaterialList(f);
    QVERIFY(w.platform.messages.empty());
    QVERIFY(!f.I_Sketch_QV->pixmap().isNull());
    TypeAndTab(f, QStringLiteral("20"));
    QCOMPARE(FocusName(), QStringLiteral("LblEdit_LengthWT"));
    QCOMPARE(w.platform.messages.size(), std::size_t(1));
    QVERIFY(w.platform.messages.back().text.contains(QStringLiteral("QV_12_WT.emf")));
    TypeAndTab(f, QStringLiteral("18"));
    QCOMPARE(FocusName(), QStringLiteral("LblEdit_LengthJX"));
    QVERIFY(w.platform.messages.back().text.contains(QStringLiteral("QV_12.emf")));
    TypeAndTab(f, QStringLiteral("15"));
    QCOMPARE(FocusName(), QStringLiteral("Edit_LengthWall"));
    Key(&f, Qt::Key_Tab);
    // The number-of-systems field is disabled: on to the page tabs.
    QCOMPARE(FocusName(), QStringLiteral("qt_tabwidget_tabbar"));
    Key(&f, Qt::Key_Tab);
    QCOMPARE(FocusName(), QStringLiteral("LblEdit_LengthQV"));
}

void MaterialListPageTests::missingSketchIsReported() {
    WindowFixture w;
    TForm1& f = *w.form;
    OpenMaterialList(f);
    QCOMPARE(w.platform.messages.size(), std::size_t(1));
    QCOMPARE(w.platform.messages[0].kind, ScriptedPlatform::Message::Error);
    QCOMPARE(w.platform.messages[0].text,
             QStringLiteral("File not found or corrupted file:\r\n") +
                 QDir::toNativeSeparators(w.dir.filePath(QStringLiteral("emf/QV_12_QV.emf"))) +
                 QStringLiteral("\r\nPlease restore the original file\r\nor contact the supplier's "
                                "technical department."));
    // A damaged file is reported the same way.
    QDir(w.dir.path()).mkdir(QStringLiteral("emf"));
    WriteText(w.dir.filePath(QStringLiteral("emf/QV_12_WT.emf")), "not a metafile");
    Key(&f, Qt::Key_Tab);
    QCOMPARE(w.platform.messages.size(), std::size_t(2));
    QVERIFY(w.platform.messages[1].text.contains(QStringLiteral("QV_12_WT.emf")));
}

void MaterialListPageTests::unitRoundTripWithTypedLengths() {
    WindowFixture w;
    TForm1& f = *w.form;
    OpenMaterialList(f);
    TypeAndTab(f, QStringLiteral("12"));
    TypeAndTab(f, QStringLiteral("10"));
    TypeAndTab(f, QStringLiteral("8"));
    TypeAndTab(f, QStringLiteral("100"));
    Key(&f, Qt::Key_I, Qt::ControlModifier);
    QVERIFY(!f.doc.MetricUnits);
    QCOMPARE(f.LblEdit_LengthQV->text(), QStringLiteral("39.37"));
    QCOMPARE(f.LblEdit_LengthWT->text(), QStringLiteral("32.81"));
    QCOMPARE(f.LblEdit_LengthJX->text(), QStringLiteral("26.25"));
    QCOMPARE(f.Edit_LengthWall->text(), QStringLiteral("328.1"));
    QCOMPARE(f.Lbl_LengthQVUnits->text(), QStringLiteral("ft"));
    QCOMPARE(Cell(f, 1, 1), QStringLiteral("lb/ft"));
    QCOMPARE(Cell(f, 2, 2), QStringLiteral("     39.37"));
    QVERIFY(std::abs(f.doc.elementLengths.LengthQV - 11.99993663) < 1e-8);
    Key(&f, Qt::Key_M, Qt::ControlModifier);
    QVERIFY(f.doc.MetricUnits);
    QCOMPARE(f.LblEdit_LengthQV->text(), QStringLiteral("12.00"));
    QCOMPARE(f.LblEdit_LengthWT->text(), QStringLiteral("10.00"));
    QCOMPARE(f.LblEdit_LengthJX->text(), QStringLiteral("8.00"));
    QCOMPARE(f.Edit_LengthWall->text(), QStringLiteral("100.0"));
    QCOMPARE(f.doc.elementLengths.LengthQV, 12.0);
}

void MaterialListPageTests::imperialLimitsOfTheQvnField() {
    WindowFixture w;
    TForm1& f = *w.form;
    Key(&f, Qt::Key_I, Qt::ControlModifier);
    OpenMaterialList(f);
    QCOMPARE(f.PanelText(0), QStringLiteral(" 0 < Length QVN =< 324.80ft"));
    w.platform.beeps.clear();
    // 115 ft needs splicing: the message ends in 108.3 ft, and no beep sounds in imperial.
    Type(&f, QStringLiteral("115"));
    QCOMPARE(f.PanelText(1),
             QStringLiteral(" Splicing required! Max. rolling length of QV-N = 108.3 ft"));
    QCOMPARE(w.platform.BeepCount(Beep::Default), 0);
    QVERIFY(std::abs(f.doc.elementLengths.LengthQV - 115 * 0.304799) < 1e-9);
    // 324.9 ft is above the field's limit (99.03 m): emptied, with a beep.
    Key(&f, Qt::Key_A, Qt::ControlModifier);
    Type(&f, QStringLiteral("324.9"));
    QCOMPARE(f.LblEdit_LengthQV->text(), QString());
    QCOMPARE(f.doc.elementLengths.LengthQV, 0.0);
    QCOMPARE(w.platform.BeepCount(Beep::Default), 1);
    // Leaving the empty field: back to it, with the imperial empty-field text on the way.
    Key(&f, Qt::Key_Tab);
    QCOMPARE(FocusName(), QStringLiteral("LblEdit_LengthQV"));
    QCOMPARE(f.LblEdit_LengthQV->text(), QStringLiteral("0.00"));
}

int RunMaterialListPageTests(int argc, char** argv) {
    MaterialListPageTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "MaterialListPageTests.moc"
