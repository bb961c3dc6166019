// Window side of the built-up page: a king pile, thickness, solution and intermediary sheet
// pile chosen in four radio groups instead of a line of the catalogue list. The page's input
// boxes and grade lists only mirror the design page's, which hold the values.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "app/mainwindow/QtText.h"
#include "app/mainwindow/StressesUnit1.h"
#include "app/widgets/EventBinder.h"
#include "design/InputRules.h"

namespace qvjx {

void TForm1::BuildIntermediaryList() {
    const std::vector<std::string> items = IntermediaryItems(doc.builtUpTables);
    QStringList texts;
    for (const std::string& item : items) {
        texts.append(Utf8(item));
    }
    RG_Intermediary_Own.SetItems(texts, IntermediaryColumns(static_cast<int>(items.size())));
    if (RG_Intermediary_Own.items.empty()) {
        return;
    }
    for (QRadioButton* item : RG_Intermediary_Own.items) {
        connect(item, &QRadioButton::clicked, this, [this] { RG_Intermediary_OwnClick(); });
    }
    // The group's items follow the grade lists in the tab order; Tab stops at the checked one.
    QWidget* previous = CB_SteelGradesJX_Own;
    for (QRadioButton* item : RG_Intermediary_Own.items) {
        QWidget::setTabOrder(previous, item);
        previous = item;
    }
    QWidget::setTabOrder(previous, RG_QV_Own.items.front());
}

void TForm1::ComputeBuiltUpSystem() {
    // The checked items are the user's choice; the groups have no other record of it.
    doc.builtUpChoices = {RG_QV_Own.CheckedText().toStdString(),
                          RG_QV_Thick_Own.CheckedText().toStdString(),
                          RG_QV_Comb_Own.CheckedText().toStdString(),
                          RG_Intermediary_Own.CheckedText().toStdString()};
    ComputeBuiltUpDesign(doc);
    const QString name = Utf8(doc.BuiltUpCombinationName);
    Lbl_QVCombination->setText(name);
    ComputeSafetyFactors();
    ShowBuiltUpResults();
    FillMaterialListSections(name,
                             BuiltUpKingPileArea(doc.builtUpTables, doc.BuiltUpCombinationName));
    WallInputChanged();
    GB_Properties->setTitle(Utf8(BuiltUpPropertiesCaption(doc.BuiltUpCombinationName)));
}

void TForm1::ShowBuiltUpResults() {
    const BuiltUpTexts t = BuiltUpDisplayTexts(doc.builtUpSystem, doc.MetricUnits, m_fmt);
    SetPanel(0, Utf8(t.widthStatus));
    Lbl_AxSystem_Res->setText(Utf8(t.Ax));
    Lbl_IxSystem_Res->setText(Utf8(t.Ix));
    Lbl_SxQV_Res->setText(Utf8(t.SxQV));
    Lbl_SxWTYP_Res->setText(Utf8(t.SxWTYP));
    Lbl_Weight_A_60_Res->setText(Utf8(t.massJX60));
    Lbl_Weight_A_100_Res->setText(Utf8(t.massJX100));
}

// ---- The mirrored input boxes ----------------------------------------------------------------

namespace {

QLineEdit* OwnEdit(const TForm1& f, int quantity) {
    switch (static_cast<Quantity>(quantity)) {
    case Quantity::Moment:
        return f.Edit_Moment_Own;
    case Quantity::Load:
        return f.Edit_Load_Own;
    case Quantity::Deflection:
        return f.Edit_Deflection_Own;
    }
    return f.Edit_Moment_Own;
}

// Rewriting a box with the text it already holds would still move its cursor to the end.
void SetTextIfDifferent(QLineEdit* edit, const QString& text) {
    if (edit->text() != text) {
        edit->setText(text);
    }
}

} // namespace

// The design page's box checks and stores the value; the own box then shows what it kept.
void TForm1::OwnQuantityChange(int quantity) {
    QLineEdit* twin = QuantityEdit(quantity);
    SetTextIfDifferent(twin, OwnEdit(*this, quantity)->text());
    SetTextIfDifferent(OwnEdit(*this, quantity), Utf8(QuantityText(quantity)));
}

void TForm1::OwnQuantityExit(int quantity) {
    QuantityExit(quantity);
    SetTextIfDifferent(OwnEdit(*this, quantity), Utf8(QuantityText(quantity)));
}

void TForm1::Edit_Moment_OwnChange() { OwnQuantityChange(static_cast<int>(Quantity::Moment)); }
void TForm1::Edit_Load_OwnChange() { OwnQuantityChange(static_cast<int>(Quantity::Load)); }
void TForm1::Edit_Deflection_OwnChange() {
    OwnQuantityChange(static_cast<int>(Quantity::Deflection));
}

void TForm1::RG_QV_OwnClick() { ComputeBuiltUpSystem(); }
void TForm1::RG_QV_Thick_OwnClick() { ComputeBuiltUpSystem(); }
void TForm1::RG_QV_Comb_OwnClick() { ComputeBuiltUpSystem(); }
// Another intermediary takes effect at the next computation.
void TForm1::RG_Intermediary_OwnClick() {}

void TForm1::ConnectBuiltUpHandlers() {
    connect(Edit_Moment_Own, &QLineEdit::textChanged, this, [this] { Edit_Moment_OwnChange(); });
    connect(Edit_Load_Own, &QLineEdit::textChanged, this, [this] { Edit_Load_OwnChange(); });
    connect(Edit_Deflection_Own, &QLineEdit::textChanged, this,
            [this] { Edit_Deflection_OwnChange(); });
    for (const Quantity q : {Quantity::Moment, Quantity::Load, Quantity::Deflection}) {
        const int quantity = static_cast<int>(q);
        QLineEdit* own = OwnEdit(*this, quantity);
        m_events->OnEnter(own, [this, quantity] { QuantityEnter(quantity); });
        m_events->OnExit(own, [this, quantity] { OwnQuantityExit(quantity); });
        m_events->OnKeyPress(own, [this, own](char32_t key) { return NumericKeyFilter(own, key); });
    }
    m_events->OnClick(Edit_Deflection_Own,
                      [this] { QuantityEnter(static_cast<int>(Quantity::Deflection)); });

    const std::pair<const RadioGroup*, void (TForm1::*)()> groups[] = {
        {&RG_QV_Own, &TForm1::RG_QV_OwnClick},
        {&RG_QV_Thick_Own, &TForm1::RG_QV_Thick_OwnClick},
        {&RG_QV_Comb_Own, &TForm1::RG_QV_Comb_OwnClick},
    };
    for (const auto& [group, handler] : groups) {
        for (QRadioButton* item : group->items) {
            connect(item, &QRadioButton::clicked, this,
                    [this, handler = handler] { (this->*handler)(); });
        }
    }
}

} // namespace qvjx
