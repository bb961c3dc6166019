// Window side of the unit systems: the unit captions of each system and the two menu
// commands that switch between them and convert everything on screen.

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTableWidget>

#include "app/mainwindow/QtText.h"
#include "app/mainwindow/StressesUnit1.h"
#include "app/platform/Platform.h"
#include "design/PropertyGrid.h"
#include "units/UnitSwitch.h"

namespace qvjx {

QString TForm1::LengthUnitText() const { return Utf8(UnitLabels(doc.MetricUnits).length); }

void TForm1::ApplyUnitLabels(const UnitLabelTexts& t) {
    for (QLabel* l : {Lbl_MomentUnit, Lbl_MomentUnit_Own}) {
        l->setText(Utf8(t.moment));
    }
    for (QLabel* l : {Lbl_LoadUnit, Lbl_LoadUnit_Own}) {
        l->setText(Utf8(t.load));
    }
    for (QLabel* l : {Lbl_DeflectionUnit, Lbl_DeflectionUnit_Own}) {
        l->setText(Utf8(t.deflection));
    }
    GB_QVJX->setTitle(Utf8(CombinationGroupCaption(ListLineCount(), doc.MetricUnits, true)));
    GB_SteelGrades->setTitle(Utf8(t.steelGradesCaption));
    GB_SteelGrades_Own->setTitle(Utf8(t.steelGradesOwnCaption));
    const auto units = PropertyGridUnits(doc.MetricUnits);
    for (int col = 0; col < kPropertyColumns; ++col) {
        SG_Properties->item(1, col)->setText(Utf8(units[static_cast<std::size_t>(col)]));
    }
    for (QLabel* l : {Lbl_LengthQVUnits, Lbl_LengthWTUnits, Lbl_LengthYPUnits, Lbl_LengthJXUnits,
                      Lbl_LengthWallUnits, Lbl_LengthTotalWallUnits, Lbl_Width_SysUnits}) {
        l->setText(Utf8(t.length));
    }
    for (QLabel* l : {Lbl_Weight_m2Units, Lbl_g_Units, Lbl_g_Units_b}) {
        l->setText(Utf8(t.massPerArea));
    }
    Lbl_Ax_Units->setText(Utf8(t.area));
    Lbl_Ix_Units->setText(Utf8(t.inertia));
    for (QLabel* l : {Lbl_Sx_Units, Lbl_Sx_Units_b}) {
        l->setText(Utf8(t.modulus));
    }
}

void TForm1::ApplyMetricLabels() { ApplyUnitLabels(UnitLabels(true)); }
void TForm1::ApplyImperialLabels() { ApplyUnitLabels(UnitLabels(false)); }

void TForm1::MenuMetricClick() {
    if (!doc.MetricUnits) {
        SwitchUnits(true);
    }
}

void TForm1::MenuImperialClick() {
    if (doc.MetricUnits) {
        SwitchUnits(false);
    }
}

// The document converts everything; the window then shows it and searches once, with every
// converted input.
void TForm1::SwitchUnits(bool toMetric) {
    const ElementLengthTexts lengths = qvjx::SwitchUnits(doc, toMetric, m_fmt);
    SetMenuChecked(toMetric ? MenuMetric : MenuImperial, true);
    if (toMetric) {
        ApplyMetricLabels();
    } else {
        ApplyImperialLabels();
    }

    SetupMaterialListGrid();
    // Each length field's change handler checks the converted length as if it were typed: its
    // messages and marks follow. The order is the one in which the checks read best.
    const std::pair<QLineEdit*, const std::string*> fields[] = {
        {LblEdit_LengthQV, &lengths.QV},
        {LblEdit_LengthWT, &lengths.WT},
        {LblEdit_LengthJX, &lengths.JX},
        {LblEdit_LengthYP, &lengths.YP},
    };
    if (toMetric) {
        for (int i : {2, 1, 3, 0}) { // JX, WT, YP, QVN
            fields[i].first->setText(Utf8(*fields[i].second));
        }
    } else {
        for (const auto& [field, text] : fields) { // QVN, WT, JX, YP
            field->setText(Utf8(*text));
        }
    }
    if (doc.materialListAvailable) {
        Edit_LengthWall->setText(Utf8(doc.wall.lengthText));
    }

    // The loads are converted already: their boxes only show them.
    const std::pair<QLineEdit*, const std::string*> loads[] = {
        {Edit_Moment, &doc.texts.moment},
        {Edit_Load, &doc.texts.load},
        {Edit_Deflection, &doc.texts.deflection},
    };
    for (const auto& [edit, text] : loads) {
        const QSignalBlocker quiet(edit);
        edit->setText(Utf8(*text));
    }

    FillGradeLists();
    if (toMetric) {
        SetListEnabled(true);
    }

    if (!doc.designPageEnabled) {
        if (toMetric) {
            Edit_NbOfSystemsChange();
        }
        // The page's results would otherwise keep the old system's numbers under the new
        // units.
        ShowBuiltUpResults();
        // No search runs: the chart takes the new units itself.
        RefreshChart();
    } else if (doc.designMode == DesignMode::Combination) {
        const std::optional<std::size_t> remembered = doc.selected;
        CB_SolutionChange(toMetric ? MenuMetric : MenuImperial);
        // The same filters list the same lines: the line stays selected.
        if (remembered && *remembered < doc.ShownCombinations.size()) {
            doc.selected = remembered;
        }
        ShowListSelection();
        ShowSelectedCombination();
    } else {
        CB_SolutionChange(toMetric ? MenuMetric : MenuImperial);
    }

    CopyInputsToBuiltUp();
    SetPanel(1, QStringLiteral(" CHANGE OF \"UNITS\" => STEEL GRADES RESET"));
    m_platform.MessageBeep(Beep::Default);
}

} // namespace qvjx
