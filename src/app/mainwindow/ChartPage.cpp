// The Chart page: the listed combinations as points of mass against strength, and the menu
// that saves the chart as a picture.

#include <QAction>
#include <QMenu>

#include "app/mainwindow/StressesUnit1.h"
#include "app/mainwindow/WidgetFactory.h"
#include "app/widgets/CombinationChart.h"

namespace qvjx {

using namespace build;

void TForm1::BuildChartPage() {
    QWidget* page = TabSheetChart;
    Chart_QVJX = Make<CombinationChart>(page, "Chart_QVJX", QRect(2, 2, 597, 552));
    Chart_QVJX->setContextMenuPolicy(Qt::CustomContextMenu);
    // Nothing to draw until a search lists combinations.
    page->setEnabled(false);
    PageControl1->setTabVisible(PageControl1->indexOf(page), false);

    PopupMenuChart = new QMenu(this);
    PopupMenuChart->setObjectName(QStringLiteral("PopupMenuChart"));
    PU_SaveChartPng = PopupMenuChart->addAction(QStringLiteral("Save Chart as &PNG Picture..."));
    PU_SaveChartPng->setObjectName(QStringLiteral("PU_SaveChartPng"));
    PU_SaveChartSvg = PopupMenuChart->addAction(QStringLiteral("Save Chart as &SVG Drawing..."));
    PU_SaveChartSvg->setObjectName(QStringLiteral("PU_SaveChartSvg"));
}

} // namespace qvjx
