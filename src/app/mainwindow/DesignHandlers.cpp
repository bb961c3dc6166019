// Window side of the design check: the input boxes and their limits, the two design modes,
// the search with its filters and sort orders, the selected combination with its property
// grid and solution picture, and the safety factor labels.

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QSvgWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <cmath>

#include "app/mainwindow/QtText.h"
#include "app/mainwindow/StressesUnit1.h"
#include "app/platform/Platform.h"
#include "app/widgets/CombinationListModel.h"
#include "app/widgets/EventBinder.h"
#include "design/InputRules.h"
#include "design/PropertyGrid.h"
#include "design/SfBand.h"
#include "text/Cp1252.h"
#include "text/Trim.h"

namespace qvjx {

namespace {

constexpr char kSheetPilesHint[] = " Multiple selection: hold 'Ctrl' key down and click. ";

} // namespace

// ---- Safety factors ----------------------------------------------------------------------------

void TForm1::ComputeSafetyFactors() {
    // One set of factor texts fills both the design page labels and their copies on the other
    // page, so the two always show the same values.
    const FactorLabelTexts t = FactorLabels(doc.ComputeSafetyFactors(), m_fmt);
    Lbl_QVResult->setText(Utf8(t.QV));
    Lbl_SfQVResult_Own->setText(Utf8(t.QV));
    Lbl_WTYPResult->setText(Utf8(t.WTYP));
    Lbl_SfWTYPResult_Own->setText(Utf8(t.WTYP));
    Lbl_JXResult->setText(Utf8(t.JX));
    Lbl_SfJXResult_Own->setText(Utf8(t.JX));
    Lbl_SfminResult->setText(Utf8(t.Min));
    Lbl_SfMin_Own->setText(Utf8(t.Min));
}

// ---- The combination list ----------------------------------------------------------------------

int TForm1::ListLineCount() const { return m_listModel->rowCount(); }

QString TForm1::ListLine(int row) const { return m_listModel->LineText(row); }

// Returns the selected list row, or −1 when nothing is selected.
int TForm1::ListItemIndex() const { return doc.selected ? static_cast<int>(*doc.selected) : -1; }

void TForm1::ShowListSelection() {
    const int row = ListItemIndex();
    // A selection missing or beyond the model's rows clears the view's selection instead of
    // pointing at a row that is not there.
    if (row < 0 || row >= m_listModel->rowCount()) {
        LB_QVJX->selectionModel()->clear();
    } else {
        const QModelIndex i = m_listModel->index(row);
        LB_QVJX->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
        LB_QVJX->scrollTo(i);
    }
}

void TForm1::CB_SolutionChange(QObject* sender) {
    SearchFilters& filters = doc.filters;
    // A stand-alone form always turns the sheet pile list off; only a change of the form list
    // turns it back on, so other senders leave its state as it was.
    if (IsStandAloneForm(filters.form, doc.catalogue.JXFormCount)) {
        filters.sheetPilesEnabled = false;
    } else if (sender == CB_QVForm) {
        filters.sheetPilesEnabled = true;
    }
    LB_SheetPiles->setEnabled(filters.sheetPilesEnabled);
    // Every filter, sort or Sf change ends here: the search runs again and the list, chart and
    // counts are shown anew.
    ShowSearchResult(qvjx::SearchCombinations(doc));
    ShowCombinationCount();
}

void TForm1::ShowCombinationCount() {
    GB_QVJX->setTitle(
        Utf8(CombinationGroupCaption(ListLineCount(), doc.MetricUnits, doc.listEnabled)));
}

void TForm1::SetListEnabled(bool enabled) {
    doc.listEnabled = enabled;
    LB_QVJX->setEnabled(enabled);
}

void TForm1::ShowSearchResult(bool found) {
    const int lines = static_cast<int>(doc.ShownCombinations.size());
    if (found) {
        m_listModel->ShowCombinations(&doc.combinations, &doc.ShownCombinations, lines,
                                      doc.MetricUnits, m_fmt);
    } else {
        m_listModel->Clear();
    }
    // The chart is refreshed even while the design page is disabled; the steps below it are
    // skipped in that case.
    RefreshChart();
    if (!doc.designPageEnabled) {
        return;
    }
    const int materialListTab = PageControl1->indexOf(TabSheetMaterialList);
    // Material list, print menus and the combination list are all enabled or disabled together
    // with the search result.
    SetMaterialListEnabled(found);
    MenuPrint->setEnabled(found);
    MenuPrintToFile->setEnabled(found);
    SetListEnabled(found);
    if (found) {
        ShowListSelection();
        ShowSelectedCombination();
        PageControl1->setTabVisible(materialListTab, true);
        return;
    }
    // With no match, the factors are recomputed and the selection name, properties row and
    // solution picture are shown empty.
    ComputeSafetyFactors();
    // The material list page goes with the list; what it would name is nothing.
    Lbl_QVCombination->setText(Utf8(doc.ShownName()));
    QStringList noMatch;
    for (const char* line : kNoMatchLines) {
        noMatch << QString::fromLatin1(line);
    }
    // The no-match text is shown as list lines, so the list keeps its place while holding no
    // combinations.
    m_listModel->ShowLines(noMatch);
    ShowListSelection();
    GB_SystemProperties->setTitle(Utf8(SystemPropertiesCaption("")));
    ShowEmptyPropertyRow();
    ShowSolutionPicture(QString());
    PageControl1->setTabVisible(materialListTab, false);
}

void TForm1::ShowSheetPileSelection() {
    const SearchFilters& filters = doc.filters;
    LB_SheetPiles->setSelectionMode(filters.sheetPilesMultiple
                                        ? QAbstractItemView::ExtendedSelection
                                        : QAbstractItemView::SingleSelection);
    LB_SheetPiles->setToolTip(filters.sheetPilesMultiple ? QString::fromLatin1(kSheetPilesHint)
                                                         : QString());
    for (int i = 0; i < LB_SheetPiles->count(); ++i) {
        const auto e = static_cast<std::size_t>(i);
        // Rows beyond the stored flags count as not chosen.
        const bool chosen = e < filters.sheetPiles.size() && filters.sheetPiles[e];
        // Only items whose selection differs from the flags are changed; matching items are left
        // alone.
        if (LB_SheetPiles->item(i)->isSelected() != chosen) {
            LB_SheetPiles->item(i)->setSelected(chosen);
        }
    }
}

void TForm1::LB_SheetPilesClick() {
    // The entry the user just chose (clicked, or moved to with the keyboard), and what the
    // list holds now.
    const int clickedRow = LB_SheetPiles->currentRow();
    // The list's selection is copied row by row, so ChooseSheetPiles gets the raw user choice and
    // the row just clicked to decide the final flags.
    std::vector<bool> chosen(static_cast<std::size_t>(LB_SheetPiles->count()));
    for (int i = 0; i < LB_SheetPiles->count(); ++i) {
        chosen[static_cast<std::size_t>(i)] = LB_SheetPiles->item(i)->isSelected();
    }
    ChooseSheetPiles(doc.filters, std::move(chosen), clickedRow);
    // The list is then redrawn from the flags, which may differ from what the user left selected.
    ShowSheetPileSelection();
    CB_SolutionChange(LB_SheetPiles);
}

void TForm1::CB_SortingChange() {
    const int order = CB_Sorting->currentIndex();
    // Choosing the order already in use does not run the search again.
    if (order == doc.filters.sortOrder) {
        return;
    }
    doc.filters.sortOrder = order;
    CB_SolutionChange(CB_Sorting);
}

void TForm1::CB_Enter() {
    SetPanel(0, QString());
    SetPanel(1, QString());
}

// ---- The selected combination ------------------------------------------------------------------

void TForm1::LB_QVJXClick() {
    const QModelIndexList rows = LB_QVJX->selectionModel()->selectedRows();
    // An empty selection becomes row −1, which SelectListLine ignores.
    SelectListLine(rows.isEmpty() ? -1 : rows.constFirst().row());
}

void TForm1::SelectListLine(int row) {
    // Only a line that lists a combination can be selected; anything else changes nothing.
    if (row < 0 || !m_listModel->ListsCombinations() ||
        static_cast<std::size_t>(row) >= doc.ShownCombinations.size()) {
        return;
    }
    // A row picked here replaces any built-up system being shown.
    doc.selected = static_cast<std::size_t>(row);
    doc.showsBuiltUp = false;
    ShowSelectedCombination();
}

void TForm1::ShowSelectedCombination() {
    ShowChartSelection();
    // The chart selection is updated first; with no selected combination nothing else changes.
    const std::optional<std::int32_t> c = doc.SelectedIndex();
    if (!c) {
        return;
    }
    const SelectedCombination s = doc.Selected();
    const QString fullName = Utf8(s.fullName);
    Lbl_QVCombination->setText(fullName);
    ComputeSafetyFactors();
    GB_SystemProperties->setTitle(Utf8(SystemPropertiesCaption(s.fullName)));
    Lbl_Width_SysResults->setText(Utf8(SystemWidthText(s.WidthNom, doc.MetricUnits, m_fmt)));
    // Row 2 of the grid holds the values; rows 0 and 1 hold the header and units set by
    // InitPropertiesGrid.
    const auto values = PropertyGridValues(doc.combinations, *c, doc.MetricUnits, m_fmt);
    for (int col = 0; col < kPropertyColumns; ++col) {
        SG_Properties->item(2, col)->setText(Utf8(values[static_cast<std::size_t>(col)]));
    }
    SetPanel(1, QString());

    // The material list is filled and updated for the new combination before the wall inputs are
    // re-read and the picture is switched.
    FillMaterialListSections(fullName, CatalogueKingPileArea(doc.combinations, *c));
    UpdateMaterialList();
    WallInputChanged();
    ShowSolutionPicture(QString::fromStdString(s.solution));
}

void TForm1::ShowSolutionPicture(const QString& code) {
    const QString target = QStringLiteral("TI_QV_") + code;
    // Each solution picture is visible only when its name equals "TI_QV_" followed by the code.
    for (auto& [name, picture] : solutionPictures) {
        picture->setVisible(name == target);
    }
    TI_Logo->setVisible(target == QStringLiteral("TI_Logo"));
}

void TForm1::InitPropertiesGrid() {
    // Sizes are scaled from 96 dpi: at 120 dpi scale is 1.25, so a grid 303 pixels high gets rows
    // of (300 / 3) × 1.25 = 125 pixels.
    const double scale = m_platform.ScreenPixelsPerInch() / 96.0;
    const int columnWidth = static_cast<int>(
        std::nearbyint((SG_Properties->width() - 3) / double(kPropertyColumns) * scale));
    const int rowHeight =
        static_cast<int>(std::nearbyint((SG_Properties->height() - 3) / 3.0 * scale));
    for (int col = 0; col < kPropertyColumns; ++col) {
        SG_Properties->setColumnWidth(col, columnWidth);
    }
    for (int row = 0; row < 3; ++row) {
        SG_Properties->setRowHeight(row, rowHeight);
    }
    const auto header = PropertyGridHeader();
    const auto units = PropertyGridUnits(doc.MetricUnits);
    for (int col = 0; col < kPropertyColumns; ++col) {
        SG_Properties->item(0, col)->setText(Utf8(header[static_cast<std::size_t>(col)]));
        SG_Properties->item(1, col)->setText(Utf8(units[static_cast<std::size_t>(col)]));
    }
}

void TForm1::ShowEmptyPropertyRow() {
    const auto values = PropertyGridEmptyValues();
    for (int col = 0; col < kPropertyColumns; ++col) {
        SG_Properties->item(2, col)->setText(Utf8(values[static_cast<std::size_t>(col)]));
    }
}

void TForm1::SG_PropertiesMouseMove(QPoint pos) {
    const QString hint = Utf8(PropertyGridHint(SG_Properties->columnAt(pos.x())));
    // The hint holds a tooltip and a panel text split at '|'; without a '|', indexOf gives −1, and
    // both the tooltip and the panel get the whole hint.
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    SG_Properties->setToolTip(hint.left(bar));
    SetPanel(1, hint.mid(bar + 1));
}

void TForm1::GB_SystemPropertiesMouseMove() { SetPanel(1, QString()); }

void TForm1::LB_QVJXMouseMove() { LB_QVJX->setToolTip(Utf8(ListIndexHint(ListItemIndex()))); }

// ---- Input boxes ---------------------------------------------------------------------------------

bool TForm1::NumericKeyFilter(QLineEdit* edit, char32_t key) {
    // A rejected key leaves a message in panel 1 and beeps; returning false keeps it out of the
    // box.
    if (AcceptNumericKey(key, edit->text().toStdString(), m_fmt)) {
        return true;
    }
    SetPanel(1, Utf8(WrongInputMessage(key)));
    m_platform.MessageBeep(Beep::Exclamation);
    return false;
}

QLineEdit* TForm1::QuantityEdit(int quantity) const {
    switch (static_cast<Quantity>(quantity)) {
    case Quantity::Moment:
        return Edit_Moment;
    case Quantity::Load:
        return Edit_Load;
    case Quantity::Deflection:
        return Edit_Deflection;
    }
    // A value outside the three quantities falls back to the moment box.
    return Edit_Moment;
}

void TForm1::SetQuantityBold(int quantity, bool bold) {
    const auto q = static_cast<Quantity>(quantity);
    // Any quantity other than Moment and Load uses the deflection captions.
    QLabel* caption = q == Quantity::Moment ? Lbl_Moment
                      : q == Quantity::Load ? Lbl_Load
                                            : Lbl_Deflection;
    QLabel* unit = q == Quantity::Moment ? Lbl_MomentUnit
                   : q == Quantity::Load ? Lbl_LoadUnit
                                         : Lbl_DeflectionUnit;
    for (QWidget* w : {static_cast<QWidget*>(QuantityEdit(quantity)),
                       static_cast<QWidget*>(caption), static_cast<QWidget*>(unit)}) {
        SetBold(w, bold);
    }
}

void TForm1::QuantityEnter(int quantity) {
    SetPanel(0, Utf8(RangeText(static_cast<Quantity>(quantity), doc.MetricUnits, m_fmt)));
    SetQuantityBold(quantity, true);
}

void TForm1::QuantityChange(int quantity) {
    const auto q = static_cast<Quantity>(quantity);
    QLineEdit* edit = QuantityEdit(quantity);
    double* stored = q == Quantity::Moment ? &doc.design.loads.DesignMoment
                     : q == Quantity::Load ? &doc.design.loads.DesignLoad
                                           : &doc.design.loads.DesignDeflection;
    std::string& text = q == Quantity::Moment ? doc.texts.moment
                        : q == Quantity::Load ? doc.texts.load
                                              : doc.texts.deflection;
    // The raw text is stored before it is read, so QuantityText and QuantityExit work from what
    // the user typed.
    text = edit->text().toStdString();
    const QuantityReading reading = ReadQuantity(q, text, doc.MetricUnits, m_fmt);
    // A zero reading stores 0 and leaves panel 1 as it is.
    if (reading.zero) {
        *stored = 0;
    } else {
        SetPanel(1, QString());
        *stored = reading.value;
        // A value too large is stored first, then cleared, so the stored load ends at 0 and the
        // error text stays in panel 1.
        if (reading.tooLarge) {
            edit->setText(QString()); // runs this handler again, which stores 0
            *stored = 0;
            SetPanel(1, QString::fromLatin1(QuantityErrorText(q)));
            m_platform.MessageBeep(Beep::Default);
        }
    }
    RefreshDesign(edit);
    // Bold marks the box being edited: a text written from code into a box without the focus
    // (a unit switch) must not leave its captions bold.
    if (edit->hasFocus()) {
        QuantityEnter(quantity);
    }
}

const std::string& TForm1::QuantityText(int quantity) const {
    switch (static_cast<Quantity>(quantity)) {
    case Quantity::Moment:
        return doc.texts.moment;
    case Quantity::Load:
        return doc.texts.load;
    case Quantity::Deflection:
        break;
    }
    return doc.texts.deflection;
}

void TForm1::QuantityExit(int quantity) {
    // On leaving, the box is rewritten with the normalised text; if that differs, textChanged runs
    // QuantityChange once more with it.
    QuantityEdit(quantity)->setText(
        Utf8(NormalisedQuantityText(QuantityText(quantity), doc.MetricUnits, m_fmt)));
    SetPanel(1, QString());
    SetQuantityBold(quantity, false);
}

void TForm1::SetSfMaxRed(bool red) {
    QPalette p = Edit_SfMax->palette();
    // Off restores the window's own text colour, not a fixed black.
    p.setColor(QPalette::Text, red ? QColor(Qt::red) : palette().color(QPalette::Text));
    Edit_SfMax->setPalette(p);
}

void TForm1::Edit_SfminEnter() {
    SetPanel(0, Utf8(SfBand::MinRangeText(m_fmt)));
    SetPanel(1, QString());
}

void TForm1::Edit_SfminChange() {
    doc.texts.sfmin = Edit_Sfmin->text().toStdString();
    const auto value = ReadNumber(doc.texts.sfmin, m_fmt);
    if (!value) {
        // An unreadable Sfmin is stored as kMinUnset rather than as a number.
        doc.design.SfMinRequired = SfBand::kMinUnset;
    } else {
        doc.design.SfMinRequired = *value;
        SetPanel(1, QString());
        if (!SfBand::MinInRange(doc.design.SfMinRequired)) {
            // Clearing the box runs this handler again with empty text, which also stores
            // kMinUnset; the explicit store below keeps that state after the message is set.
            Edit_Sfmin->setText(QString());
            m_platform.MessageBeep(Beep::Default);
            SetPanel(1, QStringLiteral(" Sfmin out of range!! Retry"));
            doc.design.SfMinRequired = SfBand::kMinUnset;
        } else if (!SfBand::Accepted(doc.design.SfMinRequired, doc.design.SfMaxRequired)) {
            Edit_SfMax->setText(
                Utf8(FormatFixed(SfBand::MaxAfterReset(doc.design.SfMinRequired), 2, m_fmt)));
            SetSfMaxRed(true);
            SetPanel(1, QStringLiteral(" SfMax out of range!! Automatically reset!"));
        }
    }
    CB_SolutionChange(Edit_Sfmin);
}

void TForm1::Edit_SfminExit() {
    const QString text = Utf8(doc.texts.sfmin);
    const auto value = ReadNumber(text.toStdString(), m_fmt);
    // An empty box, a plain "0" or unreadable text is replaced by kDefaultMin; otherwise the value
    // is shown with two decimals.
    if (text.isEmpty() || text == QStringLiteral("0") || !value) {
        Edit_Sfmin->setText(Utf8(FormatFixed(SfBand::kDefaultMin, 2, m_fmt)));
    } else {
        Edit_Sfmin->setText(Utf8(FormatFixed(*value, 2, m_fmt)));
    }
    SetPanel(1, QString());
}

void TForm1::Edit_SfMaxEnter() {
    SetSfMaxRed(false);
    SetPanel(0, Utf8(SfBand::MaxRangeText(doc.design.SfMinRequired, m_fmt)));
    SetPanel(1, QString());
}

void TForm1::Edit_SfMaxChange() {
    doc.texts.sfmax = Edit_SfMax->text().toStdString();
    const auto value = ReadNumber(doc.texts.sfmax, m_fmt);
    if (!value) {
        // An unreadable SfMax is stored as 0.
        doc.design.SfMaxRequired = 0;
    } else {
        doc.design.SfMaxRequired = *value;
        SetPanel(1, QString());
        if (SfBand::AboveCap(doc.design.SfMaxRequired)) {
            // Writing kCap into the box runs this handler again with that value, so the stored
            // SfMax becomes kCap.
            Edit_SfMax->setText(Utf8(FormatFixed(SfBand::kCap, 2, m_fmt)));
            m_platform.MessageBeep(Beep::Default);
            SetSfMaxRed(true);
            SetPanel(0, Utf8(SfBand::MaxRangeText(doc.design.SfMinRequired, m_fmt)));
            SetPanel(1, QStringLiteral(" SfMax out of range!! Automatically reset!"));
        } else if (SfBand::Accepted(doc.design.SfMinRequired, doc.design.SfMaxRequired)) {
            SetSfMaxRed(false);
        } else {
            SetPanel(1, Utf8(SfBand::BelowBandText()));
            m_platform.MessageBeep(Beep::Default);
            SetSfMaxRed(true);
        }
    }
    CB_SolutionChange(Edit_SfMax);
}

void TForm1::Edit_SfMaxExit() {
    const auto value = ReadNumber(doc.texts.sfmax, m_fmt);
    // On leaving, a readable SfMax that fits the band is shown with two decimals; anything else is
    // replaced by kCap and marked red.
    if (value && SfBand::Accepted(doc.design.SfMinRequired, doc.design.SfMaxRequired)) {
        Edit_SfMax->setText(Utf8(FormatFixed(*value, 2, m_fmt)));
        SetPanel(1, QString());
    } else {
        Edit_SfMax->setText(Utf8(FormatFixed(SfBand::kCap, 2, m_fmt)));
        SetPanel(1, QStringLiteral(" Sfmax out of range!! SfMax has been reset!"));
        m_platform.MessageBeep(Beep::Default);
        SetSfMaxRed(true);
    }
}

// ---- Design modes --------------------------------------------------------------------------------

void TForm1::MenuSelectSfminClick() {
    if (doc.designMode == DesignMode::Sfmin) {
        return;
    }
    GB_Sfmin->setTitle(QStringLiteral("  Required Sfmin  "));
    Lbl_SfminResult->hide();
    Lbl_Sf_Text->show();
    Edit_Sfmin->show();
    Edit_SfMax->show();
    doc.designMode = DesignMode::Sfmin;
    SetMenuChecked(MenuSelectSfmin, true);
    // On entering this mode both limits are read again from the stored box texts, so they match
    // what the boxes show.
    doc.design.SfMinRequired = ReadNumber(doc.texts.sfmin, m_fmt).value_or(SfBand::kMinUnset);
    doc.design.SfMaxRequired = ReadNumber(doc.texts.sfmax, m_fmt).value_or(0.0L);
    Edit_Sfmin->setFocus(Qt::OtherFocusReason);
    CB_SolutionChange(MenuSelectSfmin);
}

void TForm1::MenuSelectCombinationClick() {
    if (doc.designMode == DesignMode::Combination) {
        return;
    }
    GB_Sfmin->setTitle(QStringLiteral("  Minimum Sf  "));
    // Focus moves to the moment box before the Sfmin boxes are hidden.
    Edit_Moment->setFocus(Qt::OtherFocusReason);
    Lbl_SfminResult->show();
    Lbl_Sf_Text->hide();
    Edit_Sfmin->hide();
    Edit_SfMax->hide();
    doc.designMode = DesignMode::Combination;
    SetMenuChecked(MenuSelectCombination, true);
    CB_SolutionChange(MenuSelectCombination);
}

void TForm1::RefreshDesign(QObject* sender) {
    // In the Sfmin mode the inputs decide which combinations the list holds.
    if (doc.designMode == DesignMode::Sfmin && doc.designModesAvailable) {
        CB_SolutionChange(sender);
    }
    ComputeSafetyFactors();
}

void TForm1::TabSheetStressesShow() {
    // Entering the page turns on the design modes and the page before any search, since
    // ShowSearchResult skips its page updates while the page is disabled.
    SetDesignModesAvailable(true);
    SetDesignPageEnabled(true);
    if (!doc.searchRun) {
        // Started with the page turned off: the list has never been filled.
        CB_SolutionChange(TabSheetStresses);
    }
    // The selection is saved because RefreshDesign may run a search that chooses its own line.
    const std::optional<std::size_t> remembered = doc.selected;
    RefreshDesign(TabSheetStresses);
    // When the refreshed list no longer has that line, the search's own selection stands.
    if (remembered && *remembered < doc.ShownCombinations.size()) {
        doc.selected = remembered;
        doc.showsBuiltUp = false;
        ShowListSelection();
        ShowSelectedCombination();
    }
}

void TForm1::SetDesignModesAvailable(bool available) {
    doc.designModesAvailable = available;
    MenuSelectCombination->setEnabled(available);
    MenuSelectSfmin->setEnabled(available);
}

void TForm1::SetMaterialListEnabled(bool enabled) {
    doc.materialListAvailable = enabled;
    TabSheetMaterialList->setEnabled(enabled);
}

void TForm1::SetDesignPageEnabled(bool enabled) {
    doc.designPageEnabled = enabled;
    TabSheetStresses->setEnabled(enabled);
}

// ---- Wiring ---------------------------------------------------------------------------------------

void TForm1::ConnectDesignHandlers() {
    const std::pair<QLineEdit*, Quantity> quantities[] = {
        {Edit_Moment, Quantity::Moment},
        {Edit_Load, Quantity::Load},
        {Edit_Deflection, Quantity::Deflection},
    };
    for (auto [edit, q] : quantities) {
        const int quantity = static_cast<int>(q);
        // textChanged also fires for text set from code, so unit switches and normalisation run
        // QuantityChange as well.
        connect(edit, &QLineEdit::textChanged, this,
                [this, quantity] { QuantityChange(quantity); });
        m_events->OnEnter(edit, [this, quantity] { QuantityEnter(quantity); });
        m_events->OnExit(edit, [this, quantity] { QuantityExit(quantity); });
        // Each edit's key filter is bound to its own box through the captured edit pointer.
        m_events->OnKeyPress(
            edit, [this, edit = edit](char32_t key) { return NumericKeyFilter(edit, key); });
    }
    connect(Edit_Sfmin, &QLineEdit::textChanged, this, [this] { Edit_SfminChange(); });
    m_events->OnEnter(Edit_Sfmin, [this] { Edit_SfminEnter(); });
    m_events->OnExit(Edit_Sfmin, [this] { Edit_SfminExit(); });
    m_events->OnKeyPress(Edit_Sfmin,
                         [this](char32_t key) { return NumericKeyFilter(Edit_Sfmin, key); });
    connect(Edit_SfMax, &QLineEdit::textChanged, this, [this] { Edit_SfMaxChange(); });
    m_events->OnEnter(Edit_SfMax, [this] { Edit_SfMaxEnter(); });
    m_events->OnExit(Edit_SfMax, [this] { Edit_SfMaxExit(); });
    m_events->OnKeyPress(Edit_SfMax,
                         [this](char32_t key) { return NumericKeyFilter(Edit_SfMax, key); });

    connect(CB_KingPiles, &QComboBox::activated, this, [this](int item) {
        doc.filters.kingPile = item;
        CB_SolutionChange(CB_KingPiles);
    });
    connect(CB_QVForm, &QComboBox::activated, this, [this](int item) {
        doc.filters.form = item;
        CB_SolutionChange(CB_QVForm);
    });
    // Entering any of the three filter lists clears both status panels.
    for (QWidget* w : {static_cast<QWidget*>(CB_KingPiles), static_cast<QWidget*>(CB_QVForm),
                       static_cast<QWidget*>(LB_SheetPiles)}) {
        m_events->OnEnter(w, [this] { CB_Enter(); });
    }
    LB_SheetPiles->OnUserSelectionChange([this] { LB_SheetPilesClick(); });
    connect(CB_Sorting, &QComboBox::activated, this, [this] { CB_SortingChange(); });

    LB_QVJX->OnUserSelectionChange([this] { LB_QVJXClick(); });
    // The stand-by list answers clicks like the combination list (it always works on the
    // combination list's selection).
    connect(LB_Empty, &QListWidget::itemClicked, this, [this] { LB_QVJXClick(); });
    // Only the list's viewport reports mouse moves, so the tooltip follows the list area itself.
    m_events->OnMouseMove(LB_QVJX->viewport(), [this](QPoint) { LB_QVJXMouseMove(); });
    m_events->OnMouseMove(SG_Properties->viewport(),
                          [this](QPoint p) { SG_PropertiesMouseMove(p); });
    m_events->OnMouseMove(GB_SystemProperties, [this](QPoint) { GB_SystemPropertiesMouseMove(); });

    connect(MenuSelectSfmin, &QAction::triggered, this, [this] { MenuSelectSfminClick(); });
    connect(MenuSelectCombination, &QAction::triggered, this,
            [this] { MenuSelectCombinationClick(); });
}

} // namespace qvjx
