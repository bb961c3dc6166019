// The Material List page: the element lengths with their marks, the wall size, the sketch and
// the material list grid.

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

#include "app/mainwindow/QtText.h"
#include "app/mainwindow/StressesUnit1.h"
#include "app/mainwindow/WidgetFactory.h"

namespace qvjx {

using namespace build;

// Builds the page's widgets at fixed pixel positions and stores them in the form's members. The
// texts of the six edits and the total label come from the document, so a rebuilt page shows the
// stored state.
void TForm1::BuildMaterialListPage() {
    QWidget* page = TabSheetMaterialList;

    GB_LengthQVJX = MakeGroup(page, "GB_LengthQVJX", QStringLiteral("  Length of elements  "),
                              QRect(10, 3, 400, 145));
    // Each row holds the addresses of the members it fills, so one loop creates the caption, edit,
    // unit and mark for every length field.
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
    // The rows must stay in the order QV, WT, YP, JX. field indexes doc.lengthFields.texts in this
    // order, and the handlers index by LengthField in the same order.
    const Row rows[] = {
        {&Lbl_LengthQV, "Lbl_LengthQV", "QVN", "QVN, YP connectors between QVN & comb. C1 / C23",
         &LblEdit_LengthQV, "LblEdit_LengthQV", &Lbl_LengthQVUnits, "Lbl_LengthQVUnits",
         &Image_ok_QV, "Image_ok_QV"},
        {&Lbl_LengthWT, "Lbl_LengthWT", "WTD / WTU", "Connectors to JX ssp, on front flange ",
         &LblEdit_LengthWT, "LblEdit_LengthWT", &Lbl_LengthWTUnits, "Lbl_LengthWTUnits",
         &Image_Ok_WT, "Image_Ok_WT"},
        {&Lbl_LengthYP, "Lbl_LengthYP", "YP (sol 14/26)",
         "Connectors on rear flange, outside (sol. 14 && 26)   ", &LblEdit_LengthYP,
         "LblEdit_LengthYP", &Lbl_LengthYPUnits, "Lbl_LengthYPUnits", &Image_Ok_YP, "Image_Ok_YP"},
        {&Lbl_LengthJX, "Lbl_LengthJX", "JX", "Infill double steel sheet pile sections ",
         &LblEdit_LengthJX, "LblEdit_LengthJX", &Lbl_LengthJXUnits, "Lbl_LengthJXUnits",
         &Image_Ok_JX, "Image_Ok_JX"},
    };
    // Rows start 24 pixels into the group and are 29 apart, so the four rows sit at 24, 53, 82 and
    // 111.
    int y = 24;
    std::size_t field = 0;
    for (const Row& r : rows) {
        *r.label = MakeLabel(GB_LengthQVJX, r.labelName, QString::fromUtf8(r.caption),
                             QRect(10, y, 90, 21));
        (*r.label)->setToolTip(QString::fromUtf8(r.hint));
        *r.edit = MakeEdit(GB_LengthQVJX, r.editName, Utf8(doc.lengthFields.texts[field++]),
                           QRect(104, y, 70, 21));
        *r.unit = MakeLabel(GB_LengthQVJX, r.unitName, QStringLiteral("m"), QRect(184, y, 24, 21));
        *r.image = MakeLabel(GB_LengthQVJX, r.imageName, QString(), QRect(212, y, 21, 21));
        y += 29;
    }
    // The YP mark starts hidden. FillMaterialListSections shows it when YP is enabled.
    Image_Ok_YP->hide();
    // Sits to the right of the marks and wraps, since the handlers write range hints and messages
    // to it.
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
    Edit_LengthWall = MakeEdit(GB_WallLength, "Edit_LengthWall", Utf8(doc.wall.lengthText),
                               QRect(120, 22, 60, 21));
    Lbl_LengthWallUnits = MakeLabel(GB_WallLength, "Lbl_LengthWallUnits", QStringLiteral("m"),
                                    QRect(184, 22, 20, 21));
    Buddy(Lbl_LengthWall, Edit_LengthWall);
    Lbl_NbOfSystems = MakeLabel(GB_WallLength, "Lbl_NbOfSystems", QStringLiteral("&Nb of Systems"),
                                QRect(10, 47, 110, 21));
    Edit_NbOfSystems = MakeEdit(GB_WallLength, "Edit_NbOfSystems", Utf8(doc.wall.systemsText),
                                QRect(120, 47, 60, 21));
    // Starts disabled. The number-of-systems menu handler enables it, and the wall-length one
    // disables it again.
    Edit_NbOfSystems->setEnabled(false);
    Buddy(Lbl_NbOfSystems, Edit_NbOfSystems);
    Lbl_LengthTotalWall = MakeLabel(GB_WallLength, "Lbl_LengthTotalWall",
                                    QStringLiteral("Total Wall Length"), QRect(10, 72, 110, 21));
    // Right-aligned like the other result labels; it starts with the total text kept in the
    // document.
    Lbl_LengthTotalWallResults =
        MakeLabel(GB_WallLength, "Lbl_LengthTotalWallResults", Utf8(doc.wall.totalText),
                  QRect(120, 72, 60, 21), Qt::AlignRight | Qt::AlignVCenter);
    Lbl_LengthTotalWallUnits = MakeLabel(GB_WallLength, "Lbl_LengthTotalWallUnits",
                                         QStringLiteral("m"), QRect(184, 72, 20, 21));
    Lbl_Width_Sys = MakeLabel(GB_WallLength, "Lbl_Width_Sys", QStringLiteral("System width"),
                              QRect(210, 22, 100, 21));
    Lbl_Width_SysResults = MakeLabel(GB_WallLength, "Lbl_Width_SysResults", QString(),
                                     QRect(306, 22, 50, 21), Qt::AlignRight | Qt::AlignVCenter);
    Lbl_Width_SysUnits =
        MakeLabel(GB_WallLength, "Lbl_Width_SysUnits", QStringLiteral("m"), QRect(360, 22, 36, 21));
    Lbl_Weight_m2 = MakeLabel(GB_WallLength, "Lbl_Weight_m2", QStringLiteral("Mass of system"),
                              QRect(210, 47, 100, 21));
    Lbl_Weight_m2Results = MakeLabel(GB_WallLength, "Lbl_Weight_m2Results", QStringLiteral("0"),
                                     QRect(306, 47, 50, 21), Qt::AlignRight | Qt::AlignVCenter);
    Lbl_Weight_m2Units = MakeLabel(GB_WallLength, "Lbl_Weight_m2Units", QString::fromUtf8("kg/m²"),
                                   QRect(360, 47, 36, 21));

    GB_Sketch_QV =
        MakeGroup(page, "GB_Sketch_QV", QStringLiteral(" QV-N sketch "), QRect(420, 5, 170, 255));
    I_Sketch_QV =
        MakeLabel(GB_Sketch_QV, "I_Sketch_QV", QString(), QRect(8, 20, 154, 226), Qt::AlignCenter);
    // Hidden at start. The sketch is also toggled by a click on I_Sketch_QV, which
    // ConnectMaterialListHandlers wires to the same handler.
    SB_Sketch_QV = Make<QPushButton>(GB_Sketch_QV, "SB_Sketch_QV", QRect(140, 226, 24, 24));
    SB_Sketch_QV->setText(QStringLiteral("Show sketch"));
    SB_Sketch_QV->setToolTip(QStringLiteral("Show / hide the QV-N sketch"));
    SB_Sketch_QV->hide();

    Lbl_QVCombination = MakeLabel(page, "Lbl_QVCombination", QStringLiteral("QVN Combination"),
                                  QRect(10, 268, 580, 26), Qt::AlignCenter);
    // The size is set in pixels, so it does not follow the screen's pixels per inch as a point
    // size would.
    QFont title(QStringLiteral("Tahoma"));
    title.setPixelSize(15);
    title.setBold(true);
    Lbl_QVCombination->setFont(title);

    // Its column widths, row heights and horizontal position are set by SetupMaterialListGrid.
    MaterialList = MakeGrid(page, "MaterialList", QRect(10, 303, 580, 227), 8, 9, 2);
}

} // namespace qvjx
