// Window side of the unit systems: the unit captions of each system and the two menu
// commands that switch between them and convert everything on screen.

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTableWidget>

#include "app/platform/Platform.h"
#include "app/mainwindow/QtText.h"
#include "app/mainwindow/StressesUnit1.h"
#include "design/PropertyGrid.h"

namespace qvjx {

void TForm1::ApplyUnitLabels(const UnitLabelTexts& t) {
    LengthUnitText = Utf8(t.length);
    for (QLabel* l : {Lbl_MomentUnit, Lbl_MomentUnit_Own}) {
        l->setText(Utf8(t.moment));
    }
    for (QLabel* l : {Lbl_LoadUnit, Lbl_LoadUnit_Own}) {
        l->setText(Utf8(t.load));
    }
    for (QLabel* l : {Lbl_DeflectionUnit, Lbl_DeflectionUnit_Own}) {
        l->setText(Utf8(t.deflection));
    }
    GB_QVJX->setTitle(Utf8(CombinationGroupCaption(ListLineCount(), MetricUnits, true)));
    GB_SteelGrades->setTitle(Utf8(t.steelGradesCaption));
    GB_SteelGrades_Own->setTitle(Utf8(t.steelGradesOwnCaption));
    const auto units = PropertyGridUnits(MetricUnits);
    for (int col = 0; col < kPropertyColumns; ++col) {
        SG_Properties->item(1, col)->setText(Utf8(units[static_cast<std::size_t>(col)]));
    }
    for (QLabel* l : {Lbl_LengthQVUnits, Lbl_LengthWTUnits, Lbl_LengthYPUnits, Lbl_LengthJXUnits,
                      Lbl_LengthWallUnits, Lbl_LengthTotalWallUnits, Lbl_Width_SysUnits}) {
        l->setText(LengthUnitText);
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
    if (!MetricUnits) {
        SwitchUnits(true);
    }
}

void TForm1::MenuImperialClick() {
    if (MetricUnits) {
        SwitchUnits(false);
    }
}

// Both switches share one frame; the differences are the snapping, the order in which the
// length fields are written, the clamping to the imperial limits, and what the built-up
// mode refreshes.
void TForm1::SwitchUnits(bool toMetric) {
    MetricUnits = toMetric;
    SetMenuChecked(toMetric ? MenuMetric : MenuImperial, true);
    if (toMetric) {
        ApplyMetricLabels();
    } else {
        ApplyImperialLabels();
    }
    // In the Sfmin mode every rewritten input searches again: the stand-by list covers the
    // combination list meanwhile, so the half-converted lists never show.
    const bool sfminMode = MenuSelectSfmin->isChecked();
    if (sfminMode) {
        LB_Empty->show();
        LB_Empty->raise();
    }
    repaint();

    const ElementLengthTexts lengths = SwitchElementLengths(elementLengths, toMetric, m_fmt);
    SetupMaterialListGrid();
    // Each field's change handler stores what its text stands for; the lengths the texts
    // stand for are kept here as well.
    elementLengths = lengths.lengths;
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
    if (PageEnabled(TabSheetMaterialList)) {
        Edit_LengthWall->setText(Utf8(WallLengthText(LengthWall, toMetric, m_fmt)));
    }

    // Each changed text runs the box's change handler, which reads it back in the new units.
    // Their searches would all be redone by the one below, which sees every new input.
    m_searchDeferred = true;
    Edit_Moment->setText(
        Utf8(QuantityTextAfterSwitch(Quantity::Moment, design.loads.DesignMoment, toMetric, m_fmt)));
    Edit_Load->setText(
        Utf8(QuantityTextAfterSwitch(Quantity::Load, design.loads.DesignLoad, toMetric, m_fmt)));
    Edit_Deflection->setText(Utf8(QuantityTextAfterSwitch(
        Quantity::Deflection, design.loads.DesignDeflection, toMetric, m_fmt)));

    FillGradeLists();
    m_searchDeferred = false;
    if (toMetric) {
        LB_QVJX->setEnabled(true);
    }

    if (!PageEnabled(TabSheetStresses)) {
        if (toMetric) {
            Edit_NbOfSystemsChange();
        }
        // The page's results would otherwise keep the old system's numbers under the new
        // units.
        ShowBuiltUpResults();
    } else if (MenuSelectCombination->isChecked()) {
        const int remembered = ListItemIndex();
        CB_SolutionChange(toMetric ? MenuMetric : MenuImperial);
        SetListItemIndex(remembered);
        LB_QVJXClick();
    } else {
        CB_SolutionChange(toMetric ? MenuMetric : MenuImperial);
    }
    if (sfminMode) {
        LB_Empty->hide();
    }

    CopyInputsToBuiltUp();
    SetPanel(1, QStringLiteral(" CHANGE OF \"UNITS\" => STEEL GRADES RESET"));
    m_platform.MessageBeep(Beep::Default);
}

} // namespace qvjx
