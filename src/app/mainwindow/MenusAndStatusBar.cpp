// The main menu, the list's popup menu, their check marks, and the status bar's panels.

#include <QActionGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <cmath>
#include <functional>
#include <string>

#include "app/mainwindow/StressesUnit1.h"
#include "app/mainwindow/WidgetFactory.h"
#include "app/platform/Platform.h"
#include "settings/Settings.h"

namespace qvjx {

using namespace build;

namespace {

// Opens a control's context menu from the keyboard: the Menu key and Shift+F10.
class ContextMenuKeys final : public QObject {
public:
    // Parenting the filter to the watched control makes Qt delete the filter together with that
    // control.
    ContextMenuKeys(QObject* parent, std::function<void()> open)
        : QObject(parent), m_open(std::move(open)) {}

protected:
    // Only the bare Menu key or Shift+F10 counts, because the modifiers must match exactly, so
    // Ctrl+Shift+F10 passes through. Returning true consumes the key, so the control itself never
    // sees it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier) ||
                (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
                m_open();
                return true;
            }
        }
        // Any other event goes to the base filter, which lets it through unchanged.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_open;
};

} // namespace

// LB_QVJX must already exist when this runs, since the popup menu and the key filter are bound to
// it.
void TForm1::BuildMenus() {
    // Each item gets an object name from the given Latin-1 text as well as its caption; the
    // separators below are named the same way.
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
    MenuNew = action(MenuFile, "MenuNew", QStringLiteral("&New"));
    MenuNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    MenuOpen = action(MenuFile, "MenuOpen", QStringLiteral("&Open ..."));
    MenuOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    MenuSave = action(MenuFile, "MenuSave", QStringLiteral("&Save"));
    MenuSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    MenuSaveAs = action(MenuFile, "MenuSaveAs", QStringLiteral("Save &As ..."));
    MenuSaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    // The recent files, shown by ShowRecentFiles when there are any.
    MenuSeparatorRecent = separator(MenuFile, "MenuSeparatorRecent");
    // Makes kMaxRecentFiles hidden, captionless slots. They are named from i + 1, so with i = 0
    // the first is MenuRecentFile1.
    for (std::size_t i = 0; i < kMaxRecentFiles; ++i) {
        QAction* item =
            action(MenuFile, ("MenuRecentFile" + std::to_string(i + 1)).c_str(), QString());
        item->setVisible(false);
        MenuRecentFiles.push_back(item);
    }
    MenuSeparatorFiles = separator(MenuFile, "MenuSeparatorFiles");
    MenuPrint = action(MenuFile, "MenuPrint", QStringLiteral("&Print ..."));
    MenuPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    MenuPrintToFile = action(MenuFile, "MenuPrintToFile", QStringLiteral("P&rint To File ..."));
    MenuSeparator = separator(MenuFile, "MenuSeparator");
    MenuClose = action(MenuFile, "MenuClose", QStringLiteral("&Close"));

    MenuUnits = menuBar()->addMenu(QStringLiteral("&Units"));
    MenuUnits->setObjectName(QStringLiteral("MenuUnits"));
    MenuMetric = action(MenuUnits, "MenuMetric", QStringLiteral("&Metric"));
    MenuMetric->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    // The same hint is set as the status tip, so the status bar shows it while the item is
    // highlighted.
    MenuMetric->setToolTip(QStringLiteral("Unavailable. Could change the QV/JX combination"));
    MenuMetric->setStatusTip(MenuMetric->toolTip());
    MenuImperial = action(MenuUnits, "MenuImperial", QStringLiteral("&Imperial"));
    MenuImperial->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));

    MenuSearchOption = menuBar()->addMenu(QStringLiteral("&Options"));
    MenuSearchOption->setObjectName(QStringLiteral("MenuSearchOption"));
    MenuSelectCombination = action(MenuSearchOption, "MenuSelectCombination",
                                   QStringLiteral("&Select QV/JX Combination"));
    MenuSelectSfmin = action(MenuSearchOption, "MenuSelectSfmin", QStringLiteral("S&elect Sfmin"));
    MenuSeparator2 = separator(MenuSearchOption, "MenuSeparator2");
    MenuSelectWallLength =
        action(MenuSearchOption, "MenuSelectWallLength", QStringLiteral("Select &Wall Length"));
    MenuSelectNumberOfSystems = action(MenuSearchOption, "MenuSelectNumberOfSystems",
                                       QStringLiteral("Select &Number Of Systems"));
    MenuSeparator3 = separator(MenuSearchOption, "MenuSeparator3");
    MenuQVCatalogue =
        action(MenuSearchOption, "MenuQVCatalogue", QStringLiteral("QV/JX From Catalogue"));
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
    // ExclusiveOptional lets at most one item per group be checked, yet also allows none. Each
    // lambda captures its group's list by value, so it stays valid after radioGroups is gone.
    for (const auto& items : radioGroups) {
        auto* group = new QActionGroup(this);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        for (QAction* item : items) {
            item->setCheckable(true);
            group->addAction(item);
            // m_marks holds the mark each item should show; only SetMenuChecked changes it, and
            // the triggered lambda restores the checks from it.
            m_marks[item] = false;
            // Undo the toggle Qt makes on a click before the handler decides.
            connect(item, &QAction::triggered, this, [this, items] {
                // The whole group is restored, because in an exclusive group a click can also
                // clear the other item.
                for (QAction* a : items) {
                    a->setChecked(m_marks[a]);
                }
            });
        }
    }
    // Each group starts with its first item marked. Wall length and number of systems stay
    // disabled until the material list page enables them.
    SetMenuChecked(MenuMetric, true);
    SetMenuChecked(MenuSelectCombination, true);
    SetMenuChecked(MenuSelectWallLength, true);
    MenuSelectWallLength->setEnabled(false);
    MenuSelectNumberOfSystems->setEnabled(false);
    MenuSeparator3->setVisible(false);
    SetMenuChecked(MenuQVCatalogue, true);
    // The catalogue and built-up pair stays hidden along with its separator, though its mark is
    // still set.
    MenuQVCatalogue->setVisible(false);
    MenuQVOwn->setVisible(false);

    PopupMenuPrint = new QMenu(this);
    PopupMenuPrint->setObjectName(QStringLiteral("PopupMenuPrint"));
    PU_Print =
        action(PopupMenuPrint, "PU_Print", QStringLiteral("Print Selected QVN Combinations"));
    PU_MenuSeparator = separator(PopupMenuPrint, "PU_MenuSeparator");
    PU_ExportToTxtFile = action(PopupMenuPrint, "PU_ExportToTxtFile",
                                QStringLiteral("Export Wel, mass && Ix to .txt file"));
    // The requested point is in viewport coordinates, so it is mapped through the viewport to the
    // screen. Qt sends this signal only when the list's context menu policy is
    // Qt::CustomContextMenu.
    connect(LB_QVJX, &QWidget::customContextMenuRequested, this,
            [this](QPoint pos) { PopupMenuPrint->popup(LB_QVJX->viewport()->mapToGlobal(pos)); });
    // The keyboard's menu keys open the list's menu at its current line, so that printing
    // and exporting the list need no mouse.
    LB_QVJX->installEventFilter(new ContextMenuKeys(LB_QVJX, [this] {
        // With no current item, visualRect returns an empty rectangle, so the menu opens near the
        // viewport's top-left corner.
        const QRect line = LB_QVJX->visualRect(LB_QVJX->currentIndex());
        // From the keyboard the first item is highlighted, so Enter chooses it at once.
        PopupMenuPrint->popup(LB_QVJX->viewport()->mapToGlobal(line.bottomLeft()));
        PopupMenuPrint->setActiveAction(PU_Print);
    }));
}

// Keeps m_marks and the visible checks in step. Checking an item clears every other item of its
// group, for example SetMenuChecked(MenuImperial, true) unchecks MenuMetric. Unchecking touches
// nothing else, so a group can be left with no mark.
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

void TForm1::SetUpStatusBar() {
    // Panel 0 is 300 pixels at 96 pixels per inch and scales with the screen: at 144 it becomes
    // 300 * 144 / 96 = 450. nearbyint rounds a fraction such as 412.5 in the current rounding
    // mode, which by default is to even, giving 412.
    SB1Panel0->setFixedWidth(
        static_cast<int>(std::nearbyint(300.0 * m_platform.ScreenPixelsPerInch() / 96.0)));
    // The status bar and both of its panels get the same 8 pt font, so the panels are set
    // explicitly too.
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    statusBar()->setFont(f);
    SB1Panel0->setFont(f);
    SB1Panel1->setFont(f);
}

// Every panel number other than 0 selects panel 1, so 2 or -1 also write to SB1Panel1.
void TForm1::SetPanel(int panel, const QString& text) {
    (panel == 0 ? SB1Panel0 : SB1Panel1)->setText(text);
}

// Uses the same mapping as SetPanel, so a number other than 0 reads panel 1.
QString TForm1::PanelText(int panel) const { return (panel == 0 ? SB1Panel0 : SB1Panel1)->text(); }

} // namespace qvjx
