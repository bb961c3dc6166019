#include "app/mainwindow/StressesUnit1.h"
#include "app/widgets/CombinationChart.h"

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcutEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <cmath>
#include <functional>

#include "app/dialogs/StressesAboutBoxUnit1.h"
#include "app/mainwindow/WidgetFactory.h"
#include "app/platform/Platform.h"
#include "app/widgets/CombinationListModel.h"
#include "app/widgets/EventBinder.h"
#include "catalogue/CombinationTables.h"
#include "product/Product.h"

namespace qvjx {

using namespace build;

namespace {

// A page tab and a caption on that page may share an accelerator (" &Design " and
// "&Deflection"). Qt then takes turns between the two, one key press each; here the caption
// wins while its page is shown, since choosing the page that is already shown does nothing.
class PageAccelerators : public QObject {
public:
    explicit PageAccelerators(QTabWidget* pages) : QObject(pages), m_pages(pages) {
        pages->tabBar()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Shortcut) {
            return false;
        }
        const QKeySequence key = static_cast<QShortcutEvent*>(event)->key();
        const QTabBar* bar = m_pages->tabBar();
        const int current = bar->currentIndex();
        if (current < 0 || QKeySequence::mnemonic(bar->tabText(current)) != key) {
            return false;
        }
        for (QLabel* label : m_pages->currentWidget()->findChildren<QLabel*>()) {
            QWidget* buddy = label->buddy();
            if (buddy && label->isVisible() && buddy->isVisible() && buddy->isEnabled() &&
                QKeySequence::mnemonic(label->text()) == key) {
                buddy->setFocus(Qt::ShortcutFocusReason);
                return true;
            }
        }
        return false;
    }

private:
    QTabWidget* m_pages;
};

} // namespace

TForm1::TForm1(Platform& platform, NumberFormat fmt, QWidget* parent)
    : QMainWindow(parent), m_platform(platform), m_fmt(fmt) {
    setObjectName(QStringLiteral("Form1"));
    m_events = new EventBinder(this);
    BuildWindow();
    FormCreate();
    StressesAboutBox = new TStressesAboutBox(m_platform, this);
    connect(MenuAbout, &QAction::triggered, this, [this] { MenuAboutClick(); });
}

void TForm1::MenuAboutClick() { StressesAboutBox->Open(); }

TForm1::~TForm1() {
    // The controls are deleted after this window's own members, and deleting them moves the
    // focus and changes texts: no handler may run on the way.
    delete m_events;
    m_events = nullptr;
    QObject::disconnect(qApp, nullptr, this, nullptr);
    for (QObject* child : findChildren<QObject*>()) {
        QObject::disconnect(child, nullptr, this, nullptr);
    }
}

// ---- Layout ------------------------------------------------------------------------------------

void TForm1::BuildWindow() {
    // The window is laid out for the fonts of its captions ("Segoe UI", "Tahoma"). Where they
    // are missing, the font of the same widths stands in, so that captions keep their room
    // (the usual fall-back, a wider face, pushes bold captions under their boxes).
    for (const char* family : {"Segoe UI", "Tahoma"}) {
        if (!QFontDatabase::hasFamily(QString::fromLatin1(family))) {
            QFont::insertSubstitution(QString::fromLatin1(family),
                                      QStringLiteral("Liberation Sans"));
        }
    }
    setWindowTitle(QString::fromLatin1(kProductName));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    central->setFixedSize(kClientWidth, kClientHeight - kStatusBarHeight);
    setCentralWidget(central);

    PageControl1 = Make<QTabWidget>(central, "PageControl1", QRect(1, 1, 607, 585));
    TabSheetStresses = new QWidget;
    TabSheetStresses->setObjectName(QStringLiteral("TabSheetStresses"));
    TabSheetMaterialList = new QWidget;
    TabSheetMaterialList->setObjectName(QStringLiteral("TabSheetMaterialList"));
    TabSheetChart = new QWidget;
    TabSheetChart->setObjectName(QStringLiteral("TabSheetChart"));
    TabSheetStresses_Own = new QWidget;
    TabSheetStresses_Own->setObjectName(QStringLiteral("TabSheetStresses_Own"));
    PageControl1->addTab(TabSheetStresses, QStringLiteral(" &Design "));
    PageControl1->addTab(TabSheetMaterialList, QStringLiteral(" &Material List "));
    PageControl1->addTab(TabSheetChart, QStringLiteral(" C&hart "));
    PageControl1->addTab(TabSheetStresses_Own, QStringLiteral(" QV/JX Bui&lt Up "));
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheetStresses_Own), false);
    new PageAccelerators(PageControl1);
    // The material list page is the design-time page; start-up shows the design page.
    PageControl1->setCurrentWidget(TabSheetMaterialList);

    Edit_VersionInfo = Make<QLineEdit>(central, "Edit_VersionInfo", QRect(325, 3, 244, 16));
    Edit_VersionInfo->setReadOnly(true);
    Edit_VersionInfo->setFrame(false);
    Edit_VersionInfo->setFocusPolicy(Qt::NoFocus);
    Edit_VersionInfo->setStyleSheet(QStringLiteral("background: transparent;"));

    BuildDesignPage();
    BuildMaterialListPage();
    BuildChartPage();
    BuildBuiltUpPage();
    BuildPictureStrip();
    BuildMenus();

    SB1Panel0 = new QLabel(this);
    SB1Panel0->setObjectName(QStringLiteral("SB1Panel0"));
    SB1Panel1 = new QLabel(this);
    SB1Panel1->setObjectName(QStringLiteral("SB1Panel1"));
    statusBar()->setObjectName(QStringLiteral("SB1"));
    statusBar()->setSizeGripEnabled(false);
    statusBar()->setFixedHeight(kStatusBarHeight);
    statusBar()->addWidget(SB1Panel0);
    statusBar()->addWidget(SB1Panel1, 1);
    SB1Panel0->setFixedWidth(300);

    ConnectDesignHandlers();
    ConnectGradeHandlers();
    ConnectPageHandlers();
    ConnectMaterialListHandlers();
    ConnectReportHandlers();
    ConnectBuiltUpHandlers();
    ConnectChartHandlers();
    ConnectFileHandlers();
    SetTabOrders();

    // Every control shows its hint through one balloon that hides after 3 s, whatever the
    // length of the text.
    setToolTipDuration(kHintHideMilliseconds);
    for (QWidget* w : findChildren<QWidget*>()) {
        w->setToolTipDuration(kHintHideMilliseconds);
    }

    adjustSize();
    setFixedSize(sizeHint());
}

void TForm1::SetTabOrders() {
    // Reading order: the page tabs, then each page's left column top to bottom, then its
    // right column. Hidden and disabled controls are passed over by Qt itself.
    const QWidget* const order[] = {
        PageControl1->tabBar(),
        Edit_Moment,
        Edit_Load,
        Edit_Deflection,
        CB_KingPiles,
        CB_QVForm,
        CB_SteelGradesQV,
        CB_SteelGradesWTYP,
        CB_SteelGradesJX,
        Edit_Sfmin,
        Edit_SfMax,
        LB_SheetPiles,
        LB_QVJX,
        CB_Sorting,
        LblEdit_LengthQV,
        LblEdit_LengthWT,
        LblEdit_LengthYP,
        LblEdit_LengthJX,
        Edit_LengthWall,
        Edit_NbOfSystems,
        Chart_QVJX,
        Edit_Moment_Own,
        Edit_Load_Own,
        Edit_Deflection_Own,
        CB_SteelGradesQV_Own,
        CB_SteelGradesWTYP_Own,
        CB_SteelGradesJX_Own,
    };
    for (std::size_t i = 1; i < std::size(order); ++i) {
        QWidget::setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));
    }
    // Then the built-up page's right column; within a radio group Tab stops at the checked item
    // and the arrow keys move the choice.
    QWidget* previous = CB_SteelGradesJX_Own;
    for (const RadioGroup* group : {&RG_QV_Own, &RG_QV_Thick_Own, &RG_QV_Comb_Own}) {
        for (QRadioButton* item : group->items) {
            QWidget::setTabOrder(previous, item);
            previous = item;
        }
    }
}

void TForm1::BuildPictureStrip() {
    QWidget* central = centralWidget();
    P_QV = Make<QWidget>(central, "P_QV",
                         QRect(0, kClientHeight - kStatusBarHeight - kPictureStripHeight,
                               kClientWidth, kPictureStripHeight));
    // Order of the pictures in the strip.
    for (const char* code : {"12", "14", "26", "24", "C1", "C23"}) {
        const QString name = QStringLiteral("TI_QV_") + QString::fromLatin1(code);
        auto* picture = Make<QSvgWidget>(P_QV, name.toLatin1().constData(), QRect(90, 5, 400, 65));
        picture->load(QStringLiteral(":/pictures/solution_%1.svg").arg(QString::fromLatin1(code)));
        picture->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
        picture->hide();
        solutionPictures[name] = picture;
    }
    TI_Logo = Make<QSvgWidget>(P_QV, "TI_Logo", QRect(504, 32, 74, 43));
    TI_Logo->load(QStringLiteral(":/pictures/logo.svg"));
    TI_Logo->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
    Panel1 = Make<QWidget>(P_QV, "Panel1", QRect(90, 5, 400, 65));
    Panel1->hide();
}

// ---- Start-up ----------------------------------------------------------------------------------

void TForm1::FormCreate() {
    ChooseUIFont();
    // A Qt main window is its application's taskbar entry already; nothing to change.
    LoadCatalogueFile();
    if (m_startUpExitCode) {
        return;
    }
    SetCombinationTables(doc, BuildCombinationTables(doc.catalogue));

    ReadSettings();

    FillGradeLists();

    // The one search of start-up: after the grade lists, so that it sees the chosen yields.
    if (doc.designPageEnabled) {
        CB_SolutionChange(TabSheetStresses);
        ActivatePage(TabSheetStresses);
    } else {
        SetDesignModesAvailable(false);
    }
    SetupMaterialListGrid();
    InitPropertiesGrid();
    SetUpStatusBar();
    BuildIntermediaryList();
    Lbl_Sf_Text->hide();
    catalogueIdentity.combinations = doc.combinations.CombinationCount;
    // File > New starts again from here.
    m_newDesign = DesignFileOf(doc, catalogueIdentity);
    ShowRecentFiles();
}

QString UIFontFamily(const QString& current, const QStringList& installed) {
    const QString preferred = QStringLiteral("Segoe UI");
    if (current.compare(preferred, Qt::CaseInsensitive) == 0) {
        return current;
    }
    // Chosen by what is installed, never by the system's version, so that one setup shows
    // the same window on every machine.
    for (const QString& family :
         {preferred, QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
          QStringLiteral("DejaVu Sans")}) {
        if (installed.contains(family, Qt::CaseInsensitive)) {
            return family;
        }
    }
    return preferred;
}

void TForm1::ChooseUIFont() {
    QFont f = font();
    f.setFamily(UIFontFamily(f.family(), QFontDatabase::families()));
    f.setPointSize(9);
    setFont(f);
}

} // namespace qvjx
