// The design page as a user works it: lines chosen with the mouse, and the whole page from
// the keyboard (Tab order, accelerators, typing, arrow keys in the lists).

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSvgWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "GuiFixture.h"
#include "UserInput.h"
#include "design/PropertyGrid.h"
#include "design/SafetyFactors.h"
#include "text/Cp1252.h"

using namespace qvjx;
using namespace qvjx::testing;

namespace {

// Everything the design page shows of the selected combination must belong to list line
// `line`: the grid's value row, the group caption, the four factors and the picture.
void CheckShowsLine(TForm1& f, int line) {
    const QString name = Name(f, line);
    QCOMPARE(f.ListItemIndex(), line);
    QCOMPARE(HighlightedRow(f), line);
    QCOMPARE(f.GB_SystemProperties->title(),
             QStringLiteral(" System Properties: ") + name + QStringLiteral("  "));
    QCOMPARE(f.Lbl_QVCombination->text(), name);
    const std::int32_t c = f.doc.ShownCombinations[static_cast<std::size_t>(line)];
    const auto values = PropertyGridValues(f.doc.combinations, c, true, {});
    for (int col = 0; col < kPropertyColumns; ++col) {
        QCOMPARE(f.SG_Properties->item(2, col)->text(),
                 QString::fromStdString(values[static_cast<std::size_t>(col)]));
    }
    const auto n = static_cast<std::size_t>(c);
    SectionProperties section;
    section.SelectedWelQV = f.doc.combinations.CombProps[2][n];
    section.SelectedWelWTYP = f.doc.combinations.CombProps[3][n];
    section.SelectedAx = f.doc.combinations.CombProps[4][n];
    section.SelectedWelJX = f.doc.combinations.CombProps[8][n];
    const FactorLabelTexts expected =
        FactorLabels(qvjx::ComputeSafetyFactors(f.doc.design.loads, f.doc.design.fy, section), {});
    QCOMPARE(f.Lbl_QVResult->text().toStdString(), expected.QV);
    QCOMPARE(f.Lbl_WTYPResult->text().toStdString(), expected.WTYP);
    QCOMPARE(f.Lbl_JXResult->text().toStdString(), expected.JX);
    QCOMPARE(f.Lbl_SfminResult->text().toStdString(), expected.Min);
    QCOMPARE(VisiblePicture(f),
             QStringLiteral("TI_QV_") + QString::fromStdString(SolutionCode(name.toStdString())));
}

// Tab from the focus until it comes back; the names of the controls visited, starting after
// the control that had the focus.
QStringList TabCycle(QWidget* window) {
    const QString start = FocusName();
    QStringList visited;
    for (int i = 0; i < 40; ++i) {
        Key(window, Qt::Key_Tab);
        if (FocusName() == start) {
            break;
        }
        visited << FocusName();
    }
    return visited;
}

} // namespace

class DesignKeyboardTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void clickedLineIsTheShownCombination();
    void sheetPileHandlerRunsOncePerUserChange();
    void tabVisitsTheDesignPageInReadingOrder();
    void acceleratorsFocusTheirControls_data();
    void acceleratorsFocusTheirControls();
    void pageAcceleratorsDoNotTakeTheFieldsKeys();
    void designPageFromTheKeyboardOnly();
    void editingKeysAndShortcutsPassTheFilter();
    void boldCaptionsFitBesideTheirBoxes();
};

void DesignKeyboardTests::clickedLineIsTheShownCombination() {
    WindowFixture w;
    TForm1& f = *w.form;
    TypeInto(f.Edit_Moment, QStringLiteral("300"));
    TypeInto(f.Edit_Load, QStringLiteral("100"));
    // Downwards, then upwards, then a line further away: each click shows its own line, not
    // the one clicked before.
    for (int line : {4, 5, 6, 5, 1, 9}) {
        ClickLine(f.LB_QVJX, line);
        CheckShowsLine(f, line);
        if (QTest::currentTestFailed()) {
            QFAIL(qPrintable(QStringLiteral("after a click on line %1").arg(line)));
        }
    }
    // A stand-alone line (last block) shows its own picture too.
    ClickLine(f.LB_QVJX, f.ListLineCount() - 1);
    CheckShowsLine(f, f.ListLineCount() - 1);
}

void DesignKeyboardTests::sheetPileHandlerRunsOncePerUserChange() {
    WindowFixture w;
    TForm1& f = *w.form;
    QSignalSpy resets(f.LB_QVJX->model(), &QAbstractItemModel::modelReset);
    // The resets one search makes with the sheet piles as they are: choosing a king-pile item
    // runs exactly one search.
    auto oneSearch = [&] {
        resets.clear();
        Choose(f.CB_KingPiles, f.CB_KingPiles->currentIndex());
        return resets.count();
    };
    auto count = [&](auto action) {
        resets.clear();
        action();
        return resets.count();
    };

    const int byClick = count([&] { ClickLine(f.LB_SheetPiles, 2); });
    QCOMPARE(f.ListLineCount(), 16);
    QCOMPARE(byClick, oneSearch());

    const int byCtrlClick = count([&] { ClickLine(f.LB_SheetPiles, 3, Qt::ControlModifier); });
    QCOMPARE(f.ListLineCount(), 32);
    QCOMPARE(byCtrlClick, oneSearch());

    // Back to the list with Tab (the calibration took the focus to the king-pile list).
    for (int i = 0; i < 10 && QApplication::focusWidget() != f.LB_SheetPiles; ++i) {
        Key(&f, Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), f.LB_SheetPiles);
    QCOMPARE(f.ListLineCount(), 32);
    // Keyboard: Ctrl+Up moves without selecting (no search), Space adds the line.
    const int byCtrlUp = count([&] { Key(&f, Qt::Key_Up, Qt::ControlModifier); });
    QCOMPARE(byCtrlUp, 0);
    QCOMPARE(f.LB_SheetPiles->currentRow(), 2);
    Key(&f, Qt::Key_Up, Qt::ControlModifier);
    const int bySpace = count([&] { Key(&f, Qt::Key_Space); });
    QCOMPARE(f.ListLineCount(), 48);
    QCOMPARE(bySpace, oneSearch());

    // Down selects only the next line.
    for (int i = 0; i < 10 && QApplication::focusWidget() != f.LB_SheetPiles; ++i) {
        Key(&f, Qt::Key_Tab);
    }
    const int byDown = count([&] { Key(&f, Qt::Key_Down); });
    QCOMPARE(f.ListLineCount(), 16);
    QVERIFY(Name(f, 0).endsWith(QStringLiteral("/ JX 16")));
    QCOMPARE(byDown, oneSearch());

    for (int i = 0; i < 10 && QApplication::focusWidget() != f.LB_SheetPiles; ++i) {
        Key(&f, Qt::Key_Tab);
    }
    // Select all takes "ALL" too, which turns the list back to the single "ALL" entry.
    const int bySelectAll = count([&] { Key(&f, Qt::Key_A, Qt::ControlModifier); });
    QCOMPARE(f.LB_SheetPiles->selectedItems().size(), 1);
    QVERIFY(f.LB_SheetPiles->item(0)->isSelected());
    QCOMPARE(f.LB_SheetPiles->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(f.ListLineCount(), 56);
    QCOMPARE(bySelectAll, oneSearch());

    // A change made by program code is not the user's: no search.
    const int byCode = count([&] { f.LB_SheetPiles->item(1)->setSelected(true); });
    QCOMPARE(byCode, 0);
    QCOMPARE(f.ListLineCount(), 56);
}

void DesignKeyboardTests::tabVisitsTheDesignPageInReadingOrder() {
    WindowFixture w;
    TForm1& f = *w.form;
    QStringList combinationMode = {
        QStringLiteral("Edit_Moment"),        QStringLiteral("Edit_Load"),
        QStringLiteral("Edit_Deflection"),    QStringLiteral("CB_KingPiles"),
        QStringLiteral("CB_QVForm"),          QStringLiteral("CB_SteelGradesQV"),
        QStringLiteral("CB_SteelGradesWTYP"), QStringLiteral("CB_SteelGradesJX"),
        QStringLiteral("LB_SheetPiles"),      QStringLiteral("LB_QVJX"),
        QStringLiteral("CB_Sorting"),
    };
    // The window starts with the page tabs focused: nothing runs before the user acts.
    QCOMPARE(FocusName(), QStringLiteral("qt_tabwidget_tabbar"));
    QCOMPARE(TabCycle(&f), combinationMode);

    // Shift+Tab goes the other way.
    Key(&f, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(FocusName(), QStringLiteral("CB_Sorting"));
    Key(&f, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(FocusName(), QStringLiteral("LB_QVJX"));

    // In the Sfmin mode the two band boxes come after the grades.
    f.MenuSelectSfmin->trigger();
    QCOMPARE(FocusName(), QStringLiteral("Edit_Sfmin"));
    // Nothing is listed without loads, so the combination list is disabled and passed over.
    const QStringList sfminMode = {
        QStringLiteral("Edit_SfMax"),         QStringLiteral("LB_SheetPiles"),
        QStringLiteral("CB_Sorting"),         QStringLiteral("qt_tabwidget_tabbar"),
        QStringLiteral("Edit_Moment"),        QStringLiteral("Edit_Load"),
        QStringLiteral("Edit_Deflection"),    QStringLiteral("CB_KingPiles"),
        QStringLiteral("CB_QVForm"),          QStringLiteral("CB_SteelGradesQV"),
        QStringLiteral("CB_SteelGradesWTYP"), QStringLiteral("CB_SteelGradesJX"),
    };
    QCOMPARE(TabCycle(&f), sfminMode);
}

void DesignKeyboardTests::acceleratorsFocusTheirControls_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("boldLabel");
    QTest::addColumn<QString>("panel0");
    QTest::newRow("&Bending Moment") << int(Qt::Key_B) << "Edit_Moment"
                                     << "Lbl_Moment"
                                     << " 0 < Bending moment =< 20700";
    QTest::newRow("&Compression Load") << int(Qt::Key_C) << "Edit_Load"
                                       << "Lbl_Load"
                                       << " 0 < Compression load =< 55300";
    QTest::newRow("&Deflection") << int(Qt::Key_D) << "Edit_Deflection"
                                 << "Lbl_Deflection"
                                 << " 0 < Deflection =< 50";
    QTest::newRow("&King piles") << int(Qt::Key_K) << "CB_KingPiles"
                                 << ""
                                 << "";
    QTest::newRow("Solutio&n") << int(Qt::Key_N) << "CB_QVForm"
                               << ""
                               << "";
    QTest::newRow("&QVN") << int(Qt::Key_Q) << "CB_SteelGradesQV"
                          << "Lbl_SteelGradesQV"
                          << "";
    QTest::newRow("&WT / YP") << int(Qt::Key_W) << "CB_SteelGradesWTYP"
                              << "Lbl_SteelGradesWTYP"
                              << "";
    QTest::newRow("&JX") << int(Qt::Key_J) << "CB_SteelGradesJX"
                         << "Lbl_SteelGradesJX"
                         << "";
    // The sort list has no enter handler: the status bar keeps what it showed.
    QTest::newRow("&Sort order") << int(Qt::Key_S) << "CB_Sorting"
                                 << ""
                                 << "unchanged";
}

void DesignKeyboardTests::acceleratorsFocusTheirControls() {
    QFETCH(int, key);
    QFETCH(QString, control);
    QFETCH(QString, boldLabel);
    QFETCH(QString, panel0);
    WindowFixture w;
    TForm1& f = *w.form;
    // Twice, from two different places: an accelerator shared with a page tab must not
    // alternate between the two.
    for (QWidget* from : {static_cast<QWidget*>(f.LB_QVJX), static_cast<QWidget*>(f.Edit_Moment)}) {
        if (from->objectName() == control) {
            continue;
        }
        QTest::mouseClick(from, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(QApplication::focusWidget(), from);
        Key(&f, static_cast<Qt::Key>(key), Qt::AltModifier);
        QCOMPARE(FocusName(), control);
        QCOMPARE(f.PageControl1->currentWidget(), f.TabSheetStresses);
        if (panel0 != QStringLiteral("unchanged")) {
            QCOMPARE(f.PanelText(0), panel0);
        }
        if (!boldLabel.isEmpty()) {
            QVERIFY(f.findChild<QLabel*>(boldLabel)->font().bold());
        }
    }
}

void DesignKeyboardTests::pageAcceleratorsDoNotTakeTheFieldsKeys() {
    WindowFixture w;
    TForm1& f = *w.form;
    // " &Material List " opens its page, " &Design " comes back to the design page.
    Key(&f, Qt::Key_M, Qt::AltModifier);
    QCOMPARE(f.PageControl1->currentWidget(), f.TabSheetMaterialList);
    Key(&f, Qt::Key_D, Qt::AltModifier);
    QCOMPARE(f.PageControl1->currentWidget(), f.TabSheetStresses);
    // The hidden built-up page cannot be reached by its accelerator.
    Key(&f, Qt::Key_L, Qt::AltModifier);
    QCOMPARE(f.PageControl1->currentWidget(), f.TabSheetStresses);
}

void DesignKeyboardTests::designPageFromTheKeyboardOnly() {
    WindowFixture w;
    TForm1& f = *w.form;
    Key(&f, Qt::Key_Tab);
    QCOMPARE(FocusName(), QStringLiteral("Edit_Moment"));
    QCOMPARE(f.PanelText(0), QStringLiteral(" 0 < Bending moment =< 20700"));

    // Typing over the selected text, then Tab to the next box.
    Type(&f, QStringLiteral("300"));
    Key(&f, Qt::Key_Tab);
    QCOMPARE(FocusName(), QStringLiteral("Edit_Load"));
    QCOMPARE(f.Edit_Moment->text(), QStringLiteral("300"));
    QCOMPARE(f.doc.design.loads.DesignMoment, 300.0);
    QCOMPARE(f.PanelText(0), QStringLiteral(" 0 < Compression load =< 55300"));
    QCOMPARE(f.PanelText(1), QString());
    QVERIFY(!f.Lbl_Moment->font().bold());
    QVERIFY(f.Lbl_Load->font().bold());
    Type(&f, QStringLiteral("100"));
    Key(&f, Qt::Key_Tab);
    Type(&f, QStringLiteral("5"));
    Key(&f, Qt::Key_Tab);
    QCOMPARE(FocusName(), QStringLiteral("CB_KingPiles"));
    QCOMPARE(f.doc.design.loads.DesignLoad, 100.0);
    QCOMPARE(f.doc.design.loads.DesignDeflection, 5.0);
    QCOMPARE(f.Edit_Deflection->text(), QStringLiteral("5"));
    QCOMPARE(w.platform.BeepCount(Beep::Exclamation), 0);
    CheckShowsLine(f, 0);

    // On to the sheet piles: a JX section with the arrow key, another one added with
    // Ctrl+Down and Space.
    for (int i = 0; i < 5; ++i) {
        Key(&f, Qt::Key_Tab);
    }
    QCOMPARE(FocusName(), QStringLiteral("LB_SheetPiles"));
    Key(&f, Qt::Key_Down);
    QCOMPARE(f.ListLineCount(), 16);
    QVERIFY(Name(f, 0).endsWith(QStringLiteral("/ JX 12")));
    QCOMPARE(f.GB_QVJX->title(),
             QString::fromUtf8(" QVN / JX Comb.: 16                  Wel (cm³/m)  "));
    CheckShowsLine(f, 0);
    Key(&f, Qt::Key_Down, Qt::ControlModifier);
    Key(&f, Qt::Key_Space);
    QCOMPARE(f.ListLineCount(), 32);
    QVERIFY(Name(f, 31).endsWith(QStringLiteral("/ JX 16")));

    // The combination list: every arrow key shows the line it moves to.
    Key(&f, Qt::Key_Tab);
    QCOMPARE(FocusName(), QStringLiteral("LB_QVJX"));
    Key(&f, Qt::Key_Down);
    CheckShowsLine(f, 1);
    Key(&f, Qt::Key_Down);
    Key(&f, Qt::Key_Down);
    CheckShowsLine(f, 3);
    Key(&f, Qt::Key_Up);
    CheckShowsLine(f, 2);
    Key(&f, Qt::Key_End);
    CheckShowsLine(f, 31);

    // The sort order from the keyboard: the list is searched and sorted again.
    Key(&f, Qt::Key_Tab);
    QCOMPARE(FocusName(), QStringLiteral("CB_Sorting"));
    Key(&f, Qt::Key_Down);
    QCOMPARE(f.CB_Sorting->currentIndex(), 1);
    CheckShowsLine(f, 0);
    for (int i = 1; i < f.ListLineCount(); ++i) {
        const auto a =
            static_cast<std::size_t>(f.doc.ShownCombinations[static_cast<std::size_t>(i - 1)]);
        const auto b =
            static_cast<std::size_t>(f.doc.ShownCombinations[static_cast<std::size_t>(i)]);
        QVERIFY(f.doc.combinations.CombProps[7][a] <= f.doc.combinations.CombProps[7][b] + 0.005);
    }
}

void DesignKeyboardTests::editingKeysAndShortcutsPassTheFilter() {
    WindowFixture w;
    TForm1& f = *w.form;
    Key(&f, Qt::Key_Tab);
    QCOMPARE(FocusName(), QStringLiteral("Edit_Moment"));
    Type(&f, QStringLiteral("1234"));
    // Cursor and editing keys edit the text and are never "wrong input".
    Key(&f, Qt::Key_Home);
    Key(&f, Qt::Key_Delete);
    QCOMPARE(f.Edit_Moment->text(), QStringLiteral("234"));
    Key(&f, Qt::Key_End);
    Key(&f, Qt::Key_Left);
    Key(&f, Qt::Key_Backspace);
    QCOMPARE(f.Edit_Moment->text(), QStringLiteral("24"));
    QCOMPARE(f.doc.design.loads.DesignMoment, 24.0);
    // Select all, cut, paste back twice, undo.
    Key(&f, Qt::Key_A, Qt::ControlModifier);
    Key(&f, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(f.Edit_Moment->text(), QString());
    QCOMPARE(f.doc.design.loads.DesignMoment, 0.0);
    Key(&f, Qt::Key_V, Qt::ControlModifier);
    Key(&f, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.Edit_Moment->text(), QStringLiteral("2424"));
    QCOMPARE(f.doc.design.loads.DesignMoment, 2424.0);
    Key(&f, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.Edit_Moment->text(), QStringLiteral("24"));
    Key(&f, Qt::Key_A, Qt::ControlModifier);
    Key(&f, Qt::Key_C, Qt::ControlModifier);
    Key(&f, Qt::Key_Escape);
    Key(&f, Qt::Key_Return);
    QCOMPARE(f.Edit_Moment->text(), QStringLiteral("24"));
    QCOMPARE(w.platform.BeepCount(Beep::Exclamation), 0);
    QVERIFY(!f.PanelText(1).startsWith(QStringLiteral(" Enter only values")));
    QCOMPARE(FocusName(), QStringLiteral("Edit_Moment"));

    // A pasted text that is not a number reads as an empty box.
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    Key(&f, Qt::Key_A, Qt::ControlModifier);
    Key(&f, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.Edit_Moment->text(), QStringLiteral("abc"));
    QCOMPARE(f.doc.design.loads.DesignMoment, 0.0);
    Key(&f, Qt::Key_Tab);
    QCOMPARE(f.Edit_Moment->text(), QStringLiteral("0"));
    // A typed letter is still refused, with its message.
    Type(&f, QStringLiteral("x"));
    QCOMPARE(f.PanelText(1), QStringLiteral(" Enter only values > 0. Wrong input:  x"));
    QCOMPARE(w.platform.BeepCount(Beep::Exclamation), 1);
}

void DesignKeyboardTests::boldCaptionsFitBesideTheirBoxes() {
    WindowFixture w;
    TForm1& f = *w.form;
    // Each label that turns bold while its box has the focus, the texts it shows in either
    // unit system, and what stands to its right.
    struct Case {
        QLabel* label;
        QStringList texts;
        QWidget* next; // nullptr: the edge of the group box
    };
    const Case cases[] = {
        {f.Lbl_Moment, {QStringLiteral("&Bending Moment")}, f.Edit_Moment},
        {f.Lbl_Load, {QStringLiteral("&Compression Load")}, f.Edit_Load},
        {f.Lbl_Deflection, {QStringLiteral("&Deflection")}, f.Edit_Deflection},
        {f.Lbl_MomentUnit, {QStringLiteral("kNm/m"), QStringLiteral("kips*ft/ft")}, nullptr},
        {f.Lbl_LoadUnit, {QStringLiteral("kN/m"), QStringLiteral("kips/ft")}, nullptr},
        {f.Lbl_DeflectionUnit, {QStringLiteral("cm"), QStringLiteral("in")}, nullptr},
        {f.Lbl_SteelGradesQV, {QStringLiteral("&QVN")}, f.CB_SteelGradesQV},
        {f.Lbl_SteelGradesWTYP, {QStringLiteral("&WT / YP")}, f.CB_SteelGradesWTYP},
        {f.Lbl_SteelGradesJX, {QStringLiteral("&JX")}, f.CB_SteelGradesJX},
        // The material list page: element lengths and wall size.
        {f.Lbl_LengthQV, {QStringLiteral("QVN")}, f.LblEdit_LengthQV},
        {f.Lbl_LengthWT, {QStringLiteral("WTD / WTU")}, f.LblEdit_LengthWT},
        {f.Lbl_LengthYP, {QStringLiteral("YP (sol 14/26)")}, f.LblEdit_LengthYP},
        {f.Lbl_LengthJX, {QStringLiteral("JX")}, f.LblEdit_LengthJX},
        {f.Lbl_LengthQVUnits, {QStringLiteral("m"), QStringLiteral("ft")}, f.Image_ok_QV},
        {f.Lbl_LengthWall, {QStringLiteral("&Wall Length")}, f.Edit_LengthWall},
        {f.Lbl_LengthWallUnits, {QStringLiteral("m"), QStringLiteral("ft")}, f.Lbl_Width_Sys},
        {f.Lbl_NbOfSystems, {QStringLiteral("&Nb of Systems")}, f.Edit_NbOfSystems},
    };
    // The boxes themselves turn bold too and must still show their numbers.
    QFont boldBox = f.Edit_Moment->font();
    boldBox.setBold(true);
    QVERIFY(QFontMetrics(boldBox).horizontalAdvance(QStringLiteral("20700.0")) <
            f.Edit_Moment->width() - 8);
    QStringList tooWide;
    for (const Case& c : cases) {
        QFont bold = c.label->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        const int room =
            (c.next ? c.next->x() : c.label->parentWidget()->width() - 4) - c.label->x();
        for (QString text : c.texts) {
            const QString shown = text.remove(QLatin1Char('&'));
            const int width = metrics.horizontalAdvance(shown);
            if (width > c.label->width() || width > room) {
                tooWide << QStringLiteral("%1 \"%2\": %3 px bold, label %4 px, room %5 px")
                               .arg(c.label->objectName(), shown)
                               .arg(width)
                               .arg(c.label->width())
                               .arg(room);
            }
        }
    }
    QVERIFY2(tooWide.isEmpty(), qPrintable(tooWide.join(QStringLiteral("; "))));
}

int RunDesignKeyboardTests(int argc, char** argv) {
    DesignKeyboardTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "DesignKeyboardTests.moc"
