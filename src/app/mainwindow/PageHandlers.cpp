// Window side of the menus and pages: which page is shown, what that does to the menu items,
// the switch between the catalogue and the built-up system, and closing the window.

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

#include "app/mainwindow/QtText.h"
#include "app/mainwindow/StressesUnit1.h"
#include "app/widgets/EventBinder.h"

namespace qvjx {

bool TForm1::PageEnabled(const QWidget* page) { return !page->testAttribute(Qt::WA_Disabled); }

void TForm1::ActivatePage(QWidget* page) {
    const bool wasFromCode = m_activatingFromCode;
    m_activatingFromCode = true;
    if (PageControl1->currentWidget() != page) {
        // Already current: nothing becomes shown, so no show handler runs.
        PageControl1->setCurrentWidget(page);
    }
    m_activatingFromCode = wasFromCode;
}

void TForm1::ShowMaterialListContents(bool shown) {
    for (QWidget* w : TabSheetMaterialList->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        w->setVisible(shown);
    }
}

void TForm1::TabSheetMaterialListShow() {
    if (!doc.materialListAvailable) {
        SetPanel(0, QStringLiteral(" No QVN/JX system selected. Return to previous page! "));
        ShowMaterialListContents(false);
        MenuMetric->setEnabled(false);
        MenuImperial->setEnabled(false);
        return;
    }
    ShowMaterialListContents(true);
    CentreMaterialGrid();
    // In the Sfmin mode a unit switch re-runs the search and could change the combination
    // whose material list is on screen.
    if (doc.designMode == DesignMode::Sfmin && doc.designPageEnabled) {
        MenuMetric->setEnabled(false);
        MenuImperial->setEnabled(false);
    }
    MenuSelectWallLength->setEnabled(true);
    MenuSelectNumberOfSystems->setEnabled(true);
    SetMenuChecked(doc.wall.mode == WallMode::WallLength ? MenuSelectWallLength
                                                         : MenuSelectNumberOfSystems,
                   true);
    LblEdit_LengthQV->setFocus(Qt::OtherFocusReason);
    LblEdit_LengthQV->selectAll(); // as when the user tabs into it
}

void TForm1::TabSheetStresses_OwnShow() {
    SetDesignPageEnabled(false);
    CopyInputsToBuiltUp();
    ComputeBuiltUpSystem();
    if (!doc.materialListAvailable) {
        SetMaterialListEnabled(true);
    }
}

void TForm1::CopyInputsToBuiltUp() {
    Edit_Moment_Own->setText(Utf8(doc.texts.moment));
    Edit_Load_Own->setText(Utf8(doc.texts.load));
    Edit_Deflection_Own->setText(Utf8(doc.texts.deflection));
}

void TForm1::PageControl1Change() {
    SetPanel(1, QString());
    // Leaving the design page ends the design modes; the wall inputs belong to the material
    // list page, and the units can change on every other page.
    const QWidget* page = PageControl1->currentWidget();
    if (page != TabSheetMaterialList) {
        MenuSelectWallLength->setEnabled(false);
        MenuSelectNumberOfSystems->setEnabled(false);
        if (!MenuMetric->isEnabled()) {
            MenuMetric->setEnabled(true);
            MenuImperial->setEnabled(true);
        }
    }
    if (page != TabSheetStresses) {
        SetDesignModesAvailable(false);
    }
}

void TForm1::MenuUnitsClick() {
    if (doc.designMode == DesignMode::Sfmin &&
        PageControl1->currentWidget() == TabSheetMaterialList &&
        TabSheetMaterialList->isVisible() && doc.designPageEnabled) {
        SetPanel(1, QStringLiteral(" Menu \"Units\" unavailable! "));
    }
}

void TForm1::MenuQVOwnClick() {
    if (doc.catalogueMode == CatalogueMode::BuiltUp) {
        return;
    }
    doc.catalogueMode = CatalogueMode::BuiltUp;
    SetMenuChecked(MenuQVOwn, true);
    SetDesignModesAvailable(false);
    ActivatePage(TabSheetStresses_Own);
    SetDesignPageEnabled(false);
    doc.builtUpPageEnabled = true;
    TabSheetStresses_Own->setEnabled(true);
    CopyInputsToBuiltUp();
    ComputeBuiltUpSystem();
    const int materialList = PageControl1->indexOf(TabSheetMaterialList);
    if (!PageControl1->isTabVisible(materialList)) {
        PageControl1->setTabVisible(materialList, true);
    }
}

void TForm1::MenuQVCatalogueClick() {
    if (doc.catalogueMode == CatalogueMode::Catalogue) {
        return;
    }
    doc.catalogueMode = CatalogueMode::Catalogue;
    SetMenuChecked(MenuQVCatalogue, true);
    SetDesignModesAvailable(true);
    ActivatePage(TabSheetStresses);
    SetDesignPageEnabled(true);
    doc.builtUpPageEnabled = false;
    TabSheetStresses_Own->setEnabled(false);
    CB_SolutionChange(MenuQVCatalogue);
}

void TForm1::MenuCloseClick() { close(); }

void TForm1::ConnectPageHandlers() {
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        // The show handler of the new page first, then the page change, which only the
        // user's change of page runs.
        QWidget* page = PageControl1->widget(index);
        m_events->EndPageSwitch();
        if (page == TabSheetStresses) {
            TabSheetStressesShow();
        } else if (page == TabSheetMaterialList) {
            TabSheetMaterialListShow();
        } else if (page == TabSheetStresses_Own) {
            TabSheetStresses_OwnShow();
        } else if (page == TabSheetChart) {
            TabSheetChartShow();
        }
        if (!m_activatingFromCode) {
            PageControl1Change();
        }
        m_events->SettleFocus();
    });
    m_events->WatchPageSwitches(PageControl1);
    connect(MenuClose, &QAction::triggered, this, [this] { MenuCloseClick(); });
    connect(MenuUnits, &QMenu::aboutToShow, this, [this] { MenuUnitsClick(); });
    connect(MenuMetric, &QAction::triggered, this, [this] { MenuMetricClick(); });
    connect(MenuImperial, &QAction::triggered, this, [this] { MenuImperialClick(); });
    connect(MenuQVOwn, &QAction::triggered, this, [this] { MenuQVOwnClick(); });
    connect(MenuQVCatalogue, &QAction::triggered, this, [this] { MenuQVCatalogueClick(); });
}

} // namespace qvjx
