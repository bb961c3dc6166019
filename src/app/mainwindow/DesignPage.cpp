// The Design page: the loads, the filters, the grades, the combination list and the
// properties of the selected combination.

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTableWidget>
#include <cmath>

#include "app/mainwindow/QtText.h"
#include "app/mainwindow/StressesUnit1.h"
#include "app/mainwindow/WidgetFactory.h"
#include "app/widgets/CombinationListModel.h"
#include "app/widgets/EventBinder.h"

namespace qvjx {

using namespace build;

// Builds every control of the Design page on TabSheetStresses at fixed pixel rectangles and stores
// each one in its member pointer. Groups are children of the page, and each control is a child of
// its group. Starting texts for the edit boxes come from doc.texts.
void TForm1::BuildDesignPage() {
    QWidget* page = TabSheetStresses;

    GB_Input =
        MakeGroup(page, "GB_Input", QStringLiteral("  Input Data  "), QRect(10, 10, 270, 140));
    GB_Input->setAutoFillBackground(true);
    GB_Input->setBackgroundRole(QPalette::Midlight);
    // One input line: a caption label, an edit box and a unit label. The address of each member
    // pointer lets one loop fill all three. The text field is a reference into doc.texts; it is
    // only read while rows exists inside this method.
    struct Row {
        QLabel** label;
        const char* labelName;
        const char* caption;
        QLineEdit** edit;
        const char* editName;
        QLabel** unit;
        const char* unitName;
        const char* unitText;
        const std::string& text;
    };
    const Row rows[] = {
        {&Lbl_Moment, "Lbl_Moment", "&Bending Moment", &Edit_Moment, "Edit_Moment", &Lbl_MomentUnit,
         "Lbl_MomentUnit", "kNm/m", doc.texts.moment},
        {&Lbl_Load, "Lbl_Load", "&Compression Load", &Edit_Load, "Edit_Load", &Lbl_LoadUnit,
         "Lbl_LoadUnit", "kN/m", doc.texts.load},
        {&Lbl_Deflection, "Lbl_Deflection", "&Deflection", &Edit_Deflection, "Edit_Deflection",
         &Lbl_DeflectionUnit, "Lbl_DeflectionUnit", "cm", doc.texts.deflection},
    };
    // The rows are placed at y = 28, 64 and 100, stepping 36. Each row has the caption at x 10,
    // the edit at x 124 and the unit at x 202, all 21 pixels high, inside the 150-high group.
    int y = 28;
    for (const Row& r : rows) {
        *r.label =
            MakeLabel(GB_Input, r.labelName, QString::fromUtf8(r.caption), QRect(10, y, 112, 21));
        *r.edit = MakeEdit(GB_Input, r.editName, Utf8(r.text), QRect(124, y, 72, 21));
        *r.unit =
            MakeLabel(GB_Input, r.unitName, QString::fromUtf8(r.unitText), QRect(202, y, 64, 21));
        // Pairs each caption with its edit box, so the letter marked by & in the caption (B, C, D)
        // belongs to that box.
        Buddy(*r.label, *r.edit);
        y += 36;
    }
    Lbl_Load->setToolTip(
        QStringLiteral("i.e. vertical loads from crane rails, battered anchors, ... "));

    GB_KingPiles = MakeGroup(page, "GB_KingPiles", QStringLiteral(" QVN King Piles "),
                             QRect(10, 155, 270, 105));
    Lbl_QVN =
        MakeLabel(GB_KingPiles, "Lbl_QVN", QStringLiteral("&King piles"), QRect(10, 28, 76, 21));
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
    // Same pattern as Row, but with a combo box instead of an edit and unit, and with a tooltip on
    // the label.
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
    // Grade rows are placed at y = 32, 76 and 120, stepping 44. Each combo sits one pixel higher
    // (31, 75, 119) so that its 22-pixel height centres on the 21-pixel label.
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
    // Its rectangle (82..262, 118..144) encloses the JX combo (84..260, 119..141). lower() keeps
    // it behind the combo, so it only shows once the combo is hidden.
    Bevel1->setFrameShape(QFrame::NoFrame);
    Bevel1->lower();

    GB_Sfmin =
        MakeGroup(page, "GB_Sfmin", QStringLiteral("  Minimum Sf  "), QRect(290, 10, 300, 55));
    // The result label and the Sf edit boxes share the same strip of GB_Sfmin. Because the two
    // edits are hidden just below, the label is what shows at first.
    Lbl_SfminResult = MakeLabel(GB_Sfmin, "Lbl_SfminResult", QStringLiteral("N/A"),
                                QRect(10, 20, 280, 28), Qt::AlignCenter);
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(12);
    arial.setBold(true);
    // A fixed 12-pixel bold face, so the minimum Sf result does not follow the window's font size.
    Lbl_SfminResult->setFont(arial);
    Edit_Sfmin = MakeEdit(GB_Sfmin, "Edit_Sfmin", Utf8(doc.texts.sfmin), QRect(30, 22, 70, 22));
    Lbl_Sf_Text = MakeLabel(GB_Sfmin, "Lbl_Sf_Text", QStringLiteral("=< Sf =<"),
                            QRect(105, 22, 90, 22), Qt::AlignCenter);
    Edit_SfMax = MakeEdit(GB_Sfmin, "Edit_SfMax", Utf8(doc.texts.sfmax), QRect(200, 22, 70, 22));
    Edit_SfMax->setToolTip(
        QStringLiteral("Use this Edit box to limit the amount of QV/JX combinations shown"));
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
    Lbl_QVResult =
        MakeLabel(GB_SafetyFactors, "Lbl_QVResult", QStringLiteral("N/A"), QRect(130, 18, 100, 18));
    Lbl_WTYPResult = MakeLabel(GB_SafetyFactors, "Lbl_WTYPResult", QStringLiteral("N/A"),
                               QRect(130, 37, 100, 18));
    Lbl_JXResult =
        MakeLabel(GB_SafetyFactors, "Lbl_JXResult", QStringLiteral("N/A"), QRect(130, 56, 100, 18));

    GB_SheetPiles = MakeGroup(page, "GB_SheetPiles", QStringLiteral(" Sheet Piles "),
                              QRect(290, 155, 300, 105));
    LB_SheetPiles = Make<ItemListBox>(GB_SheetPiles, "LB_SheetPiles", QRect(10, 20, 280, 78));
    LB_SheetPiles->setSelectionMode(QAbstractItemView::SingleSelection);
    LB_SheetPiles->setToolTip(QString());

    GB_QVJX = MakeGroup(page, "GB_QVJX",
                        QString::fromUtf8("   QVN / JX Comb.                       Wel (cm³/m)  "),
                        QRect(290, 265, 300, 165));
    LB_QVJX = Make<ListBox>(GB_QVJX, "LB_QVJX", QRect(10, 20, 280, 106));
    // The model is parented to the form, so Qt deletes it with the window rather than with the
    // list view.
    m_listModel = new CombinationListModel(this);
    LB_QVJX->setModel(m_listModel);
    LB_QVJX->setUniformItemSizes(true);
    LB_QVJX->setSelectionMode(QAbstractItemView::SingleSelection);
    LB_QVJX->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LB_QVJX->setContextMenuPolicy(Qt::CustomContextMenu);
    {
        // Tab stops every 55 dialog units (a dialog unit is a quarter of the average
        // character width).
        const int tabStop = std::max(1, 55 * LB_QVJX->fontMetrics().averageCharWidth() / 4);
        // The delegate is parented to the list, so its lifetime follows the list's.
        LB_QVJX->setItemDelegate(new TabStopDelegate(tabStop, LB_QVJX));
    }
    // Occupies exactly the rectangle of LB_QVJX and starts hidden. Showing it in place of the
    // combination list is left to other handlers.
    LB_Empty = Make<QListWidget>(GB_QVJX, "LB_Empty", QRect(10, 20, 280, 106));
    LB_Empty->hide();
    Lbl_Sorting =
        MakeLabel(GB_QVJX, "Lbl_Sorting", QStringLiteral("&Sort order"), QRect(10, 134, 70, 22));
    CB_Sorting = MakeCombo(GB_QVJX, "CB_Sorting", QRect(84, 133, 206, 22));
    CB_Sorting->setToolTip(QStringLiteral("Sort order of the combinations"));
    // The item order here is the index space for doc.filters.sortOrder: ApplyDesign selects a
    // file's sort order by this same index, so reordering kSortOrderTexts changes what saved
    // indices mean.
    for (const char* text : kSortOrderTexts) {
        CB_Sorting->addItem(QString::fromLatin1(text));
    }
    // Index 0 is the default order until a design file or the user picks another.
    CB_Sorting->setCurrentIndex(0);
    Buddy(Lbl_Sorting, CB_Sorting);

    GB_SystemProperties =
        MakeGroup(page, "GB_SystemProperties", QStringLiteral(" System properties "),
                  QRect(10, 435, 580, 115));
    SG_Properties = MakeGrid(GB_SystemProperties, "SG_Properties", QRect(10, 20, 560, 85), 8, 3, 2);
    // The grid was laid out for an 8-point face; larger text would clip the quantity names.
    QFont gridFont = SG_Properties->font();
    gridFont.setPointSize(8);
    SG_Properties->setFont(gridFont);
    // With eliding off, an over-long cell is cut at its edge rather than shortened with an
    // ellipsis.
    SG_Properties->setTextElideMode(Qt::ElideNone);
}

} // namespace qvjx
