// The chart page: when it can be used, choosing a combination by its point with the mouse and
// the keyboard, the redraw after a search and a unit switch, and saving the chart.

#include "GuiFixture.h"
#include "UserInput.h"
#include "app/widgets/CombinationChart.h"
#include "design/Front.h"

#include <QAbstractAxis>
#include <QAction>
#include <QChart>
#include <QContextMenuEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>
#include <functional>

using namespace qvjx;
using namespace qvjx::testing;

namespace {

void ClickTab(TForm1& f, QWidget* page) {
    QTabBar* bar = f.PageControl1->tabBar();
    const int index = f.PageControl1->indexOf(page);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
}

// Opens the chart page with its accelerator; the chart takes the keyboard.
void OpenChart(TForm1& f) {
    Key(&f, Qt::Key_H, Qt::AltModifier);
    QCOMPARE(f.PageControl1->currentWidget(), f.TabSheetChart);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.Chart_QVJX));
}

bool ChartUsable(TForm1& f) {
    return TForm1::PageEnabled(f.TabSheetChart) &&
           f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TabSheetChart));
}
bool ChartHidden(TForm1& f) {
    return !TForm1::PageEnabled(f.TabSheetChart) &&
           !f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TabSheetChart));
}

// A line whose point no other point covers, so that a click there can only mean it.
std::optional<std::size_t> LoneLine(const CombinationChart& chart, std::size_t from) {
    for (std::size_t i = from; i < chart.Points().size(); ++i) {
        const auto pos = chart.PositionOf(i);
        if (pos && chart.PointAt(*pos) == i) {
            return i;
        }
    }
    return std::nullopt;
}

// What the design page shows of the selected combination.
QStringList DesignView(TForm1& f) {
    QStringList s = {f.Lbl_QVCombination->text(), f.Lbl_SfminResult->text(), VisiblePicture(f),
                     QString::number(HighlightedRow(f))};
    for (int col = 0; col < f.SG_Properties->columnCount(); ++col) {
        s << f.SG_Properties->item(2, col)->text();
    }
    return s;
}

QString AxisTitle(TForm1& f, Qt::Orientation o) {
    return f.Chart_QVJX->chart()->axes(o).constFirst()->titleText();
}

} // namespace

class ChartTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void thePageFollowsTheListInEveryRowOfThePageTable();
    void thePageIsOffWhileTheDesignPageIsOff();
    void leavingTheChartKeepsTheMenusOfTheOtherPages();
    void aClickOnAPointSelectsItsLineAsAClickOnTheLine();
    void theKeyboardWalksTheFrontAndEnterSelects();
    void aSearchAndAUnitSwitchRedrawTheChart();
    void theChartIsSavedAsPngAndSvg();
    void aFailedSaveIsReported();
};

void ChartTests::thePageFollowsTheListInEveryRowOfThePageTable() {
    WindowFixture w;
    TForm1& f = *w.form;
    QCOMPARE(f.PageControl1->tabText(f.PageControl1->indexOf(f.TabSheetChart)),
             QStringLiteral(" C&hart "));
    QCOMPARE(f.PageControl1->indexOf(f.TabSheetChart), 2);
    QVERIFY(!f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TabSheetStresses_Own)));

    struct Row {
        const char* event;
        std::function<void()> act;
        bool usable;
    };
    const Row rows[] = {
        {"start-up lists combinations", [] {}, true},
        {"the Sfmin mode with no load finds none", [&] { f.MenuSelectSfmin->trigger(); }, false},
        {"a load lists combinations again", [&] { TypeInto(f.Edit_Moment, QStringLiteral("500")); },
         true},
        {"no load again finds none", [&] { TypeInto(f.Edit_Moment, QStringLiteral("0")); }, false},
        {"back to the combination mode", [&] { f.MenuSelectCombination->trigger(); }, true},
        {"the material list page shown", [&] { ClickTab(f, f.TabSheetMaterialList); }, true},
        {"the design page shown", [&] { ClickTab(f, f.TabSheetStresses); }, true},
        {"a switch to imperial", [&] { f.MenuImperial->trigger(); }, true},
        {"the built-up mode",
         [&] {
             f.MenuQVOwn->setVisible(true);
             f.MenuQVCatalogue->setVisible(true);
             f.MenuQVOwn->trigger();
         },
         true},
        {"a unit switch in the built-up mode", [&] { f.MenuMetric->trigger(); }, true},
        {"back to the catalogue, which searches again", [&] { f.MenuQVCatalogue->trigger(); },
         true},
    };
    for (const Row& row : rows) {
        row.act();
        QVERIFY2(row.usable ? ChartUsable(f) : ChartHidden(f), row.event);
        // The material list page follows the same list, except where the built-up system
        // gives it a system of its own.
        QVERIFY2(TForm1::PageEnabled(f.TabSheetMaterialList) == row.usable, row.event);
    }
    // The built-up mode left the built-up page where it was: last, behind the chart.
    QCOMPARE(f.PageControl1->indexOf(f.TabSheetStresses_Own), 3);
}

void ChartTests::thePageIsOffWhileTheDesignPageIsOff() {
    WindowFixture w(MakeGuiCatalogue(), '.',
                    "[Units]\nMetric=1\n[SFMinReq]\nSFMinRequired=1.50\n[SFMaxReq]\n"
                    "SFMaxRequired=10.00\n[QVN Catalogue]\nEnabled=0\n");
    TForm1& f = *w.form;
    QVERIFY(!TForm1::PageEnabled(f.TabSheetStresses));
    QVERIFY(ChartHidden(f));
    Key(&f, Qt::Key_H, Qt::AltModifier);
    QVERIFY(f.PageControl1->currentWidget() != f.TabSheetChart);
}

void ChartTests::leavingTheChartKeepsTheMenusOfTheOtherPages() {
    WindowFixture w;
    TForm1& f = *w.form;
    TypeInto(f.Edit_Moment, QStringLiteral("500"));
    f.MenuSelectSfmin->trigger();
    OpenMaterialList(f);
    QVERIFY(!f.MenuMetric->isEnabled()); // the Sfmin mode on the material list page
    QVERIFY(f.MenuSelectWallLength->isEnabled());

    OpenChart(f);
    // As on the design and built-up pages: units back, wall inputs off, design modes off.
    QVERIFY(f.MenuMetric->isEnabled());
    QVERIFY(f.MenuImperial->isEnabled());
    QVERIFY(!f.MenuSelectWallLength->isEnabled());
    QVERIFY(!f.MenuSelectNumberOfSystems->isEnabled());
    QVERIFY(!f.MenuSelectSfmin->isEnabled());

    // The built-up page, now behind the chart, still gets its show handler and its menus.
    f.PageControl1->setTabVisible(f.PageControl1->indexOf(f.TabSheetStresses_Own), true);
    OpenMaterialList(f);
    ClickTab(f, f.TabSheetStresses_Own);
    QCOMPARE(f.PageControl1->currentWidget(), f.TabSheetStresses_Own);
    QVERIFY(!TForm1::PageEnabled(f.TabSheetStresses));
    QVERIFY(f.MenuMetric->isEnabled());
    QVERIFY(!f.MenuSelectWallLength->isEnabled());
    Key(&f, Qt::Key_L, Qt::AltModifier);
    QCOMPARE(f.PageControl1->currentWidget(), f.TabSheetStresses_Own);
}

void ChartTests::aClickOnAPointSelectsItsLineAsAClickOnTheLine() {
    const auto design = [](TForm1& form) {
        TypeInto(form.Edit_Moment, QStringLiteral("500"));
        TypeInto(form.Edit_Load, QStringLiteral("100"));
        form.MenuSelectSfmin->trigger();
    };
    WindowFixture byPoint;
    TForm1& f = *byPoint.form;
    design(f);
    OpenChart(f);
    const auto line = LoneLine(*f.Chart_QVJX, 1);
    QVERIFY(line);
    QCOMPARE(f.Chart_QVJX->Points().size(), static_cast<std::size_t>(f.ListLineCount()));

    // Resting on the point names it with both values.
    QTest::mouseMove(f.Chart_QVJX->viewport(), *f.Chart_QVJX->PositionOf(*line));
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), f.ChartHint(*line));
    QVERIFY(QToolTip::text().startsWith(Name(f, static_cast<int>(*line))));

    QTest::mouseClick(f.Chart_QVJX->viewport(), Qt::LeftButton, Qt::NoModifier,
                      *f.Chart_QVJX->PositionOf(*line));
    QCOMPARE(f.ListItemIndex(), static_cast<int>(*line));
    QCOMPARE(HighlightedRow(f), static_cast<int>(*line));
    QCOMPARE(f.Chart_QVJX->Selected(), line);
    QCOMPARE(f.Lbl_QVCombination->text(), Name(f, static_cast<int>(*line)));

    // A click beside every point changes nothing.
    QTest::mouseClick(f.Chart_QVJX->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QCOMPARE(f.ListItemIndex(), static_cast<int>(*line));

    // The same design with the line clicked in the list shows the same.
    {
        WindowFixture byLine;
        design(*byLine.form);
        ClickLine(byLine.form->LB_QVJX, static_cast<int>(*line));
        QCOMPARE(DesignView(f), DesignView(*byLine.form));
    }
    f.activateWindow();
    QApplication::setActiveWindow(&f);

    // A line chosen in the list is the one the chart draws larger.
    ClickTab(f, f.TabSheetStresses);
    ClickLine(f.LB_QVJX, 0);
    OpenChart(f);
    QCOMPARE(f.Chart_QVJX->Selected(), std::optional<std::size_t>(0));
}

void ChartTests::theKeyboardWalksTheFrontAndEnterSelects() {
    WindowFixture w;
    TForm1& f = *w.form;
    TypeInto(f.Edit_Moment, QStringLiteral("500"));
    TypeInto(f.Edit_Load, QStringLiteral("100"));
    f.MenuSelectSfmin->trigger();
    OpenChart(f);
    CombinationChart& chart = *f.Chart_QVJX;
    const std::vector<std::size_t> front(chart.Front().begin(), chart.Front().end());
    QVERIFY(front.size() >= 2);
    QCOMPARE(chart.KeyboardPoint(), f.doc.selected); // the walk starts at the selected line

    // Right from the selected line reaches the front; then every Right is the next front point.
    Key(&f, Qt::Key_Right);
    auto at = chart.KeyboardPoint();
    QVERIFY(at);
    auto k = std::find(front.begin(), front.end(), *at);
    QVERIFY(k != front.end());
    while (k + 1 != front.end()) {
        Key(&f, Qt::Key_Right);
        QCOMPARE(chart.KeyboardPoint(), std::optional<std::size_t>(*++k));
    }
    const int beeps = static_cast<int>(w.platform.beeps.size());
    Key(&f, Qt::Key_Right); // the heaviest front point has nothing after it
    QCOMPARE(chart.KeyboardPoint(), std::optional<std::size_t>(front.back()));
    QCOMPARE(static_cast<int>(w.platform.beeps.size()), beeps + 1);
    Key(&f, Qt::Key_Left);
    QCOMPARE(chart.KeyboardPoint(), std::optional<std::size_t>(front[front.size() - 2]));
    // Nothing is chosen until Enter.
    QCOMPARE(f.ListItemIndex(), 0);

    Key(&f, Qt::Key_Down);
    const auto below = chart.KeyboardPoint();
    QVERIFY(below);
    QCOMPARE(below, StepVertically(chart.Points(), front[front.size() - 2], false));
    QVERIFY(chart.Points()[*below].strength < chart.Points()[front[front.size() - 2]].strength);

    Key(&f, Qt::Key_Return);
    QCOMPARE(f.ListItemIndex(), static_cast<int>(*below));
    QCOMPARE(HighlightedRow(f), static_cast<int>(*below));
    QCOMPARE(chart.Selected(), below);
    QCOMPARE(f.Lbl_QVCombination->text(), Name(f, static_cast<int>(*below)));

    // The hint of a front point says so; the chart keeps the keyboard.
    QVERIFY(f.ChartHint(front.front()).endsWith(QStringLiteral("lightest for its strength")));
    QVERIFY(f.ChartHint(front.front()).startsWith(Name(f, static_cast<int>(front.front()))));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.Chart_QVJX));
}

void ChartTests::aSearchAndAUnitSwitchRedrawTheChart() {
    WindowFixture w;
    TForm1& f = *w.form;
    TypeInto(f.Edit_Moment, QStringLiteral("500"));
    f.MenuSelectSfmin->trigger();
    OpenChart(f);
    const double before = f.Chart_QVJX->Points()[0].strength;
    QCOMPARE(AxisTitle(f, Qt::Vertical), QStringLiteral("Smallest safety factor Sfmin (-)"));

    // A lighter load: every point of the new list at its new safety factor.
    ClickTab(f, f.TabSheetStresses);
    TypeInto(f.Edit_Moment, QStringLiteral("300"));
    const int lines = f.ListLineCount();
    QVERIFY(lines > 0);
    OpenChart(f);
    QCOMPARE(f.Chart_QVJX->Points().size(), static_cast<std::size_t>(lines));
    QVERIFY(f.Chart_QVJX->Points()[0].strength > before);
    for (int i = 0; i < lines; ++i) {
        f.doc.selected = static_cast<std::size_t>(i);
        const double factor = static_cast<double>(f.doc.ComputeSafetyFactors().SfMinResult);
        QCOMPARE(f.Chart_QVJX->Points()[static_cast<std::size_t>(i)].strength, factor);
    }
    f.doc.selected = 0;

    // The unit switch on the chart page searches again and labels the chart in the new units.
    const double metricMass = f.Chart_QVJX->Points()[0].mass;
    f.MenuImperial->trigger();
    QCOMPARE(AxisTitle(f, Qt::Horizontal), QStringLiteral("Mass at 100 % JX length (lb/ft²)"));
    QVERIFY(f.Chart_QVJX->Points()[0].mass < metricMass / 4);
    f.MenuSelectCombination->setEnabled(true); // the mode switch runs from the design page
    ClickTab(f, f.TabSheetStresses);
    f.MenuSelectCombination->trigger();
    OpenChart(f);
    QCOMPARE(AxisTitle(f, Qt::Vertical), QStringLiteral("Section modulus Wel (in³/ft)"));
    QCOMPARE(f.Chart_QVJX->Points().size(), static_cast<std::size_t>(f.ListLineCount()));
}

void ChartTests::theChartIsSavedAsPngAndSvg() {
    WindowFixture w;
    TForm1& f = *w.form;
    OpenChart(f);
    const QString png = w.dir.filePath(QStringLiteral("chart.png"));
    const QString svg = w.dir.filePath(QStringLiteral("chart.svg"));
    w.platform.saveAnswers = {png, svg};
    // The chart's menu from a right click, then from the keyboard's Menu key.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(100, 100),
                            f.Chart_QVJX->viewport()->mapToGlobal(QPoint(100, 100)));
    QApplication::sendEvent(f.Chart_QVJX->viewport(), &click);
    QTRY_VERIFY(f.PopupMenuChart->isVisible());
    QTest::keyClick(f.PopupMenuChart, Qt::Key_P);
    QTRY_VERIFY(!f.PopupMenuChart->isVisible());
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(10, 10),
                              f.Chart_QVJX->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(f.Chart_QVJX, &menuKey);
    QTRY_VERIFY(f.PopupMenuChart->isVisible());
    QTest::keyClick(f.PopupMenuChart, Qt::Key_S);
    QCOMPARE(w.platform.saveRequests.size(), std::size_t{2});
    QCOMPARE(w.platform.saveRequests[0].defaultSuffix, QStringLiteral("png"));
    QCOMPARE(w.platform.saveRequests[1].defaultSuffix, QStringLiteral("svg"));
    QVERIFY(w.platform.messages.empty());

    const QImage image(png);
    QCOMPARE(image.size(), f.Chart_QVJX->size() * 2);
    // The points are drawn: some pixels carry the first form's colour.
    const QRgb first = f.Chart_QVJX->FormColour(0).rgb();
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            coloured += image.pixel(x, y) == first;
        }
    }
    QVERIFY(coloured > 0);

    const QByteArray drawing = ReadText(svg);
    QVERIFY(drawing.contains("<svg"));
    QVERIFY(drawing.contains("<title>Section modulus Wel (cm³/m)</title>"));
    // Every point as a circle of its own, however close to another, then the selected one
    // drawn larger and the keyboard's ring around it.
    QCOMPARE(drawing.count("<circle"), static_cast<qsizetype>(f.Chart_QVJX->Points().size()) + 2);
}

void ChartTests::aFailedSaveIsReported() {
    WindowFixture w;
    TForm1& f = *w.form;
    OpenChart(f);
    const QString nowhere = w.dir.filePath(QStringLiteral("no such folder/chart.png"));
    w.platform.saveAnswers = {nowhere};
    f.PU_SaveChartPng->trigger();
    QCOMPARE(w.platform.messages.size(), std::size_t{1});
    QCOMPARE(w.platform.messages[0].kind, ScriptedPlatform::Message::Error);
    QVERIFY(w.platform.messages[0].text.contains(nowhere));
}

int RunChartTests(int argc, char** argv) {
    ChartTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "ChartTests.moc"
