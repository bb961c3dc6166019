// The built-up page: a king pile and a sheet pile picked by hand in radio groups.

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

#include "app/mainwindow/StressesUnit1.h"
#include "app/mainwindow/WidgetFactory.h"

namespace qvjx {

using namespace build;

void TForm1::BuildBuiltUpPage() {
    QWidget* page = TabSheetStresses_Own;

    GB_InputData_Own = MakeGroup(page, "GB_InputData_Own", QStringLiteral("  Input Data  "),
                                 QRect(10, 20, 301, 151));
    // The three rows share index i across these parallel arrays; a row added to one array must be
    // added to all, and the loop bound must follow.
    const char* captions[] = {"&Bending Moment", "&Compression Load", "&Deflection"};
    QLineEdit** edits[] = {&Edit_Moment_Own, &Edit_Load_Own, &Edit_Deflection_Own};
    const char* editNames[] = {"Edit_Moment_Own", "Edit_Load_Own", "Edit_Deflection_Own"};
    QLabel** units[] = {&Lbl_MomentUnit_Own, &Lbl_LoadUnit_Own, &Lbl_DeflectionUnit_Own};
    const char* unitNames[] = {"Lbl_MomentUnit_Own", "Lbl_LoadUnit_Own", "Lbl_DeflectionUnit_Own"};
    const char* unitTexts[] = {"kNm/m", "kN/m", "cm"};
    for (int i = 0; i < 3; ++i) {
        // Rows fall at y = 30, 68 and 106, each caption left of its box and the unit label right
        // of it.
        const int y = 30 + 38 * i;
        auto* label = MakeLabel(GB_InputData_Own, "", QString::fromLatin1(captions[i]),
                                QRect(10, y, 115, 21));
        *edits[i] =
            MakeEdit(GB_InputData_Own, editNames[i], QStringLiteral("0"), QRect(130, y, 80, 21));
        *units[i] = MakeLabel(GB_InputData_Own, unitNames[i], QString::fromLatin1(unitTexts[i]),
                              QRect(218, y, 70, 21));
        Buddy(label, *edits[i]);
    }

    // The blanks in the title push its last words toward the right of the group.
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

    // Created empty; BuildIntermediaryList later fills it through SetItems with the catalogue's
    // intermediaries.
    RG_Intermediary_Own =
        MakeRadioGroup(page, "RG_Intermediary_Own", QStringLiteral("  Intermediary Sheet Piles  "),
                       QRect(10, 330, 301, 101), {});
    // These item texts, leading blanks included, are what CheckedText returns and
    // ComputeBuiltUpSystem stores in doc.builtUpChoices, so changing them changes the stored
    // choice.
    RG_QV_Own =
        MakeRadioGroup(page, "RG_QV_Own", QStringLiteral(" QV "), QRect(320, 20, 71, 151),
                       {QStringLiteral(" 575"), QStringLiteral(" 775"), QStringLiteral(" 975")});
    RG_QV_Thick_Own = MakeRadioGroup(
        page, "RG_QV_Thick_Own", QStringLiteral(" Thick."), QRect(406, 20, 65, 151),
        {QStringLiteral(" A"), QStringLiteral(" B"), QStringLiteral(" C"), QStringLiteral(" D")});
    RG_QV_Comb_Own = MakeRadioGroup(
        page, "RG_QV_Comb_Own", QStringLiteral("Solution "), QRect(484, 20, 65, 151),
        {QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("24"), QStringLiteral("26")});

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
    // One row per result: a caption with its tooltip hint, a right-aligned result starting as N/A,
    // and a unit; the pointers fill the form's members in place.
    const PropRow props[] = {
        {"Wx (QV) :", "Section modulus of the QV king pile", &Lbl_SxQV_Res, "Lbl_SxQV_Res",
         &Lbl_Sx_Units, "Lbl_Sx_Units", "cm³/m"},
        {"Wx (WT/YP) :", "Section modulus for the WT/YP connectors in the QV/JX system",
         &Lbl_SxWTYP_Res, "Lbl_SxWTYP_Res", &Lbl_Sx_Units_b, "Lbl_Sx_Units_b", "cm³/m"},
        {"Ax system :", "Steel section of QV/JX system (JX not included)", &Lbl_AxSystem_Res,
         "Lbl_AxSystem_Res", &Lbl_Ax_Units, "Lbl_Ax_Units", "cm²/m"},
        {"Ix system :", "Moment of inertia of QV/JX system", &Lbl_IxSystem_Res, "Lbl_IxSystem_Res",
         &Lbl_Ix_Units, "Lbl_Ix_Units", "cm4/m"},
        {"mass, JX =  60% :", "length of JX piles = 60% of length QV sheet piles",
         &Lbl_Weight_A_60_Res, "Lbl_Weight_A_60_Res", &Lbl_g_Units, "Lbl_g_Units", "kg/m²"},
        {"mass, JX =100% :", "length of JX piles = 100% of length QV sheet piles",
         &Lbl_Weight_A_100_Res, "Lbl_Weight_A_100_Res", &Lbl_g_Units_b, "Lbl_g_Units_b", "kg/m²"},
    };
    int y = 20;
    for (const PropRow& p : props) {
        // fromUtf8 is needed for the unit texts, whose ³ and ² would each turn into two characters
        // through fromLatin1.
        auto* caption =
            MakeLabel(GB_Properties, "", QString::fromUtf8(p.caption), QRect(8, y, 100, 18));
        caption->setToolTip(QString::fromUtf8(p.hint));
        *p.result = MakeLabel(GB_Properties, p.resultName, QStringLiteral("N/A"),
                              QRect(110, y, 64, 18), Qt::AlignRight | Qt::AlignVCenter);
        *p.unit = MakeLabel(GB_Properties, p.unitName, QString::fromUtf8(p.unitText),
                            QRect(180, y, 48, 18));
        // Rows step 20 px from y = 20, so the sixth ends at 138, inside the 141-px box.
        y += 20;
    }

    GB_SF_Own = MakeGroup(page, "GB_SF_Own", QStringLiteral("  Safety Factors Sf "),
                          QRect(320, 330, 231, 100));
    // The group's tooltip gives the safety-factor formula; the labels here only show results set
    // elsewhere.
    GB_SF_Own->setToolTip(QStringLiteral("Sf = fyk / ((M + N * f) / Sx + N / Ax)"));
    const char* sfCaptions[] = {"QV  :", "WT / YP  :", " JX  :", "  Minimum Sf  "};
    QLabel** sfResults[] = {&Lbl_SfQVResult_Own, &Lbl_SfWTYPResult_Own, &Lbl_SfJXResult_Own,
                            &Lbl_SfMin_Own};
    const char* sfNames[] = {"Lbl_SfQVResult_Own", "Lbl_SfWTYPResult_Own", "Lbl_SfJXResult_Own",
                             "Lbl_SfMin_Own"};
    // Four rows at y = 20, 39, 58 and 77; the captions are right-aligned so they end just before
    // the results at x = 116.
    for (int i = 0; i < 4; ++i) {
        MakeLabel(GB_SF_Own, "", QString::fromLatin1(sfCaptions[i]), QRect(8, 20 + 19 * i, 100, 18),
                  Qt::AlignRight | Qt::AlignVCenter);
        *sfResults[i] = MakeLabel(GB_SF_Own, sfNames[i], QStringLiteral("N/A"),
                                  QRect(116, 20 + 19 * i, 100, 18));
    }
}

void RadioGroup::SetItems(const QStringList& texts, int columns) {
    constexpr int kTop = 20, kStep = 24, kHeight = 20, kLeft = 8, kRightMargin = 4;
    // Old buttons are deleted before new ones are made, so calling SetItems again replaces the
    // group's items rather than adding to them.
    for (QRadioButton* item : items) {
        delete item;
    }
    items.clear();
    // With no texts or no usable column count the group stays empty with nothing checked, and
    // CheckedText then returns an empty string.
    if (texts.isEmpty() || columns < 1) {
        return;
    }
    // Items fill column by column. With 5 texts in 2 columns of a 301-px box, rows = 3 and column
    // width = (301 - 8 - 4) / 2 = 144, so item 3 lands in column 1, row 0, at (152, 20).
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
    // The first item starts checked, so a freshly filled group always has a choice.
    items.front()->setChecked(true);
}

QString RadioGroup::CheckedText() const {
    // Radio buttons sharing the box as parent are auto-exclusive in Qt, so at most one is checked
    // and the first match is the choice.
    for (const QRadioButton* item : items) {
        if (item->isChecked()) {
            return item->text();
        }
    }
    return QString();
}

} // namespace qvjx
