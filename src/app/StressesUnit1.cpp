/*
 * Builds the main window by hand with absolute geometry and no layouts: three tab pages of group
 * boxes, edits, combo boxes, grids and radio groups, then a picture strip, menus and a status bar,
 * all parented so that Qt deletes them with the window. The constructor runs BuildWindow, which
 * creates every control and only then runs the Connect...Handlers and SetTabOrders steps that need
 * them. It then runs FormCreate, which loads the catalogue, builds the combination tables, reads
 * settings, fills the grade lists and runs the start-up search. The checked marks of the menu
 * radio groups live in m_marks and change only through SetMenuChecked.
 */
#include "app/StressesUnit1.h"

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

#include "app/CombinationListModel.h"
#include "app/EventBinder.h"
#include "app/Platform.h"
#include "app/StressesAboutBoxUnit1.h"
#include "catalogue/CombinationTables.h"
#include "product/Product.h"

namespace qvjx {

namespace {

// The client area is 609 by 697. With the 23-pixel status bar taken off, the central widget is 609
// by 674, and the 75-pixel picture strip sits at y = 697 - 23 - 75 = 599.
constexpr int kClientWidth = 609;
constexpr int kClientHeight = 697;
constexpr int kStatusBarHeight = 23;
constexpr int kPictureStripHeight = 75;
constexpr int kHintHideMilliseconds = 3000;

// The parent takes ownership of the new widget. The geometry is absolute, in the parent's
// coordinates.
template <typename W> W* Make(QWidget* parent, const char* name, QRect geometry) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(geometry);
    return w;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = Make<QLabel>(parent, name, geometry);
    l->setText(text);
    l->setAlignment(align);
    return l;
}

// Right alignment puts the digits of numeric entries in a column.
QLineEdit* MakeEdit(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* e = Make<QLineEdit>(parent, name, geometry);
    e->setText(text);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* g = Make<QGroupBox>(parent, name, geometry);
    g->setTitle(caption);
    return g;
}

// A non-editable combo box only accepts entries from its list.
QComboBox* MakeCombo(QWidget* parent, const char* name, QRect geometry) {
    auto* c = Make<QComboBox>(parent, name, geometry);
    c->setEditable(false);
    return c;
}

// Accelerator labels focus their control, as the program's captions promise ("&Bending...").
void Buddy(QLabel* label, QWidget* control) { label->setBuddy(control); }

// Builds a read-only display table with no headers, scroll bars, selection or focus. The first
// fixedRows rows get the button background to stand out as header rows. Every cell receives an
// item here, so item(r, c) is never null for any r < rows and c < columns.
QTableWidget* MakeGrid(QWidget* parent, const char* name, QRect geometry, int columns, int rows,
                       int fixedRows) {
    auto* g = Make<QTableWidget>(parent, name, geometry);
    g->setColumnCount(columns);
    g->setRowCount(rows);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->setFocusPolicy(Qt::NoFocus);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            auto* item = new QTableWidgetItem();
            if (r < fixedRows) {
                item->setBackground(g->palette().button());
            }
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->setItem(r, c, item);
        }
    }
    return g;
}

// The buttons are laid out by SetItems with its default column count. An empty list gives a group
// with no buttons.
RadioGroup MakeRadioGroup(QWidget* parent, const char* name, const QString& caption, QRect geometry,
                          const QStringList& items) {
    RadioGroup rg;
    rg.box = MakeGroup(parent, name, caption, geometry);
    rg.SetItems(items);
    return rg;
}

// A page tab and a caption on that page may share an accelerator (" &Design " and
// "&Deflection"). Qt then takes turns between the two, one key press each; here the caption
// wins while its page is shown, since choosing the page that is already shown does nothing.
class PageAccelerators : public QObject {
public:
    // The filter is parented to the tab widget and dies with it. It watches the tab bar because
    // that is where Shortcut events for tab mnemonics are delivered.
    explicit PageAccelerators(QTabWidget* pages) : QObject(pages), m_pages(pages) {
        pages->tabBar()->installEventFilter(this);
    }

protected:
    // Only the mnemonic of the tab already shown is redirected. For example, Alt+D on the Design
    // page focuses the Deflection edit, while Alt+M still switches pages, because returning false
    // hands the event back to the tab bar.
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
        // findChildren searches nested group boxes too. The first matching visible, enabled buddy
        // in child order wins.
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

// Opens a control's context menu from the keyboard: the Menu key and Shift+F10.
class ContextMenuKeys final : public QObject {
public:
    // The callback runs in place of the key, and the key is swallowed.
    ContextMenuKeys(QObject* parent, std::function<void()> open)
        : QObject(parent), m_open(std::move(open)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Both keys must come without extra modifiers: the Menu key alone, or F10 with Shift
            // alone. Every other event goes on to the watched object unchanged.
            if ((key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier) ||
                (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
                m_open();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_open;
};

} // namespace

// Lays the buttons out column by column, with rows = ceil(n / columns). For example, four texts in
// two columns give two rows: items 0 and 1 fill column 0 and items 2 and 3 fill column 1. In a
// 71-pixel-wide box with one column, each button is (71 - 8 - 4) / 1 = 59 pixels wide, placed at y
// = 20, 44, 68 and so on.
void RadioGroup::SetItems(const QStringList& texts, int columns) {
    constexpr int kTop = 20, kStep = 24, kHeight = 20, kLeft = 8, kRightMargin = 4;
    // The old buttons are deleted first. An empty list, or a column count below 1, therefore
    // leaves the group without any buttons.
    for (QRadioButton* item : items) {
        delete item;
    }
    items.clear();
    if (texts.isEmpty() || columns < 1) {
        return;
    }
    const int rows = (static_cast<int>(texts.size()) + columns - 1) / columns;
    const int columnWidth = (box->width() - kLeft - kRightMargin) / columns;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        auto* item = new QRadioButton(texts[i], box);
        item->setObjectName(box->objectName() + QStringLiteral("_%1").arg(i));
        const int column = static_cast<int>(i) / rows;
        const int row = static_cast<int>(i) % rows;
        item->setGeometry(kLeft + column * columnWidth, kTop + row * kStep, columnWidth, kHeight);
        item->show();
        items.push_back(item);
    }
    // items is not empty here, because texts was not empty. Checking the first button means the
    // group always starts with a choice.
    items.front()->setChecked(true);
}

// Returns an empty QString when no button is checked, which is what an empty group gives.
QString RadioGroup::CheckedText() const {
    for (const QRadioButton* item : items) {
        if (item->isChecked()) {
            return item->text();
        }
    }
    return QString();
}

TForm1::TForm1(Platform& platform, NumberFormat fmt, QWidget* parent)
    : QMainWindow(parent), m_platform(platform), m_fmt(fmt) {
    setObjectName(QStringLiteral("Form1"));
    // The binder is created before BuildWindow and FormCreate run, so it exists for all that they
    // do.
    m_events = new EventBinder(this);
    BuildWindow();
    FormCreate();
    // The about box is created, and the About action connected, only after FormCreate. The
    // action's slot therefore always finds StressesAboutBox set.
    StressesAboutBox = new TStressesAboutBox(m_platform, this);
    connect(MenuAbout, &QAction::triggered, this, [this] { MenuAboutClick(); });
}

void TForm1::MenuAboutClick() { StressesAboutBox->Open(); }



// Deleting the binder removes its event filters and stored handlers. Disconnecting qApp and every
// child from this window means that signals emitted while Qt deletes the controls reach no slot of
// a half-destroyed window.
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
        // The substitution is registered only for a family that is missing, so an installed Segoe
        // UI or Tahoma is always used as it is.
        if (!QFontDatabase::hasFamily(QString::fromLatin1(family))) {
            QFont::insertSubstitution(QString::fromLatin1(family), QStringLiteral("Liberation Sans"));
        }
    }
    setWindowTitle(QString::fromLatin1(kProductName));
    // The flags give title, system menu, minimize and close buttons but no maximize button, in
    // line with the fixed size set at the end.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Tahoma at 11 pixels is the font for the whole window during construction. ChooseUIFont
    // replaces its family and size afterwards.
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    // The central widget is 697 - 23 = 674 pixels high, which leaves room for the status bar
    // inside the 697-pixel client area.
    central->setFixedSize(kClientWidth, kClientHeight - kStatusBarHeight);
    setCentralWidget(central);

    PageControl1 = Make<QTabWidget>(central, "PageControl1", QRect(1, 1, 607, 585));
    TabSheetStresses = new QWidget;
    TabSheetStresses->setObjectName(QStringLiteral("TabSheetStresses"));
    TabSheetMaterialList = new QWidget;
    TabSheetMaterialList->setObjectName(QStringLiteral("TabSheetMaterialList"));
    TabSheetStresses_Own = new QWidget;
    TabSheetStresses_Own->setObjectName(QStringLiteral("TabSheetStresses_Own"));
    PageControl1->addTab(TabSheetStresses, QStringLiteral(" &Design "));
    PageControl1->addTab(TabSheetMaterialList, QStringLiteral(" &Material List "));
    PageControl1->addTab(TabSheetStresses_Own, QStringLiteral(" QV/JX Bui&lt Up "));
    // The built-up page is tab 2. It is added but hidden from the tab bar.
    PageControl1->setTabVisible(2, false);
    // Owned by PageControl1 through its parent, so nothing keeps the pointer.
    new PageAccelerators(PageControl1);
    // The material list page is the design-time page; start-up shows the design page.
    PageControl1->setCurrentWidget(TabSheetMaterialList);

    // A read-only, frameless, transparent edit that never takes focus, so it looks like a label.
    Edit_VersionInfo = Make<QLineEdit>(central, "Edit_VersionInfo", QRect(325, 3, 244, 16));
    Edit_VersionInfo->setReadOnly(true);
    Edit_VersionInfo->setFrame(false);
    Edit_VersionInfo->setFocusPolicy(Qt::NoFocus);
    Edit_VersionInfo->setStyleSheet(QStringLiteral("background: transparent;"));

    // The pages must be built before the menus: BuildMenus connects to LB_QVJX, which
    // BuildDesignPage creates. BuildPictureStrip relies on the central widget set above.
    BuildDesignPage();
    BuildMaterialListPage();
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
    // Panel 0 is fixed at 300 pixels for now, and SetUpStatusBar rescales it for the screen's DPI.
    // The stretch of 1 gives panel 1 the rest of the bar.
    statusBar()->addWidget(SB1Panel1, 1);
    SB1Panel0->setFixedWidth(300);

    // The handler hookups run only after every page, strip and menu exists. SetTabOrders comes
    // last because it chains controls from all three pages.
    ConnectDesignHandlers();
    ConnectGradeHandlers();
    ConnectPageHandlers();
    ConnectMaterialListHandlers();
    ConnectReportHandlers();
    ConnectBuiltUpHandlers();
    SetTabOrders();

    // Every control shows its hint through one balloon that hides after 3 s, whatever the
    // length of the text.
    setToolTipDuration(kHintHideMilliseconds);
    // Only widgets that exist at this point get the 3-second duration. Children created later keep
    // Qt's default.
    for (QWidget* w : findChildren<QWidget*>()) {
        w->setToolTipDuration(kHintHideMilliseconds);
    }

    // Fixing the window to its size hint (central widget, menu bar and status bar) stops the user
    // from resizing it.
    adjustSize();
    setFixedSize(sizeHint());
}

// Chains each control to the next in the array. For example, setTabOrder(tab bar, Edit_Moment),
// then (Edit_Moment, Edit_Load), and so on.
void TForm1::SetTabOrders() {
    // Reading order: the page tabs, then each page's left column top to bottom, then its
    // right column. Hidden and disabled controls are passed over by Qt itself.
    const QWidget* const order[] = {
        PageControl1->tabBar(),
        Edit_Moment, Edit_Load, Edit_Deflection, CB_KingPiles, CB_QVForm, CB_SteelGradesQV,
        CB_SteelGradesWTYP, CB_SteelGradesJX, Edit_Sfmin, Edit_SfMax, LB_SheetPiles, LB_QVJX,
        CB_Sorting,
        LblEdit_LengthQV, LblEdit_LengthWT, LblEdit_LengthYP, LblEdit_LengthJX, Edit_LengthWall,
        Edit_NbOfSystems,
        Edit_Moment_Own, Edit_Load_Own, Edit_Deflection_Own, CB_SteelGradesQV_Own,
        CB_SteelGradesWTYP_Own, CB_SteelGradesJX_Own,
    };
    for (std::size_t i = 1; i < std::size(order); ++i) {
        // The array holds const pointers, but setTabOrder wants non-const ones.
        QWidget::setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));
    }
    // Then the built-up page's right column; within a radio group Tab stops at the checked item
    // and the arrow keys move the choice.
    QWidget* previous = CB_SteelGradesJX_Own;
    // The chain continues from the last combo box through every button of the three groups, in
    // group order and then item order.
    for (const RadioGroup* group : {&RG_QV_Own, &RG_QV_Thick_Own, &RG_QV_Comb_Own}) {
        for (QRadioButton* item : group->items) {
            QWidget::setTabOrder(previous, item);
            previous = item;
        }
    }
}

void TForm1::BuildDesignPage() {
    QWidget* page = TabSheetStresses;

    // Only this group gets a filled Midlight background, so the input rows stand out from the rest
    // of the page.
    GB_Input = MakeGroup(page, "GB_Input", QStringLiteral("  Input Data  "), QRect(10, 10, 270, 140));
    GB_Input->setAutoFillBackground(true);
    GB_Input->setBackgroundRole(QPalette::Midlight);
    // Holds addresses of the member pointers, so one loop can create each label, edit and unit
    // label and store it in its member.
    struct Row {
        QLabel** label;
        const char* labelName;
        const char* caption;
        QLineEdit** edit;
        const char* editName;
        QLabel** unit;
        const char* unitName;
        const char* unitText;
    };
    const Row rows[] = {
        {&Lbl_Moment, "Lbl_Moment", "&Bending Moment", &Edit_Moment, "Edit_Moment", &Lbl_MomentUnit,
         "Lbl_MomentUnit", "kNm/m"},
        {&Lbl_Load, "Lbl_Load", "&Compression Load", &Edit_Load, "Edit_Load", &Lbl_LoadUnit,
         "Lbl_LoadUnit", "kN/m"},
        {&Lbl_Deflection, "Lbl_Deflection", "&Deflection", &Edit_Deflection, "Edit_Deflection",
         &Lbl_DeflectionUnit, "Lbl_DeflectionUnit", "cm"},
    };
    // The input rows land at y = 28, 64 and 100.
    int y = 28;
    for (const Row& r : rows) {
        *r.label = MakeLabel(GB_Input, r.labelName, QString::fromUtf8(r.caption), QRect(10, y, 112, 21));
        *r.edit = MakeEdit(GB_Input, r.editName, QStringLiteral("0"), QRect(124, y, 72, 21));
        *r.unit = MakeLabel(GB_Input, r.unitName, QString::fromUtf8(r.unitText), QRect(202, y, 64, 21));
        // The buddy makes the '&' letter of the caption move focus to the edit, for example Alt+B
        // to Edit_Moment.
        Buddy(*r.label, *r.edit);
        y += 36;
    }
    Lbl_Load->setToolTip(
        QStringLiteral("i.e. vertical loads from crane rails, battered anchors, ... "));

    GB_KingPiles =
        MakeGroup(page, "GB_KingPiles", QStringLiteral(" QVN King Piles "), QRect(10, 155, 270, 105));
    Lbl_QVN = MakeLabel(GB_KingPiles, "Lbl_QVN", QStringLiteral("&King piles"), QRect(10, 28, 76, 21));
    CB_KingPiles = MakeCombo(GB_KingPiles, "CB_KingPiles", QRect(90, 27, 170, 22));
    CB_KingPiles->setToolTip(QStringLiteral(" King piles "));
    Lbl_QVN_Form =
        MakeLabel(GB_KingPiles, "Lbl_QVN_Form", QStringLiteral("Solutio&n"), QRect(10, 66, 76, 21));
    CB_QVForm = MakeCombo(GB_KingPiles, "CB_QVForm", QRect(90, 65, 170, 22));
    CB_QVForm->setToolTip(QStringLiteral(" Solution of the king piles "));
    Buddy(Lbl_QVN, CB_KingPiles);
    Buddy(Lbl_QVN_Form, CB_QVForm);

    GB_SteelGrades = MakeGroup(page, "GB_SteelGrades",
                               QStringLiteral("  Steel Grades                   fy (MPa) "),
                               QRect(10, 265, 270, 165));
    struct GradeRow {
        QLabel** label;
        const char* labelName;
        const char* caption;
        const char* hint;
        QComboBox** list;
        const char* listName;
    };
    const GradeRow grades[] = {
        {&Lbl_SteelGradesQV, "Lbl_SteelGradesQV", "&QVN", " King piles ", &CB_SteelGradesQV,
         "CB_SteelGradesQV"},
        {&Lbl_SteelGradesWTYP, "Lbl_SteelGradesWTYP", "&WT / YP", " Connectors ",
         &CB_SteelGradesWTYP, "CB_SteelGradesWTYP"},
        {&Lbl_SteelGradesJX, "Lbl_SteelGradesJX", "&JX", " Intermediate sheet piles ",
         &CB_SteelGradesJX, "CB_SteelGradesJX"},
    };
    // The grade rows sit at y = 32, 76 and 120, each combo box one pixel higher (31, 75, 119).
    y = 32;
    for (const GradeRow& g : grades) {
        *g.label = MakeLabel(GB_SteelGrades, g.labelName, QString::fromUtf8(g.caption),
                             QRect(10, y, 70, 21));
        (*g.label)->setToolTip(QString::fromUtf8(g.hint));
        *g.list = MakeCombo(GB_SteelGrades, g.listName, QRect(84, y - 1, 176, 22));
        Buddy(*g.label, *g.list);
        y += 44;
    }
    // Stands where the JX grade list is, so a hint can be shown when that list is hidden.
    Bevel1 = Make<QFrame>(GB_SteelGrades, "Bevel1", QRect(82, 118, 180, 26));
    Bevel1->setFrameShape(QFrame::NoFrame);
    Bevel1->lower();

    GB_Sfmin = MakeGroup(page, "GB_Sfmin", QStringLiteral("  Minimum Sf  "), QRect(290, 10, 300, 55));
    // The result label and the two Sf edits share the same group area. The edits start hidden, so
    // the label is what shows at first.
    Lbl_SfminResult = MakeLabel(GB_Sfmin, "Lbl_SfminResult", QStringLiteral("N/A"),
                                QRect(10, 20, 280, 28), Qt::AlignCenter);
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(12);
    arial.setBold(true);
    Lbl_SfminResult->setFont(arial);
    Edit_Sfmin = MakeEdit(GB_Sfmin, "Edit_Sfmin", QStringLiteral("1.50"), QRect(30, 22, 70, 22));
    Lbl_Sf_Text = MakeLabel(GB_Sfmin, "Lbl_Sf_Text", QStringLiteral("=< Sf =<"),
                            QRect(105, 22, 90, 22), Qt::AlignCenter);
    Edit_SfMax = MakeEdit(GB_Sfmin, "Edit_SfMax", QStringLiteral("100.00"), QRect(200, 22, 70, 22));
    Edit_SfMax->setToolTip(
        QStringLiteral("Use this Edit box to limit the amount of QV/JX combinations shown"));
    // Both edits are hidden at start, and the caption between them is hidden at the end of
    // FormCreate.
    Edit_Sfmin->hide();
    Edit_SfMax->hide();

    GB_SafetyFactors = MakeGroup(page, "GB_SafetyFactors", QStringLiteral("  Safety Factors Sf "),
                                 QRect(290, 70, 300, 80));
    GB_SafetyFactors->setToolTip(QStringLiteral("Sf = fyk / ((M + N * f) / Wx + N / Ax)"));
    Lbl_SFQV = MakeLabel(GB_SafetyFactors, "Lbl_SFQV", QStringLiteral("QVN  :"),
                         QRect(20, 18, 100, 18), Qt::AlignRight | Qt::AlignVCenter);
    Lbl_SFWTYP = MakeLabel(GB_SafetyFactors, "Lbl_SFWTYP", QStringLiteral("WT / YP  :"),
                           QRect(20, 37, 100, 18), Qt::AlignRight | Qt::AlignVCenter);
    Lbl_SFJX = MakeLabel(GB_SafetyFactors, "Lbl_SFJX", QStringLiteral(" JX  :"),
                         QRect(20, 56, 100, 18), Qt::AlignRight | Qt::AlignVCenter);
    Lbl_QVResult = MakeLabel(GB_SafetyFactors, "Lbl_QVResult", QStringLiteral("N/A"),
                             QRect(130, 18, 100, 18));
    Lbl_WTYPResult = MakeLabel(GB_SafetyFactors, "Lbl_WTYPResult", QStringLiteral("N/A"),
                               QRect(130, 37, 100, 18));
    Lbl_JXResult = MakeLabel(GB_SafetyFactors, "Lbl_JXResult", QStringLiteral("N/A"),
                             QRect(130, 56, 100, 18));

    GB_SheetPiles = MakeGroup(page, "GB_SheetPiles", QStringLiteral(" Sheet Piles "),
                              QRect(290, 155, 300, 105));
    LB_SheetPiles = Make<ItemListBox>(GB_SheetPiles, "LB_SheetPiles", QRect(10, 20, 280, 78));
    LB_SheetPiles->setSelectionMode(QAbstractItemView::SingleSelection);
    LB_SheetPiles->setToolTip(QString());

    GB_QVJX = MakeGroup(page, "GB_QVJX",
                        QString::fromUtf8("   QVN / JX Comb.                       Wel (cm³/m)  "),
                        QRect(290, 265, 300, 165));
    // Uniform item sizes let the view size every row from the first one instead of measuring each
    // line.
    LB_QVJX = Make<ListBox>(GB_QVJX, "LB_QVJX", QRect(10, 20, 280, 106));
    m_listModel = new CombinationListModel(this);
    LB_QVJX->setModel(m_listModel);
    LB_QVJX->setUniformItemSizes(true);
    LB_QVJX->setSelectionMode(QAbstractItemView::SingleSelection);
    LB_QVJX->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The custom policy emits customContextMenuRequested, which BuildMenus connects to the print
    // popup.
    LB_QVJX->setContextMenuPolicy(Qt::CustomContextMenu);
    {
        // Tab stops every 55 dialog units (a dialog unit is a quarter of the average
        // character width).
        const int tabStop = std::max(1, 55 * LB_QVJX->fontMetrics().averageCharWidth() / 4);
        LB_QVJX->setItemDelegate(new TabStopDelegate(tabStop, LB_QVJX));
    }
    // Occupies exactly the same rectangle as LB_QVJX and starts hidden.
    LB_Empty = Make<QListWidget>(GB_QVJX, "LB_Empty", QRect(10, 20, 280, 106));
    LB_Empty->hide();
    Lbl_Sorting = MakeLabel(GB_QVJX, "Lbl_Sorting", QStringLiteral("&Sort order"),
                            QRect(10, 134, 70, 22));
    CB_Sorting = MakeCombo(GB_QVJX, "CB_Sorting", QRect(84, 133, 206, 22));
    CB_Sorting->setToolTip(QStringLiteral("Sort order of the combinations"));
    for (const char* text : kSortOrderTexts) {
        CB_Sorting->addItem(QString::fromLatin1(text));
    }
    CB_Sorting->setCurrentIndex(0);
    Buddy(Lbl_Sorting, CB_Sorting);

    GB_SystemProperties = MakeGroup(page, "GB_SystemProperties",
                                    QStringLiteral(" System properties "), QRect(10, 435, 580, 115));
    // 8 columns and 3 rows, with the first 2 rows styled as header rows.
    SG_Properties = MakeGrid(GB_SystemProperties, "SG_Properties", QRect(10, 20, 560, 85), 8, 3, 2);
    // The grid was laid out for an 8-point face; larger text would clip the quantity names.
    QFont gridFont = SG_Properties->font();
    gridFont.setPointSize(8);
    SG_Properties->setFont(gridFont);
    // With no elision, long text is cut at the cell edge instead of ending in "...".
    SG_Properties->setTextElideMode(Qt::ElideNone);
}

void TForm1::BuildMaterialListPage() {
    QWidget* page = TabSheetMaterialList;

    GB_LengthQVJX = MakeGroup(page, "GB_LengthQVJX", QStringLiteral("  Length of elements  "),
                              QRect(10, 3, 400, 145));
    struct Row {
        QLabel** label;
        const char* labelName;
        const char* caption;
        const char* hint;
        QLineEdit** edit;
        const char* editName;
        QLabel** unit;
        const char* unitName;
        QLabel** image;
        const char* imageName;
    };
    const Row rows[] = {
        {&Lbl_LengthQV, "Lbl_LengthQV", "QVN", "QVN, YP connectors between QVN & comb. C1 / C23",
         &LblEdit_LengthQV, "LblEdit_LengthQV", &Lbl_LengthQVUnits, "Lbl_LengthQVUnits",
         &Image_ok_QV, "Image_ok_QV"},
        {&Lbl_LengthWT, "Lbl_LengthWT", "WTD / WTU", "Connectors to JX ssp, on front flange ",
         &LblEdit_LengthWT, "LblEdit_LengthWT", &Lbl_LengthWTUnits, "Lbl_LengthWTUnits",
         &Image_Ok_WT, "Image_Ok_WT"},
        {&Lbl_LengthYP, "Lbl_LengthYP", "YP (sol 14/26)",
         "Connectors on rear flange, outside (sol. 14 && 26)   ", &LblEdit_LengthYP,
         "LblEdit_LengthYP", &Lbl_LengthYPUnits, "Lbl_LengthYPUnits", &Image_Ok_YP,
         "Image_Ok_YP"},
        {&Lbl_LengthJX, "Lbl_LengthJX", "JX", "Infill double steel sheet pile sections ",
         &LblEdit_LengthJX, "LblEdit_LengthJX", &Lbl_LengthJXUnits, "Lbl_LengthJXUnits",
         &Image_Ok_JX, "Image_Ok_JX"},
    };
    // The four length rows land at y = 24, 53, 82 and 111.
    int y = 24;
    for (const Row& r : rows) {
        *r.label = MakeLabel(GB_LengthQVJX, r.labelName, QString::fromUtf8(r.caption),
                             QRect(10, y, 90, 21));
        (*r.label)->setToolTip(QString::fromUtf8(r.hint));
        *r.edit = MakeEdit(GB_LengthQVJX, r.editName, QStringLiteral("0"), QRect(104, y, 70, 21));
        *r.unit = MakeLabel(GB_LengthQVJX, r.unitName, QStringLiteral("m"), QRect(184, y, 24, 21));
        *r.image = MakeLabel(GB_LengthQVJX, r.imageName, QString(), QRect(212, y, 21, 21));
        y += 29;
    }
    // Of the four check images, only the YP one starts hidden.
    Image_Ok_YP->hide();
    Lbl_Notes_Length = MakeLabel(GB_LengthQVJX, "Lbl_Notes_Length", QString(),
                                 QRect(250, 24, 140, 50), Qt::AlignLeft | Qt::AlignTop);
    Lbl_Notes_Length->setWordWrap(true);
    QFont italic = Lbl_Notes_Length->font();
    italic.setItalic(true);
    Lbl_Notes_Length->setFont(italic);

    GB_WallLength = MakeGroup(page, "GB_WallLength", QStringLiteral("  Wall Length / Systems  "),
                              QRect(10, 160, 400, 100));
    Lbl_LengthWall = MakeLabel(GB_WallLength, "Lbl_LengthWall", QStringLiteral("&Wall Length"),
                               QRect(10, 22, 110, 21));
    Edit_LengthWall = MakeEdit(GB_WallLength, "Edit_LengthWall", QStringLiteral("0"),
                               QRect(120, 22, 60, 21));
    Lbl_LengthWallUnits = MakeLabel(GB_WallLength, "Lbl_LengthWallUnits", QStringLiteral("m"),
                                    QRect(184, 22, 20, 21));
    Buddy(Lbl_LengthWall, Edit_LengthWall);
    Lbl_NbOfSystems = MakeLabel(GB_WallLength, "Lbl_NbOfSystems", QStringLiteral("&Nb of Systems"),
                                QRect(10, 47, 110, 21));
    Edit_NbOfSystems = MakeEdit(GB_WallLength, "Edit_NbOfSystems", QStringLiteral("0"),
                                QRect(120, 47, 60, 21));
    // The systems edit starts disabled, matching the disabled Number Of Systems menu option.
    Edit_NbOfSystems->setEnabled(false);
    Buddy(Lbl_NbOfSystems, Edit_NbOfSystems);
    Lbl_LengthTotalWall = MakeLabel(GB_WallLength, "Lbl_LengthTotalWall",
                                    QStringLiteral("Total Wall Length"), QRect(10, 72, 110, 21));
    Lbl_LengthTotalWallResults =
        MakeLabel(GB_WallLength, "Lbl_LengthTotalWallResults", QStringLiteral("0"),
                  QRect(120, 72, 60, 21), Qt::AlignRight | Qt::AlignVCenter);
    Lbl_LengthTotalWallUnits = MakeLabel(GB_WallLength, "Lbl_LengthTotalWallUnits",
                                         QStringLiteral("m"), QRect(184, 72, 20, 21));
    Lbl_Width_Sys = MakeLabel(GB_WallLength, "Lbl_Width_Sys", QStringLiteral("System width"),
                              QRect(210, 22, 100, 21));
    Lbl_Width_SysResults = MakeLabel(GB_WallLength, "Lbl_Width_SysResults", QString(),
                                     QRect(306, 22, 50, 21), Qt::AlignRight | Qt::AlignVCenter);
    Lbl_Width_SysUnits = MakeLabel(GB_WallLength, "Lbl_Width_SysUnits", QStringLiteral("m"),
                                   QRect(360, 22, 36, 21));
    Lbl_Weight_m2 = MakeLabel(GB_WallLength, "Lbl_Weight_m2", QStringLiteral("Mass of system"),
                              QRect(210, 47, 100, 21));
    Lbl_Weight_m2Results = MakeLabel(GB_WallLength, "Lbl_Weight_m2Results", QStringLiteral("0"),
                                     QRect(306, 47, 50, 21), Qt::AlignRight | Qt::AlignVCenter);
    Lbl_Weight_m2Units = MakeLabel(GB_WallLength, "Lbl_Weight_m2Units",
                                   QString::fromUtf8("kg/m²"), QRect(360, 47, 36, 21));

    GB_Sketch_QV = MakeGroup(page, "GB_Sketch_QV", QStringLiteral(" QV-N sketch "),
                             QRect(420, 5, 170, 255));
    I_Sketch_QV = MakeLabel(GB_Sketch_QV, "I_Sketch_QV", QString(), QRect(8, 20, 154, 226),
                            Qt::AlignCenter);
    SB_Sketch_QV = Make<QPushButton>(GB_Sketch_QV, "SB_Sketch_QV", QRect(140, 226, 24, 24));
    SB_Sketch_QV->setText(QStringLiteral("Show sketch"));
    SB_Sketch_QV->setToolTip(QStringLiteral("Show / hide the QV-N sketch"));
    // The button is 24 by 24 pixels with text and starts hidden.
    SB_Sketch_QV->hide();

    Lbl_QVCombination = MakeLabel(page, "Lbl_QVCombination", QStringLiteral("QVN Combination"),
                                  QRect(10, 268, 580, 26), Qt::AlignCenter);
    QFont title(QStringLiteral("Tahoma"));
    title.setPixelSize(15);
    title.setBold(true);
    Lbl_QVCombination->setFont(title);

    // 8 columns and 9 rows, the first 2 styled as headers.
    MaterialList = MakeGrid(page, "MaterialList", QRect(10, 303, 580, 227), 8, 9, 2);
}

void TForm1::BuildBuiltUpPage() {
    QWidget* page = TabSheetStresses_Own;

    GB_InputData_Own = MakeGroup(page, "GB_InputData_Own", QStringLiteral("  Input Data  "),
                                 QRect(10, 20, 301, 151));
    const char* captions[] = {"&Bending Moment", "&Compression Load", "&Deflection"};
    QLineEdit** edits[] = {&Edit_Moment_Own, &Edit_Load_Own, &Edit_Deflection_Own};
    const char* editNames[] = {"Edit_Moment_Own", "Edit_Load_Own", "Edit_Deflection_Own"};
    QLabel** units[] = {&Lbl_MomentUnit_Own, &Lbl_LoadUnit_Own, &Lbl_DeflectionUnit_Own};
    const char* unitNames[] = {"Lbl_MomentUnit_Own", "Lbl_LoadUnit_Own", "Lbl_DeflectionUnit_Own"};
    const char* unitTexts[] = {"kNm/m", "kN/m", "cm"};
    for (int i = 0; i < 3; ++i) {
        const int y = 30 + 38 * i;
        // These captions get an empty object name and are not stored anywhere; they are reached
        // only through their buddy link.
        auto* label = MakeLabel(GB_InputData_Own, "", QString::fromLatin1(captions[i]),
                                QRect(10, y, 115, 21));
        *edits[i] = MakeEdit(GB_InputData_Own, editNames[i], QStringLiteral("0"),
                             QRect(130, y, 80, 21));
        *units[i] = MakeLabel(GB_InputData_Own, unitNames[i], QString::fromLatin1(unitTexts[i]),
                              QRect(218, y, 70, 21));
        Buddy(label, *edits[i]);
    }

    GB_SteelGrades_Own =
        MakeGroup(page, "GB_SteelGrades_Own",
                  QStringLiteral("  Steel Grades                                       fyk (MPa) "),
                  QRect(10, 180, 301, 140));
    const char* gradeCaptions[] = {"&King Piles QV", "C&onnectors WT / YP", "S&heet Piles JX"};
    QComboBox** lists[] = {&CB_SteelGradesQV_Own, &CB_SteelGradesWTYP_Own, &CB_SteelGradesJX_Own};
    const char* listNames[] = {"CB_SteelGradesQV_Own", "CB_SteelGradesWTYP_Own",
                               "CB_SteelGradesJX_Own"};
    for (int i = 0; i < 3; ++i) {
        const int y = 30 + 36 * i;
        auto* label = MakeLabel(GB_SteelGrades_Own, "", QString::fromLatin1(gradeCaptions[i]),
                                QRect(10, y, 120, 21));
        *lists[i] = MakeCombo(GB_SteelGrades_Own, listNames[i], QRect(134, y - 1, 158, 22));
        Buddy(label, *lists[i]);
    }

    // Created with no items, so SetItems leaves the group without buttons here.
    RG_Intermediary_Own = MakeRadioGroup(page, "RG_Intermediary_Own",
                                         QStringLiteral("  Intermediary Sheet Piles  "),
                                         QRect(10, 330, 301, 101), {});
    // The QV group has three buttons and the thickness and solution groups four each. SetItems
    // checks the first button of each, so " 575", " A" and "12" start selected.
    RG_QV_Own = MakeRadioGroup(page, "RG_QV_Own", QStringLiteral(" QV "), QRect(320, 20, 71, 151),
                               {QStringLiteral(" 575"), QStringLiteral(" 775"),
                                QStringLiteral(" 975")});
    RG_QV_Thick_Own = MakeRadioGroup(page, "RG_QV_Thick_Own", QStringLiteral(" Thick."),
                                     QRect(406, 20, 65, 151),
                                     {QStringLiteral(" A"), QStringLiteral(" B"),
                                      QStringLiteral(" C"), QStringLiteral(" D")});
    RG_QV_Comb_Own = MakeRadioGroup(page, "RG_QV_Comb_Own", QStringLiteral("Solution "),
                                    QRect(484, 20, 65, 151),
                                    {QStringLiteral("12"), QStringLiteral("14"),
                                     QStringLiteral("24"), QStringLiteral("26")});

    GB_Properties = MakeGroup(page, "GB_Properties", QStringLiteral(" System properties"),
                              QRect(320, 180, 233, 141));
    struct PropRow {
        const char* caption;
        const char* hint;
        QLabel** result;
        const char* resultName;
        QLabel** unit;
        const char* unitName;
        const char* unitText;
    };
    const PropRow props[] = {
        {"Wx (QV) :", "Section modulus of the QV king pile", &Lbl_SxQV_Res, "Lbl_SxQV_Res",
         &Lbl_Sx_Units, "Lbl_Sx_Units", "cm³/m"},
        {"Wx (WT/YP) :", "Section modulus for the WT/YP connectors in the QV/JX system",
         &Lbl_SxWTYP_Res, "Lbl_SxWTYP_Res", &Lbl_Sx_Units_b, "Lbl_Sx_Units_b", "cm³/m"},
        {"Ax system :", "Steel section of QV/JX system (JX not included)", &Lbl_AxSystem_Res,
         "Lbl_AxSystem_Res", &Lbl_Ax_Units, "Lbl_Ax_Units", "cm²/m"},
        {"Ix system :", "Moment of inertia of QV/JX system", &Lbl_IxSystem_Res,
         "Lbl_IxSystem_Res", &Lbl_Ix_Units, "Lbl_Ix_Units", "cm4/m"},
        {"mass, JX =  60% :", "length of JX piles = 60% of length QV sheet piles",
         &Lbl_Weight_A_60_Res, "Lbl_Weight_A_60_Res", &Lbl_g_Units, "Lbl_g_Units", "kg/m²"},
        {"mass, JX =100% :", "length of JX piles = 100% of length QV sheet piles",
         &Lbl_Weight_A_100_Res, "Lbl_Weight_A_100_Res", &Lbl_g_Units_b, "Lbl_g_Units_b",
         "kg/m²"},
    };
    // Six property rows at y = 20, 40, ..., 120, which fit in the 141-pixel-high box.
    int y = 20;
    for (const PropRow& p : props) {
        auto* caption = MakeLabel(GB_Properties, "", QString::fromUtf8(p.caption),
                                  QRect(8, y, 100, 18));
        caption->setToolTip(QString::fromUtf8(p.hint));
        *p.result = MakeLabel(GB_Properties, p.resultName, QStringLiteral("N/A"),
                              QRect(110, y, 64, 18), Qt::AlignRight | Qt::AlignVCenter);
        *p.unit = MakeLabel(GB_Properties, p.unitName, QString::fromUtf8(p.unitText),
                            QRect(180, y, 48, 18));
        y += 20;
    }

    GB_SF_Own = MakeGroup(page, "GB_SF_Own", QStringLiteral("  Safety Factors Sf "),
                          QRect(320, 330, 231, 100));
    GB_SF_Own->setToolTip(QStringLiteral("Sf = fyk / ((M + N * f) / Sx + N / Ax)"));
    const char* sfCaptions[] = {"QV  :", "WT / YP  :", " JX  :", "  Minimum Sf  "};
    QLabel** sfResults[] = {&Lbl_SfQVResult_Own, &Lbl_SfWTYPResult_Own, &Lbl_SfJXResult_Own,
                            &Lbl_SfMin_Own};
    const char* sfNames[] = {"Lbl_SfQVResult_Own", "Lbl_SfWTYPResult_Own", "Lbl_SfJXResult_Own",
                             "Lbl_SfMin_Own"};
    // The four result rows sit at y = 20, 39, 58 and 77, and their captions are not stored.
    for (int i = 0; i < 4; ++i) {
        MakeLabel(GB_SF_Own, "", QString::fromLatin1(sfCaptions[i]), QRect(8, 20 + 19 * i, 100, 18),
                  Qt::AlignRight | Qt::AlignVCenter);
        *sfResults[i] = MakeLabel(GB_SF_Own, sfNames[i], QStringLiteral("N/A"),
                                  QRect(116, 20 + 19 * i, 100, 18));
    }
}

void TForm1::BuildPictureStrip() {
    QWidget* central = centralWidget();
    // In central-widget coordinates the strip spans y = 599 to 674, below the 585-pixel-high page
    // control.
    P_QV = Make<QWidget>(central, "P_QV",
                         QRect(0, kClientHeight - kStatusBarHeight - kPictureStripHeight,
                               kClientWidth, kPictureStripHeight));
    // Order of the pictures in the strip.
    for (const char* code : {"12", "14", "26", "24", "C1", "C23"}) {
        const QString name = QStringLiteral("TI_QV_") + QString::fromLatin1(code);
        // The temporary QByteArray lives until the end of the statement, long enough for Make to
        // copy it into the object name.
        auto* picture = Make<QSvgWidget>(P_QV, name.toLatin1().constData(), QRect(90, 5, 400, 65));
        picture->load(QStringLiteral(":/pictures/solution_%1.svg").arg(QString::fromLatin1(code)));
        picture->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
        picture->hide();
        // The six pictures share one rectangle and all start hidden. Each is stored under its
        // object name, for example "TI_QV_12", and loaded from the Qt resource
        // ":/pictures/solution_12.svg".
        solutionPictures[name] = picture;
    }
    TI_Logo = Make<QSvgWidget>(P_QV, "TI_Logo", QRect(504, 32, 74, 43));
    TI_Logo->load(QStringLiteral(":/pictures/logo.svg"));
    TI_Logo->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
    // Panel1 covers the same rectangle as the pictures and also starts hidden.
    Panel1 = Make<QWidget>(P_QV, "Panel1", QRect(90, 5, 400, 65));
    Panel1->hide();
}

void TForm1::BuildMenus() {
    auto action = [this](QMenu* menu, const char* name, const QString& caption) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    auto separator = [](QMenu* menu, const char* name) {
        QAction* a = menu->addSeparator();
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };

    MenuFile = menuBar()->addMenu(QStringLiteral("&File"));
    MenuFile->setObjectName(QStringLiteral("MenuFile"));
    MenuPrint = action(MenuFile, "MenuPrint", QStringLiteral("&Print ..."));
    MenuPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    MenuPrintToFile = action(MenuFile, "MenuPrintToFile", QStringLiteral("P&rint To File ..."));
    MenuSeparator = separator(MenuFile, "MenuSeparator");
    MenuClose = action(MenuFile, "MenuClose", QStringLiteral("&Close"));

    MenuUnits = menuBar()->addMenu(QStringLiteral("&Units"));
    MenuUnits->setObjectName(QStringLiteral("MenuUnits"));
    MenuMetric = action(MenuUnits, "MenuMetric", QStringLiteral("&Metric"));
    MenuMetric->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    MenuMetric->setToolTip(QStringLiteral("Unavailable. Could change the QV/JX combination"));
    // Using the same text as status tip shows it in the status bar while the item is highlighted.
    MenuMetric->setStatusTip(MenuMetric->toolTip());
    MenuImperial = action(MenuUnits, "MenuImperial", QStringLiteral("&Imperial"));
    MenuImperial->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));

    MenuSearchOption = menuBar()->addMenu(QStringLiteral("&Options"));
    MenuSearchOption->setObjectName(QStringLiteral("MenuSearchOption"));
    MenuSelectCombination =
        action(MenuSearchOption, "MenuSelectCombination", QStringLiteral("&Select QV/JX Combination"));
    MenuSelectSfmin = action(MenuSearchOption, "MenuSelectSfmin", QStringLiteral("S&elect Sfmin"));
    MenuSeparator2 = separator(MenuSearchOption, "MenuSeparator2");
    MenuSelectWallLength =
        action(MenuSearchOption, "MenuSelectWallLength", QStringLiteral("Select &Wall Length"));
    MenuSelectNumberOfSystems = action(MenuSearchOption, "MenuSelectNumberOfSystems",
                                       QStringLiteral("Select &Number Of Systems"));
    MenuSeparator3 = separator(MenuSearchOption, "MenuSeparator3");
    MenuQVCatalogue = action(MenuSearchOption, "MenuQVCatalogue", QStringLiteral("QV/JX From Catalogue"));
    MenuQVOwn = action(MenuSearchOption, "MenuQVOwn", QStringLiteral("Build your QV/JX"));

    MenuHelp = menuBar()->addMenu(QStringLiteral("Hel&p"));
    MenuHelp->setObjectName(QStringLiteral("MenuHelp"));
    MenuAbout = action(MenuHelp, "MenuAbout", QStringLiteral("&About ..."));

    // Radio groups; the marks are set by the handlers only (see SetMenuChecked).
    const std::vector<std::vector<QAction*>> radioGroups = {
        {MenuMetric, MenuImperial},
        {MenuSelectCombination, MenuSelectSfmin},
        {MenuSelectWallLength, MenuSelectNumberOfSystems},
        {MenuQVCatalogue, MenuQVOwn},
    };
    for (const auto& items : radioGroups) {
        auto* group = new QActionGroup(this);
        // ExclusiveOptional lets a group have no checked item at all. Every mark starts out false
        // in m_marks.
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        for (QAction* item : items) {
            item->setCheckable(true);
            group->addAction(item);
            m_marks[item] = false;
            // Undo the toggle Qt makes on a click before the handler decides.
            connect(item, &QAction::triggered, this, [this, items] {
                for (QAction* a : items) {
                    // For example, clicking the already checked Metric item makes Qt uncheck it;
                    // m_marks still holds true, so the check comes back.
                    a->setChecked(m_marks[a]);
                }
            });
        }
    }
    SetMenuChecked(MenuMetric, true);
    SetMenuChecked(MenuSelectCombination, true);
    SetMenuChecked(MenuSelectWallLength, true);
    // Both wall-length options start disabled, although Select Wall Length keeps its check.
    MenuSelectWallLength->setEnabled(false);
    MenuSelectNumberOfSystems->setEnabled(false);
    MenuSeparator3->setVisible(false);
    SetMenuChecked(MenuQVCatalogue, true);
    // The catalogue and built-up options start hidden, together with the separator above them.
    MenuQVCatalogue->setVisible(false);
    MenuQVOwn->setVisible(false);

    PopupMenuPrint = new QMenu(this);
    PopupMenuPrint->setObjectName(QStringLiteral("PopupMenuPrint"));
    PU_Print = action(PopupMenuPrint, "PU_Print", QStringLiteral("Print Selected QVN Combinations"));
    PU_MenuSeparator = separator(PopupMenuPrint, "PU_MenuSeparator");
    PU_ExportToTxtFile =
        action(PopupMenuPrint, "PU_ExportToTxtFile", QStringLiteral("Export Wel, mass && Ix to .txt file"));
    connect(LB_QVJX, &QWidget::customContextMenuRequested, this, [this](QPoint pos) {
        // pos comes in viewport coordinates and is mapped to global coordinates for popup.
        PopupMenuPrint->popup(LB_QVJX->viewport()->mapToGlobal(pos));
    });
    // The keyboard's menu keys open the list's menu at its current line, so that printing
    // and exporting the list need no mouse.
    LB_QVJX->installEventFilter(new ContextMenuKeys(LB_QVJX, [this] {
        // With no current line, visualRect returns an empty rectangle, and the menu opens at the
        // top-left of the list.
        const QRect line = LB_QVJX->visualRect(LB_QVJX->currentIndex());
        // From the keyboard the first item is highlighted, so Enter chooses it at once.
        PopupMenuPrint->popup(LB_QVJX->viewport()->mapToGlobal(line.bottomLeft()));
        PopupMenuPrint->setActiveAction(PU_Print);
    }));
}

// The mark is stored first and then shown. Checking an item clears every other item of its group
// in both places. Unchecking touches only this item, so the group can be left with nothing
// checked.
void TForm1::SetMenuChecked(QAction* item, bool checked) {
    m_marks[item] = checked;
    item->setChecked(checked);
    if (checked && item->actionGroup()) {
        for (QAction* other : item->actionGroup()->actions()) {
            if (other != item) {
                m_marks[other] = false;
                other->setChecked(false);
            }
        }
    }
}

// ---- Start-up ----------------------------------------------------------------------------------

void TForm1::FormCreate() {
    // The UI font is chosen before anything else starts up.
    ChooseUIFont();
    // A Qt main window is its application's taskbar entry already; nothing to change.
    LoadCatalogueFile();
    // A non-zero exit code set while loading the catalogue skips the rest of start-up, including
    // the tables, settings and search.
    if (m_startUpExitCode) {
        return;
    }
    // The tables are built from the catalogue just loaded, so they must come after it and before
    // the settings and the grade lists.
    combinations = BuildCombinationTables(catalogue);

    ReadSettings();

    FillGradeLists();

    // The one search of start-up: after the grade lists, so that it sees the chosen yields.
    if (PageEnabled(TabSheetStresses)) {
        // The search covers indices 0 through CombinationCount - 1, that is, every combination in
        // the tables.
        SearchCombinations(0, combinations.CombinationCount - 1, false);
        ShowCombinationCount();
        ActivatePage(TabSheetStresses);
    } else {
        // When the design page is disabled, no search runs and both search-mode options are
        // disabled.
        MenuSelectCombination->setEnabled(false);
        MenuSelectSfmin->setEnabled(false);
    }
    SetupMaterialListGrid();
    InitPropertiesGrid();
    SetUpStatusBar();
    BuildIntermediaryList();
    Lbl_Sf_Text->hide();
}

// A current family of "Segoe UI" in any letter case is returned unchanged. Otherwise the first
// installed name in the list wins, spelled as in the list. For example, "Tahoma" with "tahoma" and
// "DejaVu Sans" installed gives "Tahoma". If none is installed, "Segoe UI" is returned and the
// substitution set in BuildWindow applies when it is missing.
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

// The 9-point size replaces the 11-pixel size set in BuildWindow. Child widgets that set their own
// font keep it.
void TForm1::ChooseUIFont() {
    QFont f = font();
    f.setFamily(UIFontFamily(f.family(), QFontDatabase::families()));
    f.setPointSize(9);
    setFont(f);
}

void TForm1::SetUpStatusBar() {
    // 300 pixels at 96 DPI scales by the screen's DPI. For example, 120 DPI gives 375 and 144 DPI
    // gives 450.
    SB1Panel0->setFixedWidth(
        static_cast<int>(std::nearbyint(300.0 * m_platform.ScreenPixelsPerInch() / 96.0)));
    // The whole status bar and both panels use Arial at 8 points.
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    statusBar()->setFont(f);
    SB1Panel0->setFont(f);
    SB1Panel1->setFont(f);
}

// Panel 0 is SB1Panel0, and any other number, for example 5, selects SB1Panel1.
void TForm1::SetPanel(int panel, const QString& text) {
    (panel == 0 ? SB1Panel0 : SB1Panel1)->setText(text);
}

// Uses the same mapping as SetPanel: 0 reads panel 0, and every other number reads panel 1.
QString TForm1::PanelText(int panel) const { return (panel == 0 ? SB1Panel0 : SB1Panel1)->text(); }

} // namespace qvjx
