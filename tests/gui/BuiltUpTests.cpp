// The built-up page made reachable (its tab and menu items shown, component tables filled),
// driven through the Options menu, its radio groups and its mirrored input boxes.

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <string>
#include <type_traits>

#include "GuiFixture.h"
#include "UserInput.h"

using namespace qvjx;
using namespace qvjx::testing;

namespace {

BuiltUpKingEntry King(const char* name, double fibre, double connectorFibre, double area,
                      std::int32_t inertia, std::int32_t width, double sectionArea) {
    return {String11::FromBytes(name), fibre, connectorFibre, area, inertia, width, sectionArea};
}

BuiltUpIntermediaryEntry Intermediary(const char* name, double height, std::int32_t inertia,
                                      std::int32_t width) {
    return {String11::FromBytes(name), height, inertia, width};
}

// QV 575 A with JX 12: I = 80000 + 20000 cm4, b = (1000 + 500) mm, A = 150 cm2;
// Wx(QV) = 100000 / 30 / 1.5 = 2222.2, Wx(WT/YP) = 100000 / 35 / 1.5 = 1904.8.
// One king-pile section: 120 cm2 (94.20 kg/m) for 575 A, 160 cm2 (125.60 kg/m) for 775 A.
void MakeReachable(TForm1& f) {
    f.doc.builtUpTables.King = {King(" 575 A", 300, 350, 150, 80000, 1000, 120),
                                King(" 775 A", 400, 450, 180, 150000, 1000, 160)};
    f.doc.builtUpTables.Intermediary = {Intermediary("JX 12", 200, 20000, 500),
                                        Intermediary("JX 16", 250, 30000, 500)};
    f.BuildIntermediaryList();
    f.PageControl1->setTabVisible(f.PageControl1->indexOf(f.TabSheetStresses_Own), true);
    f.MenuSeparator3->setVisible(true);
    f.MenuQVCatalogue->setVisible(true);
    f.MenuQVOwn->setVisible(true);
}

// The Options menu with the keyboard, reached from the File menu: on the built-up page Alt+O
// is shared with "C&onnectors WT / YP". Up from the top reaches the last enabled item.
void ChooseFromOptions(TForm1& f, int upPresses) {
    Key(&f, Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(f.MenuFile->isVisible());
    QTest::keyClick(f.MenuFile, Qt::Key_Right);
    QTRY_VERIFY(f.MenuUnits->isVisible());
    QTest::keyClick(f.MenuUnits, Qt::Key_Right);
    QTRY_VERIFY(f.MenuSearchOption->isVisible());
    for (int i = 0; i < upPresses; ++i) {
        QTest::keyClick(f.MenuSearchOption, Qt::Key_Up);
    }
    QTest::keyClick(f.MenuSearchOption, Qt::Key_Return);
    QTRY_VERIFY(!f.MenuSearchOption->isVisible());
}

void EnterBuiltUpMode(TForm1& f) { ChooseFromOptions(f, 1); }   // "Build your QV/JX"
void EnterCatalogueMode(TForm1& f) { ChooseFromOptions(f, 2); } // "QV/JX From Catalogue"

// A click on the item's circle, where a user clicks (only the circle and the text take one).
void Click(QRadioButton* item) {
    QVERIFY(item != nullptr);
    QTest::mouseClick(item, Qt::LeftButton, Qt::NoModifier, QPoint(6, item->height() / 2));
}

QRadioButton* Item(const RadioGroup& group, const QString& text) {
    for (QRadioButton* item : group.items) {
        if (item->text() == text) {
            return item;
        }
    }
    return nullptr;
}

// The catalogue's king piles named as the built-up page names them ("QV 575 A" instead of
// "QVN 575 A"), so that the material list of a built-up wall finds its king pile.
Catalogue BuiltUpNamedCatalogue() {
    Catalogue c = MakeGuiCatalogue();
    const auto rename = [](auto& name) {
        std::string text = name.str();
        if (text.starts_with("QVN ")) {
            text.erase(2, 1);
        }
        name = std::remove_reference_t<decltype(name)>::FromBytes(text);
    };
    std::for_each(c.KingPileNames.begin(), c.KingPileNames.end(), rename);
    std::for_each(c.KingPileFilterNames.begin(), c.KingPileFilterNames.end(), rename);
    std::for_each(c.SystemNames.begin(), c.SystemNames.end(), rename);
    return c;
}

QString Cell(TForm1& f, int row, int col) { return f.MaterialList->item(row, col)->text(); }

} // namespace

class BuiltUpTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void intermediaryItemsFillAtMostThreeRows();
    void enteringAndLeavingThroughTheOptionsMenu();
    void radioGroupsRecomputeTheSystem();
    void inputBoxesMirrorTheDesignPage();
    void materialListFedFromTheBuiltUpSystem();
    void kingPileRowWeighsTheBuiltUpKingPile();
    void noMatchingEntryShowsNotAvailable();
    void unitSwitchShowsTheResultsInTheNewUnits();
    void everyControlOfThePageFitsItsBox();
};

void BuiltUpTests::intermediaryItemsFillAtMostThreeRows() {
    WindowFixture w;
    TForm1& f = *w.form;
    // The product starts with empty tables: the group has no items.
    QVERIFY(f.RG_Intermediary_Own.items.empty());
    QVERIFY(f.RG_Intermediary_Own.box->findChildren<QRadioButton*>().isEmpty());
    for (int n : {10, 7}) {
        f.doc.builtUpTables.Intermediary.clear();
        for (int i = 0; i < n; ++i) {
            const std::string name = "JX " + std::to_string(10 + i);
            f.doc.builtUpTables.Intermediary.push_back(Intermediary(name.c_str(), 200, 1, 1));
        }
        f.BuildIntermediaryList();
        const auto& items = f.RG_Intermediary_Own.items;
        QCOMPARE(int(items.size()), n);
        QCOMPARE(f.RG_Intermediary_Own.box->findChildren<QRadioButton*>().size(), qsizetype(n));
        QCOMPARE(items[0]->text(), QStringLiteral(" JX 10"));
        QVERIFY(items[0]->isChecked());
        QList<int> columns, rows;
        for (const QRadioButton* item : items) {
            if (!columns.contains(item->x())) {
                columns.append(item->x());
            }
            if (!rows.contains(item->y())) {
                rows.append(item->y());
            }
            QVERIFY(item->isVisibleTo(f.RG_Intermediary_Own.box));
            QVERIFY(f.RG_Intermediary_Own.box->rect().contains(item->geometry()));
        }
        QCOMPARE(columns.size(), n == 10 ? 4 : 3);
        QCOMPARE(rows.size(), 3);
        // Column after column: the second item sits under the first.
        QCOMPARE(items[1]->x(), items[0]->x());
        QVERIFY(items[1]->y() > items[0]->y());
    }
}

void BuiltUpTests::enteringAndLeavingThroughTheOptionsMenu() {
    WindowFixture w;
    TForm1& f = *w.form;
    MakeReachable(f);
    TypeInto(f.Edit_Moment, QStringLiteral("300"));
    TypeInto(f.Edit_Load, QStringLiteral("50"));
    const int listed = f.ListLineCount();
    QVERIFY(listed > 0);

    EnterBuiltUpMode(f);
    QVERIFY(f.MenuQVOwn->isChecked());
    QVERIFY(!f.MenuQVCatalogue->isChecked());
    QCOMPARE(f.PageControl1->currentWidget(), f.TabSheetStresses_Own);
    QVERIFY(!f.TabSheetStresses->isEnabled());
    QVERIFY(f.TabSheetStresses_Own->isEnabled());
    QVERIFY(!f.MenuSelectCombination->isEnabled());
    QVERIFY(!f.MenuSelectSfmin->isEnabled());
    QVERIFY(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TabSheetMaterialList)));
    QCOMPARE(f.Edit_Moment_Own->text(), QStringLiteral("300"));
    QCOMPARE(f.Edit_Load_Own->text(), QStringLiteral("50"));

    const QString name = QStringLiteral("QV 575 A-12 / JX 12");
    QCOMPARE(f.Lbl_QVCombination->text(), name);
    QCOMPARE(f.GB_Properties->title(), QStringLiteral("   ") + name + QStringLiteral(" "));
    QCOMPARE(f.Lbl_SxQV_Res->text(), QStringLiteral("2222"));
    QCOMPARE(f.Lbl_SxWTYP_Res->text(), QStringLiteral("1905"));
    QCOMPARE(f.Lbl_AxSystem_Res->text(), QStringLiteral("100.0"));
    QCOMPARE(f.Lbl_IxSystem_Res->text(), QStringLiteral("66667"));
    QCOMPARE(f.Lbl_Weight_A_60_Res->text(), QStringLiteral("N/A"));
    QCOMPARE(f.Lbl_Weight_A_100_Res->text(), QStringLiteral("N/A"));
    QCOMPARE(f.PanelText(0), QStringLiteral(" System width b = 1.50 m"));
    // The factors of the built-up system, shown on both pages: QV 355 / (300 / 2222.2 ...).
    QVERIFY(f.Lbl_SfQVResult_Own->text() != QStringLiteral("N/A"));
    QCOMPARE(f.Lbl_SfQVResult_Own->text(), f.Lbl_QVResult->text());
    QCOMPARE(f.Lbl_SfWTYPResult_Own->text(), f.Lbl_WTYPResult->text());
    QCOMPARE(f.Lbl_SfJXResult_Own->text(), f.Lbl_JXResult->text());
    QCOMPARE(f.Lbl_SfMin_Own->text(), f.Lbl_SfminResult->text());
    QCOMPARE(f.doc.Selected().section.SelectedWelQV, 100000.0 / 30 / 1.5);
    QCOMPARE(f.doc.Selected().WidthSys, 1.5);

    // Entering again does nothing.
    EnterBuiltUpMode(f);
    QVERIFY(f.MenuQVOwn->isChecked());

    EnterCatalogueMode(f);
    QVERIFY(f.MenuQVCatalogue->isChecked());
    QVERIFY(!f.MenuQVOwn->isChecked());
    QCOMPARE(f.PageControl1->currentWidget(), f.TabSheetStresses);
    QVERIFY(f.TabSheetStresses->isEnabled());
    QVERIFY(!f.TabSheetStresses_Own->isEnabled());
    QVERIFY(f.MenuSelectCombination->isEnabled());
    QVERIFY(f.MenuSelectSfmin->isEnabled());
    QCOMPARE(f.ListLineCount(), listed);
}

void BuiltUpTests::radioGroupsRecomputeTheSystem() {
    WindowFixture w;
    TForm1& f = *w.form;
    MakeReachable(f);
    EnterBuiltUpMode(f);

    // A click on " 775": king entry " 775 A", I = 150000 + 20000, Wx(QV) = 170000 / 40 / 1.5.
    Click(Item(f.RG_QV_Own, QStringLiteral(" 775")));
    QCOMPARE(f.Lbl_QVCombination->text(), QStringLiteral("QV 775 A-12 / JX 12"));
    QCOMPARE(f.Lbl_SxQV_Res->text(), QStringLiteral("2833"));

    // The intermediary takes effect at the next computation only.
    Click(Item(f.RG_Intermediary_Own, QStringLiteral(" JX 16")));
    QVERIFY(Item(f.RG_Intermediary_Own, QStringLiteral(" JX 16"))->isChecked());
    QCOMPARE(f.Lbl_QVCombination->text(), QStringLiteral("QV 775 A-12 / JX 12"));

    // Keys: the solution group's checked item, Down moves to "14" and recomputes.
    Item(f.RG_QV_Comb_Own, QStringLiteral("12"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QVERIFY(Item(f.RG_QV_Comb_Own, QStringLiteral("14"))->isChecked());
    // I = 150000 + 30000, h = 250: the JX 16 entry is used now.
    QCOMPARE(f.Lbl_QVCombination->text(), QStringLiteral("QV 775 A-14 / JX 16"));
    QCOMPARE(f.Lbl_SxQV_Res->text(), QStringLiteral("3000"));

    // Thickness " B": no king entry contains " 775 B", so the system has no result.
    Click(Item(f.RG_QV_Thick_Own, QStringLiteral(" B")));
    QCOMPARE(f.Lbl_QVCombination->text(), QStringLiteral("QV 775 B-14 / JX 16"));
    QCOMPARE(f.Lbl_SxQV_Res->text(), QStringLiteral("N/A"));
    QCOMPARE(f.Lbl_SfQVResult_Own->text(), QStringLiteral("N/A"));

    // Tab goes from the grade lists to the checked item of each group in turn.
    f.CB_SteelGradesJX_Own->setFocus();
    const QWidget* const checked[] = {Item(f.RG_Intermediary_Own, QStringLiteral(" JX 16")),
                                      Item(f.RG_QV_Own, QStringLiteral(" 775")),
                                      Item(f.RG_QV_Thick_Own, QStringLiteral(" B")),
                                      Item(f.RG_QV_Comb_Own, QStringLiteral("14"))};
    for (const QWidget* item : checked) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), item);
    }
}

void BuiltUpTests::inputBoxesMirrorTheDesignPage() {
    WindowFixture w;
    TForm1& f = *w.form;
    MakeReachable(f);
    EnterBuiltUpMode(f);
    const QString before = f.Lbl_SfQVResult_Own->text();
    TypeInto(f.Edit_Moment_Own, QStringLiteral("300"));
    QCOMPARE(f.Edit_Moment->text(), QStringLiteral("300"));
    QCOMPARE(f.doc.design.loads.DesignMoment, 300.0);
    QVERIFY(f.Lbl_SfQVResult_Own->text() != before);
    // The design page's range text while the box is in use.
    QVERIFY(f.PanelText(0).contains(QStringLiteral("Bending moment")) ||
            f.PanelText(0).contains(QStringLiteral("M")));

    // The key filter keeps the own box within the load's limit, as on the design page.
    TypeInto(f.Edit_Load_Own, QStringLiteral("99999999"));
    QVERIFY(!f.Edit_Load_Own->text().isEmpty());
    QCOMPARE(f.Edit_Load->text(), f.Edit_Load_Own->text());
    QCOMPARE(f.doc.design.loads.DesignLoad, f.Edit_Load_Own->text().toDouble());
    QVERIFY(f.doc.design.loads.DesignLoad <= 55300);

    // Letters never reach the box.
    TypeInto(f.Edit_Deflection_Own, QStringLiteral("2x5"));
    QCOMPARE(f.Edit_Deflection_Own->text(), QStringLiteral("25"));
    QCOMPARE(f.Edit_Deflection->text(), QStringLiteral("25"));

    // Leaving the box normalises both texts.
    TypeInto(f.Edit_Load_Own, QString());
    QTest::keyClick(f.Edit_Load_Own, Qt::Key_Tab);
    QCOMPARE(f.Edit_Load->text(), f.Edit_Load_Own->text());

    // The grade lists mirror each other too.
    Choose(f.CB_SteelGradesQV_Own, 1);
    QCOMPARE(f.CB_SteelGradesQV->currentIndex(), 1);
    QCOMPARE(f.doc.design.fy.FyQV, 430.0);
}

void BuiltUpTests::materialListFedFromTheBuiltUpSystem() {
    WindowFixture w;
    TForm1& f = *w.form;
    MakeReachable(f);
    TypeInto(f.Edit_Moment, QStringLiteral("300"));
    Key(&f, Qt::Key_M, Qt::AltModifier);
    TypeInto(f.Edit_LengthWall, QStringLiteral("30"));
    QTest::keyClick(f.Edit_LengthWall, Qt::Key_Tab);
    const QString catalogueSystems = f.Edit_NbOfSystems->text();
    QVERIFY(catalogueSystems.toInt() > 0);
    Key(&f, Qt::Key_D, Qt::AltModifier);
    EnterBuiltUpMode(f);
    Key(&f, Qt::Key_M, Qt::AltModifier);
    QCOMPARE(f.PageControl1->currentWidget(), f.TabSheetMaterialList);
    QCOMPARE(f.Lbl_QVCombination->text(), QStringLiteral("QV 575 A-12 / JX 12"));
    // The JX row is filled only in catalogue mode.
    for (int c = 0; c < kMaterialColumns; ++c) {
        QCOMPARE(
            QString::fromStdString(f.doc.materialGrid[7][static_cast<std::size_t>(c)]).trimmed(),
            QString());
    }
    // The wall size still counts systems with the nominal width of the catalogue selection
    // (the built-up computation leaves it as it is): the same number as in catalogue mode.
    TypeInto(f.Edit_LengthWall, QStringLiteral("30"));
    QTest::keyClick(f.Edit_LengthWall, Qt::Key_Tab);
    QCOMPARE(f.Edit_NbOfSystems->text(), catalogueSystems);
}

void BuiltUpTests::kingPileRowWeighsTheBuiltUpKingPile() {
    WindowFixture w(BuiltUpNamedCatalogue());
    TForm1& f = *w.form;
    MakeReachable(f);
    // A catalogue line is selected before the mode is entered; its king pile weighs something
    // else, and that must not show for the built-up one.
    ClickLine(f.LB_QVJX, 3);
    const auto selected = static_cast<std::size_t>(f.doc.ShownCombinations[3]);
    const QString catalogueMass = Cell(f, 2, 1);
    QVERIFY(qAbs(catalogueMass.toDouble() - f.doc.combinations.CombProps[12][selected] * 0.785) <=
            0.005);
    QVERIFY(qAbs(catalogueMass.toDouble() - 94.2) > 1);

    EnterBuiltUpMode(f);
    Key(&f, Qt::Key_M, Qt::AltModifier);
    QCOMPARE(f.PageControl1->currentWidget(), f.TabSheetMaterialList);
    TypeInto(f.LblEdit_LengthQV, QStringLiteral("20"));
    TypeInto(f.LblEdit_LengthWT, QStringLiteral("18"));
    TypeInto(f.Edit_LengthWall, QStringLiteral("30"));
    QCOMPARE(Cell(f, 2, 0), QStringLiteral(" QV 575 A"));
    QCOMPARE(Cell(f, 2, 1), QStringLiteral("     94.20"));
    QCOMPARE(Cell(f, 2, 3), QStringLiteral("    1.8840")); // 94.20 kg/m x 20 m
    // The connectors are still the catalogue king pile's.
    QCOMPARE(Cell(f, 3, 0).left(4), QStringLiteral(" WTD"));

    // Another king pile on the built-up page: its own mass.
    Key(&f, Qt::Key_L, Qt::AltModifier);
    QCOMPARE(f.PageControl1->currentWidget(), f.TabSheetStresses_Own);
    Click(Item(f.RG_QV_Own, QStringLiteral(" 775")));
    QCOMPARE(Cell(f, 2, 0), QStringLiteral(" QV 775 A"));
    QCOMPARE(Cell(f, 2, 1), QStringLiteral("    125.60"));
    QCOMPARE(Cell(f, 2, 3), QStringLiteral("    2.5120"));

    // A king pile the built-up tables do not hold has no mass: no number is made up for it,
    // and the totals say they cannot be computed.
    Click(Item(f.RG_QV_Thick_Own, QStringLiteral(" B")));
    QCOMPARE(Cell(f, 2, 0), QStringLiteral(" QV 775 B"));
    QCOMPARE(Cell(f, 2, 1), QString());
    QCOMPARE(Cell(f, 2, 7), QString::fromLatin1(kNoValue));
    QCOMPARE(Cell(f, 8, 7), QString::fromLatin1(kNoValue));

    // In imperial units the next computation shows the mass in lb/ft (94.20 / 1.488167).
    f.MenuImperial->trigger();
    Click(Item(f.RG_QV_Own, QStringLiteral(" 575")));
    Click(Item(f.RG_QV_Thick_Own, QStringLiteral(" A")));
    QCOMPARE(Cell(f, 2, 0), QStringLiteral(" QV 575 A"));
    QCOMPARE(Cell(f, 2, 1), QStringLiteral("     63.30"));
}

void BuiltUpTests::noMatchingEntryShowsNotAvailable() {
    WindowFixture w;
    TForm1& f = *w.form;
    MakeReachable(f);
    f.doc.builtUpTables = {};
    f.BuildIntermediaryList();
    EnterBuiltUpMode(f);
    QCOMPARE(f.Lbl_QVCombination->text(), QStringLiteral("QV 575 A-12 /"));
    for (QLabel* label : {f.Lbl_SxQV_Res, f.Lbl_SxWTYP_Res, f.Lbl_AxSystem_Res, f.Lbl_IxSystem_Res,
                          f.Lbl_SfQVResult_Own, f.Lbl_SfWTYPResult_Own, f.Lbl_SfMin_Own}) {
        QCOMPARE(label->text(), QStringLiteral("N/A"));
    }
    QCOMPARE(f.PanelText(0), QStringLiteral(" System width b = N/A"));
    QVERIFY(w.platform.messages.empty());
    // The material list page still opens, and the wall size does not divide by zero.
    Key(&f, Qt::Key_M, Qt::AltModifier);
    TypeInto(f.Edit_LengthWall, QStringLiteral("30"));
    QTest::keyClick(f.Edit_LengthWall, Qt::Key_Tab);
    // (This fixture has no sketch files, which the page reports; nothing else is.)
    for (const auto& message : w.platform.messages) {
        QVERIFY2(message.text.startsWith(QStringLiteral("File not found or corrupted file:")),
                 qPrintable(message.text));
    }
}

void BuiltUpTests::unitSwitchShowsTheResultsInTheNewUnits() {
    WindowFixture w;
    TForm1& f = *w.form;
    MakeReachable(f);
    EnterBuiltUpMode(f);
    f.MenuImperial->trigger();
    QCOMPARE(f.Lbl_IxSystem_Res->text(), QStringLiteral("488.2"));
    QCOMPARE(f.Lbl_Ix_Units->text(), QStringLiteral("in4/ft"));
    QCOMPARE(f.PanelText(0), QStringLiteral(" System width b = 4.92 ft"));
    f.MenuMetric->trigger();
    QCOMPARE(f.Lbl_IxSystem_Res->text(), QStringLiteral("66667"));
    QCOMPARE(f.PanelText(0), QStringLiteral(" System width b = 1.50 m"));
}

void BuiltUpTests::everyControlOfThePageFitsItsBox() {
    WindowFixture w;
    TForm1& f = *w.form;
    MakeReachable(f);
    TypeInto(f.Edit_Moment, QStringLiteral("300"));
    EnterBuiltUpMode(f);
    // Each control inside its group box, and no two controls of a box overlapping.
    for (QGroupBox* box : f.TabSheetStresses_Own->findChildren<QGroupBox*>()) {
        QVERIFY2(f.TabSheetStresses_Own->rect().contains(box->geometry()),
                 qPrintable(box->objectName()));
        const QList<QWidget*> children =
            box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (qsizetype i = 0; i < children.size(); ++i) {
            QVERIFY2(box->rect().contains(children[i]->geometry()),
                     qPrintable(box->objectName() + QLatin1Char('/') + children[i]->objectName()));
            for (qsizetype j = i + 1; j < children.size(); ++j) {
                QVERIFY2(!children[i]->geometry().intersects(children[j]->geometry()),
                         qPrintable(box->objectName()));
            }
        }
    }
    // A picture of the page for a person to look at, when asked for.
    const QString folder = qEnvironmentVariable("QVJX_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        QVERIFY(f.grab().save(folder + QStringLiteral("/built-up-page.png")));
    }
}

int RunBuiltUpTests(int argc, char** argv) {
    BuiltUpTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "BuiltUpTests.moc"
