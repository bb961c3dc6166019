// Window side of the material list: the four element-length fields, the wall length and the
// number of systems with their two input modes, the grid, the ok / no marks and the sketch of
// the focused element.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <cmath>

#include "app/mainwindow/QtText.h"
#include "app/mainwindow/StressesUnit1.h"
#include "app/platform/Platform.h"
#include "app/widgets/EmfPlayer.h"
#include "app/widgets/EventBinder.h"
#include "design/InputRules.h"
#include "emf/Emf.h"
#include "materials/LengthInputs.h"
#include "text/Cp1252.h"
#include "text/Rounding.h"

namespace qvjx {

namespace {

// Padded with spaces on both sides. It becomes the tooltip of Bevel1 while no JX grade is shown,
// and is cleared otherwise.
constexpr char kNoJxSectionsHint[] = "  No JX sections!  ";

// Rendered once per window: the marks are set on every selection and every keystroke.
QPixmap RenderMark(bool ok) {
    // Both marks come from SVG resources at 21 by 21 pixels, the size of the image labels the page
    // builds for them.
    return QIcon(ok ? QStringLiteral(":/pictures/mark_ok.svg")
                    : QStringLiteral(":/pictures/mark_no.svg"))
        .pixmap(21, 21);
}

} // namespace

// ---- Grid ----------------------------------------------------------------------------------

void TForm1::SetupMaterialListGrid() {
    const int ppi = m_platform.ScreenPixelsPerInch();
    const auto widths = MaterialListColumnWidths(ppi);
    // gridWidth is the sum of the column widths. With widths 100, 80 and 60 and a frame of 1
    // pixel, the grid is resized to 240 + 2 = 242 pixels wide.
    int gridWidth = 0;
    for (int col = 0; col < kMaterialColumns; ++col) {
        MaterialList->setColumnWidth(col, widths[static_cast<std::size_t>(col)]);
        gridWidth += widths[static_cast<std::size_t>(col)];
    }
    const int rowHeight = MaterialListRowHeight(ppi);
    for (int row = 0; row < kMaterialRows; ++row) {
        MaterialList->setRowHeight(row, rowHeight);
    }
    // Qt draws each grid line inside its cell, so the lines take no room of their own.
    MaterialList->resize(gridWidth + 2 * MaterialList->frameWidth(),
                         kMaterialRows * rowHeight + 2 * MaterialList->frameWidth());
    // Centring uses the width set by the resize above, so it must come after it.
    CentreMaterialGrid();
    // The headers follow the unit system before the cell texts are copied in.
    SetMaterialListHeaders(doc.materialGrid, doc.MetricUnits);
    ShowMaterialGrid();
}

// Only the grid's x changes; it keeps its vertical position.
void TForm1::CentreMaterialGrid() {
    // The page has its final width only once the page control has laid it out.
    const int pageWidth = TabSheetMaterialList->isVisible()
                              ? TabSheetMaterialList->width()
                              : PageControl1->width() - 2 * PageControl1->style()->pixelMetric(
                                                                QStyle::PM_DefaultFrameWidth);
    // For example, a page 600 pixels wide and a grid 580 wide give x = 10.
    MaterialList->move(Nearest((pageWidth - MaterialList->width()) / 2.0L), MaterialList->y());
}

// Copies every cell of doc.materialGrid into the widget through Utf8. It expects each cell item to
// exist already.
void TForm1::ShowMaterialGrid() {
    for (int row = 0; row < kMaterialRows; ++row) {
        for (int col = 0; col < kMaterialColumns; ++col) {
            QTableWidgetItem* item = MaterialList->item(row, col);
            item->setText(Utf8(
                doc.materialGrid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]));
            // Only the first column and the first two rows are set left-aligned here. The other
            // cells keep whatever alignment their items already have.
            if (col == 0 || row < 2) {
                item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            }
        }
    }
}

// Fills the grid rows for the named combination and king pile area, then applies each part of the
// result that is set. An unset optional leaves the matching widgets and document fields as they
// were. The name is converted to CP-1252 before it is passed on.
void TForm1::FillMaterialListSections(const QString& name, std::optional<double> kingPileArea) {
    const MaterialListSections s = qvjx::FillMaterialListSections(
        doc.catalogue, kingPileArea, Utf8ToCp1252(name.toStdString()), doc.materialGrid,
        doc.designPageEnabled, doc.MetricUnits, m_fmt);
    doc.materialGrid = s.grid;
    if (s.noJxSections) {
        // The grade list is told the inverse of noJxSections and is then redrawn. The hint appears
        // on Bevel1 only while doc.grades.jxShown is false.
        SetConnectorSections(doc.grades, !*s.noJxSections);
        Bevel1->setToolTip(doc.grades.jxShown ? QString() : QString::fromLatin1(kNoJxSectionsHint));
        ShowConnectorGradeList();
    }
    if (s.wtAndJxEnabled) {
        // One flag enables the WT and JX captions and edits together and shows or hides both of
        // their marks.
        doc.lengthFields.wtAndJxEnabled = *s.wtAndJxEnabled;
        for (QWidget* w :
             {static_cast<QWidget*>(LblEdit_LengthWT), static_cast<QWidget*>(Lbl_LengthWT),
              static_cast<QWidget*>(LblEdit_LengthJX), static_cast<QWidget*>(Lbl_LengthJX)}) {
            w->setEnabled(*s.wtAndJxEnabled);
        }
        Image_Ok_WT->setVisible(*s.wtAndJxEnabled);
        Image_Ok_JX->setVisible(*s.wtAndJxEnabled);
    }
    if (s.ypEnabled) {
        // YP has its own flag. It is also stored as ypMarkShown, which UpdateMaterialList passes
        // on as ypMarkVisible.
        doc.lengthFields.ypEnabled = *s.ypEnabled;
        doc.lengthFields.ypMarkShown = *s.ypEnabled;
        LblEdit_LengthYP->setEnabled(*s.ypEnabled);
        Lbl_LengthYP->setEnabled(*s.ypEnabled);
        Image_Ok_YP->setVisible(*s.ypEnabled);
    }
    if (s.LengthWallAddition) {
        doc.wall.LengthWallAddition = *s.LengthWallAddition;
    }
    // Redraws in every case, since the grid is replaced even when no optional part is set.
    ShowMaterialGrid();
}

void TForm1::UpdateMaterialList() {
    // Gathers from the document everything the list depends on, so the computation reads no
    // widgets.
    MaterialListInputs in;
    in.combinationName = doc.ShownName();
    in.fieldTexts = doc.lengthFields.texts;
    in.wtEnabled = doc.lengthFields.wtAndJxEnabled;
    in.ypEnabled = doc.lengthFields.ypEnabled;
    in.ypMarkVisible = doc.lengthFields.ypMarkShown;
    in.lengths = doc.elementLengths;
    in.NbOfSystems = doc.wall.NbOfSystems;
    in.LengthTotalWall = doc.wall.LengthTotalWall;
    in.metric = doc.MetricUnits;
    in.fmt = m_fmt;
    const MaterialListUpdate u = qvjx::UpdateMaterialList(doc.materialGrid, in);
    // When the update did not run, the document, marks, mass label and grid display are all left
    // untouched.
    if (!u.ran) {
        return;
    }
    doc.LengthsValid = u.LengthsValid;
    // The array follows the order of u.marks: QV, WT, YP, JX. A mark left Unchanged keeps its
    // current pixmap.
    QLabel* marks[] = {Image_ok_QV, Image_Ok_WT, Image_Ok_YP, Image_Ok_JX};
    for (std::size_t i = 0; i < 4; ++i) {
        if (u.marks[i] != LengthMark::Unchanged) {
            marks[i]->setPixmap(u.marks[i] == LengthMark::Ok ? m_okMark : m_noMark);
        }
    }
    // A missing total is stored as 0.
    doc.GrandTotalMass = u.GrandTotalMass.value_or(0.0);
    Lbl_Weight_m2Results->setText(Utf8(u.weightPerArea));
    ShowMaterialGrid();
}

// ---- Element lengths -------------------------------------------------------------------------

QLineEdit* TForm1::LengthEdit(LengthField field) const {
    // A value outside the four enum cases falls back to the QV edit.
    switch (field) {
    case LengthField::QV:
        return LblEdit_LengthQV;
    case LengthField::WT:
        return LblEdit_LengthWT;
    case LengthField::YP:
        return LblEdit_LengthYP;
    case LengthField::JX:
        return LblEdit_LengthJX;
    }
    return LblEdit_LengthQV;
}

void TForm1::SetLengthBold(LengthField field, bool bold) {
    QLabel* caption[] = {Lbl_LengthQV, Lbl_LengthWT, Lbl_LengthYP, Lbl_LengthJX};
    QLabel* unit[] = {Lbl_LengthQVUnits, Lbl_LengthWTUnits, Lbl_LengthYPUnits, Lbl_LengthJXUnits};
    // The enum value is the array index, so the caption and unit arrays must stay in the enum's
    // order.
    const auto i = static_cast<std::size_t>(field);
    for (QWidget* w : {static_cast<QWidget*>(LengthEdit(field)), static_cast<QWidget*>(caption[i]),
                       static_cast<QWidget*>(unit[i])}) {
        SetBold(w, bold);
    }
}

// Shared by the four enter handlers. The range hint goes to panel 0 and to the notes label, and
// the row turns bold. The sketch is reloaded because LoadSketch picks its file from the widget
// that now has focus.
void TForm1::LengthEnter(LengthField field) {
    const QString hint = Utf8(LengthRangeHint(field, doc.elementLengths, doc.MetricUnits,
                                              LengthUnitText().toStdString(), m_fmt));
    SetPanel(0, hint);
    Lbl_Notes_Length->setText(hint);
    SetLengthBold(field, true);
    LoadSketch();
}

void TForm1::LblEdit_LengthQVEnter() { LengthEnter(LengthField::QV); }
void TForm1::LblEdit_LengthWTEnter() { LengthEnter(LengthField::WT); }
void TForm1::LblEdit_LengthYPEnter() { LengthEnter(LengthField::YP); }
void TForm1::LblEdit_LengthJXEnter() { LengthEnter(LengthField::JX); }

// QV is handled apart from the other three fields. It has no order check, gives its empty text its
// own message, and checks both the element length limit and the rolling length. The text is
// recorded first, so the exit handler works from the same text as the edit.
void TForm1::LblEdit_LengthQVChange() {
    const QString text = LblEdit_LengthQV->text();
    doc.lengthFields.texts[static_cast<std::size_t>(LengthField::QV)] = text.toStdString();
    const LengthReading r = ReadLength(text.toStdString(), doc.MetricUnits, m_fmt);
    QString message;
    if (r.kind == LengthReading::Invalid) {
        // Read as an empty field, as the grid reads it, so that the marks and the totals
        // judge the same length; the message says why.
        doc.elementLengths.LengthQV = 0;
        message = Utf8(NotANumberMessage(text.toStdString()));
    } else if (r.kind == LengthReading::Empty) {
        doc.elementLengths.LengthQV = 0;
        message = Utf8(QvEmptyMessage(doc.MetricUnits, m_fmt));
    } else {
        doc.elementLengths.LengthQV = r.metres;
        SetPanel(1, QString());
        // Over the limit, the field is cleared. That setText fires textChanged, so this handler
        // runs again nested: it stores 0 and shows the empty-field message. Back in the outer
        // call, message is still empty, so panel 1 ends cleared and the list is updated twice.
        if (kElementLengthLimit.ExceededBy(r.metres, r.typed, doc.MetricUnits)) {
            LblEdit_LengthQV->setText(QString()); // runs this handler again: stores 0
            m_platform.MessageBeep(Beep::Default);
        } else if (kQvRollingLength.ExceededBy(r.metres, r.typed, doc.MetricUnits)) {
            message =
                Utf8(QvSplicingMessage(doc.MetricUnits, LengthUnitText().toStdString(), m_fmt));
            // Past the rolling length, the splicing message shows in either unit system, but the
            // beep sounds only in metric units.
            if (doc.MetricUnits) {
                m_platform.MessageBeep(Beep::Default);
            }
        }
    }
    // Panel 1 is always rewritten here, with an empty text when nothing is wrong, and then copied
    // to the notes label.
    SetPanel(1, message);
    Lbl_Notes_Length->setText(PanelText(1));
    UpdateMaterialList();
}

// Used by WT, YP and JX. It records the edit's text and writes the parsed length in metres through
// stored. It returns whether the order checks may run, which is false only for text that is no
// number. An empty field stores 0 and leaves panel 1 as it was.
bool TForm1::StoreLength(LengthField which, double& stored) {
    const QString text = LengthEdit(which)->text();
    doc.lengthFields.texts[static_cast<std::size_t>(which)] = text.toStdString();
    const LengthReading r = ReadLength(text.toStdString(), doc.MetricUnits, m_fmt);
    switch (r.kind) {
    case LengthReading::Invalid:
        // Read as an empty field, as the grid reads it, so that the marks and the totals
        // judge the same length. The ordering checks are skipped: they would only replace
        // the message that says why.
        stored = 0;
        SetPanel(1, Utf8(NotANumberMessage(text.toStdString())));
        return false;
    case LengthReading::Empty:
        stored = 0;
        return true;
    case LengthReading::Value:
        stored = r.metres;
        SetPanel(1, QString());
        return true;
    }
    // Reached only for a kind outside the three cases.
    return false;
}

// The last step of the WT, YP and JX change handlers, so the notes label shows whatever panel 1
// ended with.
void TForm1::LengthChangeDone() {
    Lbl_Notes_Length->setText(PanelText(1));
    UpdateMaterialList();
}

void TForm1::LblEdit_LengthWTChange() {
    // The order check runs only after a number or an empty field was stored. Its message, if any,
    // replaces the one StoreLength left.
    if (StoreLength(LengthField::WT, doc.elementLengths.LengthWT)) {
        const LengthOrderStatus order = CheckLengthOrder(LengthField::WT, doc.elementLengths);
        if (order.message) {
            SetPanel(1, Utf8(*order.message));
        }
        if (order.beep) {
            m_platform.MessageBeep(Beep::Default);
        }
    }
    LengthChangeDone();
}

void TForm1::LblEdit_LengthYPChange() {
    if (StoreLength(LengthField::YP, doc.elementLengths.LengthYP)) {
        const LengthOrderStatus order = CheckLengthOrder(LengthField::YP, doc.elementLengths);
        if (order.message) {
            SetPanel(1, Utf8(*order.message));
        }
        if (order.beep) {
            m_platform.MessageBeep(Beep::Default);
        }
    }
    LengthChangeDone();
}

void TForm1::LblEdit_LengthJXChange() {
    if (StoreLength(LengthField::JX, doc.elementLengths.LengthJX)) {
        // For JX an order message takes precedence: the splicing message is shown only when the
        // order is right. Either one beeps.
        const LengthOrderStatus order = CheckLengthOrder(LengthField::JX, doc.elementLengths);
        if (order.message) {
            SetPanel(1, Utf8(*order.message));
            m_platform.MessageBeep(Beep::Default);
        } else if (doc.elementLengths.LengthJX > kJxRollingLength.metric) {
            SetPanel(
                1, Utf8(JxSplicingMessage(doc.MetricUnits, LengthUnitText().toStdString(), m_fmt)));
            m_platform.MessageBeep(Beep::Default);
        }
    }
    LengthChangeDone();
}

void TForm1::ReturnFocusTo(QWidget* control) {
    // Called from an exit handler, this takes the focus back inside the focus change that is
    // running: the control the user was moving to never gets it, so its enter and exit
    // handlers do not run (see EventBinder).
    control->setFocus(Qt::OtherFocusReason);
    // As when the user tabs into it: what is typed next replaces the text.
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->selectAll();
    }
}

// Works from the text recorded by the change handler rather than reading the edit again. A number
// is rewritten with two decimals, so a typed 3.5 shows as 3.50 in the format m_fmt. That setText
// runs the change handler once more.
void TForm1::LengthExit(LengthField field) {
    QLineEdit* edit = LengthEdit(field);
    const QString text = Utf8(doc.lengthFields.texts[static_cast<std::size_t>(field)]);
    const LengthReading r = ReadLength(text.toStdString(), doc.MetricUnits, m_fmt);
    if (!text.isEmpty() && r.kind != LengthReading::Invalid) {
        edit->setText(Utf8(FormatFloat("%1.2f", r.typed, m_fmt)));
        SetPanel(1, QString());
    } else {
        // Empty, or a pasted text that is no number: the user is sent back to the field.
        static const char* const kFirst[] = {
            " Enter a valid value for QVN first.", " Enter a valid value for WTD/WTU first.",
            " Enter a valid value for YP first.", " Enter a valid value for JX first."};
        // Every field except WT is set to zero with two decimals, which runs its change handler
        // and stores 0. Panel 1 is written after that, so the prompt replaces whatever the change
        // handler put there.
        if (field != LengthField::WT) {
            edit->setText(Utf8(FormatFloat("%1.2f", 0.0L, m_fmt)));
        }
        SetPanel(1, QString::fromLatin1(kFirst[static_cast<std::size_t>(field)]));
        SetLengthBold(field, false);
        ReturnFocusTo(edit); // runs its enter handler again
        // Comes after ReturnFocusTo because the enter handler it triggers writes the range hint to
        // the notes label; this puts the prompt back.
        Lbl_Notes_Length->setText(PanelText(1));
        return;
    }
    SetLengthBold(field, false);
    Lbl_Notes_Length->setText(PanelText(1));
}

void TForm1::LblEdit_LengthQVExit() { LengthExit(LengthField::QV); }
void TForm1::LblEdit_LengthWTExit() { LengthExit(LengthField::WT); }
void TForm1::LblEdit_LengthYPExit() { LengthExit(LengthField::YP); }
void TForm1::LblEdit_LengthJXExit() { LengthExit(LengthField::JX); }

// ---- Wall length and number of systems ---------------------------------------------------------

void TForm1::Edit_LengthWallEnter() {
    // The hint shows the wall length limit in the current units with one decimal, followed by m or
    // ft.
    SetPanel(0, QStringLiteral(" 0 < Length wall =< ") +
                    Utf8(FormatFloat("%1.1f", kWallLengthLimit.InUnits(doc.MetricUnits), m_fmt)) +
                    (doc.MetricUnits ? QStringLiteral(" m") : QStringLiteral(" ft")));
    for (QWidget* w :
         {static_cast<QWidget*>(Edit_LengthWall), static_cast<QWidget*>(Lbl_LengthWall),
          static_cast<QWidget*>(Lbl_LengthWallUnits)}) {
        SetBold(w, true);
    }
    // Reloaded because the focused widget chooses the sketch file; the wall field gets the general
    // one.
    LoadSketch();
}

void TForm1::ShowTotalWallLength(const QString& text) {
    doc.wall.totalText = text.toStdString();
    Lbl_LengthTotalWallResults->setText(text);
}

void TForm1::WallInputChanged() {
    // Recomputes through whichever field is the input, as chosen by doc.wall.mode.
    if (doc.wall.mode == WallMode::WallLength) {
        Edit_LengthWallChange();
    } else {
        Edit_NbOfSystemsChange();
    }
}

void TForm1::Edit_LengthWallChange() {
    const QString text = Edit_LengthWall->text();
    // Recorded in both modes, so the exit handler also sees text the program wrote. Only in
    // wall-length mode does it drive the count.
    doc.wall.lengthText = text.toStdString();
    // Written from the number of systems: the wall follows the count, not the other way.
    if (doc.wall.mode != WallMode::WallLength) {
        return;
    }
    const WallSize w =
        WallFromLengthText(text.toStdString(), doc.MetricUnits, doc.Selected().WidthNom,
                           doc.wall.LengthWallAddition, m_fmt);
    switch (w.kind) {
    case WallSize::Empty:
        doc.wall.LengthWall = 0;
        // Setting the count text runs Edit_NbOfSystemsChange. That handler records the text and
        // returns at once, because the mode is wall length.
        Edit_NbOfSystems->setText(QStringLiteral("0"));
        doc.wall.NbOfSystems = 0;
        doc.wall.LengthTotalWall = 0;
        ShowTotalWallLength(Utf8(WallLengthShown(0, true, m_fmt)));
        break;
    case WallSize::Invalid:
        SetPanel(1, Utf8(NotANumberMessage(text.toStdString())));
        break;
    case WallSize::TooLarge:
        SetPanel(1, QString());
        // The nested call takes the Empty branch and zeroes everything. The too-large message is
        // written after it returns, so it survives.
        Edit_LengthWall->setText(QString()); // runs this handler again: everything 0
        SetPanel(1, QStringLiteral(" Length of wall > length wall max !"));
        ShowTotalWallLength(Utf8(WallLengthShown(0, true, m_fmt)));
        m_platform.MessageBeep(Beep::Default);
        break;
    case WallSize::Value:
        SetPanel(1, QString());
        doc.wall.LengthWall = w.LengthWall;
        doc.wall.NbOfSystems = w.NbOfSystems;
        // This setText again only gets the text recorded by the count's own handler.
        Edit_NbOfSystems->setText(QString::number(doc.wall.NbOfSystems));
        doc.wall.LengthTotalWall = w.LengthTotalWall;
        ShowTotalWallLength(
            Utf8(WallLengthShown(doc.wall.LengthTotalWall, doc.MetricUnits, m_fmt)));
        break;
    }
    UpdateMaterialList();
}

void TForm1::Edit_LengthWallExit() {
    const QString text = Utf8(doc.wall.lengthText);
    const bool typed = doc.wall.mode == WallMode::WallLength;
    // In number-of-systems mode the wall field is program-written and is always reformatted with
    // one decimal; text that does not parse shows as 0.0. Only an empty field in wall-length mode
    // sends the user back.
    if (!text.isEmpty() || !typed) {
        const auto value = ParseNumber(text.toStdString(), m_fmt);
        Edit_LengthWall->setText(Utf8(FormatFloat("%1.1f", value.value_or(0.0), m_fmt)));
        SetPanel(1, QString());
    } else {
        Edit_LengthWall->setText(Utf8(WallLengthShown(0, true, m_fmt)));
        SetPanel(1, QStringLiteral(" Enter a valid value for wall length."));
    }
    for (QWidget* w :
         {static_cast<QWidget*>(Edit_LengthWall), static_cast<QWidget*>(Lbl_LengthWall),
          static_cast<QWidget*>(Lbl_LengthWallUnits)}) {
        SetBold(w, false);
    }
    // ReturnFocusTo comes after the bold is cleared, since its enter handler sets the bold and the
    // hint again.
    if (text.isEmpty() && typed) {
        ReturnFocusTo(Edit_LengthWall); // runs its enter handler again
    }
}

bool TForm1::Edit_LengthWallKeyPress(char32_t key) {
    return NumericKeyFilter(Edit_LengthWall, key);
}

void TForm1::Edit_NbOfSystemsEnter() {
    // The maximum count shown depends on the nominal width of the selected element.
    SetPanel(0, QStringLiteral(" 0 < Number of sytems =< ") +
                    QString::number(MaxSystems(doc.Selected().WidthNom)));
    SetBold(Edit_NbOfSystems, true);
    SetBold(Lbl_NbOfSystems, true);
    LoadSketch();
}

void TForm1::Edit_NbOfSystemsChange() {
    // Recorded in both modes, as for the wall length.
    doc.wall.systemsText = Edit_NbOfSystems->text().toStdString();
    // Written from the wall length: the count follows the wall.
    if (doc.wall.mode != WallMode::NumberOfSystems) {
        return;
    }
    const WallSize w = WallFromSystemsText(doc.wall.systemsText, doc.Selected().WidthNom,
                                           doc.wall.LengthWallAddition);
    switch (w.kind) {
    case WallSize::Empty:
    case WallSize::Invalid:
        // Empty and non-numeric texts are treated alike: every wall value goes to 0. Writing the
        // wall field runs Edit_LengthWallChange, which only records the text, because the mode is
        // not wall length.
        doc.wall.LengthWall = 0;
        Edit_LengthWall->setText(Utf8(WallLengthShown(0, true, m_fmt)));
        doc.wall.NbOfSystems = 0;
        doc.wall.LengthTotalWall = 0;
        ShowTotalWallLength(Utf8(WallLengthShown(0, true, m_fmt)));
        SetPanel(1, QStringLiteral(" Enter a valid number"));
        break;
    case WallSize::TooLarge:
        SetPanel(1, QString());
        // Runs this handler again, which zeroes the values. The too-large message is set after it
        // returns, so it survives.
        Edit_NbOfSystems->setText(QString()); // runs this handler again: everything 0
        SetPanel(1, QStringLiteral(" Number of systems > max !"));
        ShowTotalWallLength(Utf8(WallLengthShown(0, true, m_fmt)));
        m_platform.MessageBeep(Beep::Default);
        break;
    case WallSize::Value:
        SetPanel(1, QString());
        doc.wall.NbOfSystems = w.NbOfSystems;
        doc.wall.LengthWall = w.LengthWall;
        doc.wall.LengthTotalWall = w.LengthTotalWall;
        Edit_LengthWall->setText(
            Utf8(WallLengthShown(doc.wall.LengthWall, doc.MetricUnits, m_fmt)));
        ShowTotalWallLength(
            Utf8(WallLengthShown(doc.wall.LengthTotalWall, doc.MetricUnits, m_fmt)));
        break;
    }
    UpdateMaterialList();
}

void TForm1::Edit_NbOfSystemsExit() {
    // Applies only when the count is the input and its text is empty. Then both fields and the
    // total are reset to 0 before focus returns.
    const bool sendBack =
        doc.wall.systemsText.empty() && doc.wall.mode == WallMode::NumberOfSystems;
    if (sendBack) {
        Edit_LengthWall->setText(Utf8(WallLengthShown(0, true, m_fmt)));
        doc.wall.LengthWall = 0;
        ShowTotalWallLength(Utf8(WallLengthShown(0, true, m_fmt)));
        Edit_NbOfSystems->setText(QStringLiteral("0"));
        doc.wall.NbOfSystems = 0;
        SetPanel(1, QStringLiteral(" Enter a valid value for number of systems."));
    }
    SetBold(Edit_NbOfSystems, false);
    SetBold(Lbl_NbOfSystems, false);
    if (sendBack) {
        ReturnFocusTo(Edit_NbOfSystems); // runs its enter handler again
    }
}

bool TForm1::Edit_NbOfSystemsKeyPress(char32_t key) {
    // Digit keys are accepted. Any other key is refused with a message that quotes it and an
    // exclamation beep.
    if (AcceptDigitKey(key)) {
        return true;
    }
    SetPanel(1, QStringLiteral(" Enter only integer values > 0. Wrong input:  ") +
                    QString::fromUcs4(&key, 1));
    m_platform.MessageBeep(Beep::Exclamation);
    return false;
}

void TForm1::MenuSelectNumberOfSystemsClick() {
    // Does nothing when this mode is already active. The count field is enabled before focus moves
    // to it, since Qt gives no focus to a disabled widget. The wall field is disabled only
    // afterwards.
    if (doc.wall.mode == WallMode::NumberOfSystems) {
        return;
    }
    doc.wall.mode = WallMode::NumberOfSystems;
    Edit_NbOfSystems->setEnabled(true);
    // While the menu is open the menu bar has the focus: the control the user was in counts.
    if (m_events->Current() == Edit_LengthWall) {
        ReturnFocusTo(Edit_NbOfSystems);
    }
    Edit_LengthWall->setEnabled(false);
    SetMenuChecked(MenuSelectNumberOfSystems, true);
    // A rounded-up count would make a wall above the maximum.
    const long double wall =
        static_cast<long double>(doc.wall.NbOfSystems) * doc.Selected().WidthNom;
    // For example, 10 systems of nominal width 1.8 make a wall of 18. If 18 is above the metric
    // limit, 9 is written instead. Writing the text runs Edit_NbOfSystemsChange, which recomputes
    // the wall from the count.
    const int systems =
        wall > kWallLengthLimit.metric ? doc.wall.NbOfSystems - 1 : doc.wall.NbOfSystems;
    Edit_NbOfSystems->setText(QString::number(systems));
    if (Edit_NbOfSystems->hasFocus()) {
        Edit_NbOfSystems->selectAll(); // setText dropped the selection made on the way in
    }
}

void TForm1::MenuSelectWallLengthClick() {
    if (doc.wall.mode == WallMode::WallLength) {
        return;
    }
    doc.wall.mode = WallMode::WallLength;
    Edit_LengthWall->setEnabled(true);
    if (m_events->Current() == Edit_NbOfSystems) {
        ReturnFocusTo(Edit_LengthWall);
    }
    Edit_NbOfSystems->setEnabled(false);
    SetMenuChecked(MenuSelectWallLength, true);
    // Called directly, since no text changes here and textChanged does not fire. The count is
    // recomputed from the wall text already in the field.
    Edit_LengthWallChange();
}

// ---- Sketch ------------------------------------------------------------------------------------

void TForm1::LoadSketch() {
    const QWidget* focus = QApplication::focusWidget();
    // The file depends on the focused widget. With a solution named S, focus on WT gives
    // emf/QV_S_WT.emf under the current directory, while JX, the wall fields and any other widget
    // give emf/QV_S.emf.
    const QString suffix = focus == LblEdit_LengthQV   ? QStringLiteral("_QV.emf")
                           : focus == LblEdit_LengthWT ? QStringLiteral("_WT.emf")
                           : focus == LblEdit_LengthYP ? QStringLiteral("_YP.emf")
                                                       : QStringLiteral(".emf");
    const QString path = QDir(m_platform.CurrentDirectory())
                             .filePath(QStringLiteral("emf/QV_") +
                                       QString::fromStdString(doc.Selected().solution) + suffix);
    const emf::ParseResult sketch = LoadEmf(path);
    if (!sketch.ok) {
        // The previous picture stays.
        m_platform.ShowError(this, QStringLiteral("File not found or corrupted file:\r\n") +
                                       QDir::toNativeSeparators(path) +
                                       QStringLiteral("\r\nPlease restore the original file\r\n"
                                                      "or contact the supplier's technical "
                                                      "department."));
        return;
    }
    // The picture is rendered at the label's current size.
    I_Sketch_QV->setPixmap(QPixmap::fromImage(RenderEmf(sketch, I_Sketch_QV->size())));
}

void TForm1::SB_Sketch_QVClick() {
    // Toggles on m_sketchTag. Hiding only resets the tag and the button text; showing also reloads
    // the sketch.
    if (m_sketchTag != 0) {
        m_sketchTag = 0;
        SB_Sketch_QV->setText(QStringLiteral("Show sketch"));
        return;
    }
    m_sketchTag = 1;
    SB_Sketch_QV->setText(QStringLiteral("Hide sketch"));
    LoadSketch();
}

// ---- Wiring --------------------------------------------------------------------------------------

void TForm1::ConnectMaterialListHandlers() {
    // Both marks are rendered before any handler is connected, since the change handlers set them
    // through UpdateMaterialList.
    m_okMark = RenderMark(true);
    m_noMark = RenderMark(false);
    struct Field {
        QLineEdit* edit;
        void (TForm1::*enter)();
        void (TForm1::*change)();
        void (TForm1::*exit)();
    };
    // One row per edit, tying it to its enter, change and exit members, so the loop connects all
    // six the same way.
    const Field fields[] = {
        {LblEdit_LengthQV, &TForm1::LblEdit_LengthQVEnter, &TForm1::LblEdit_LengthQVChange,
         &TForm1::LblEdit_LengthQVExit},
        {LblEdit_LengthWT, &TForm1::LblEdit_LengthWTEnter, &TForm1::LblEdit_LengthWTChange,
         &TForm1::LblEdit_LengthWTExit},
        {LblEdit_LengthYP, &TForm1::LblEdit_LengthYPEnter, &TForm1::LblEdit_LengthYPChange,
         &TForm1::LblEdit_LengthYPExit},
        {LblEdit_LengthJX, &TForm1::LblEdit_LengthJXEnter, &TForm1::LblEdit_LengthJXChange,
         &TForm1::LblEdit_LengthJXExit},
        {Edit_LengthWall, &TForm1::Edit_LengthWallEnter, &TForm1::Edit_LengthWallChange,
         &TForm1::Edit_LengthWallExit},
        {Edit_NbOfSystems, &TForm1::Edit_NbOfSystemsEnter, &TForm1::Edit_NbOfSystemsChange,
         &TForm1::Edit_NbOfSystemsExit},
    };
    for (const Field& f : fields) {
        // textChanged also fires on setText from code. That is why several handlers above run
        // again when they write their own field or the other one.
        connect(f.edit, &QLineEdit::textChanged, this,
                [this, change = f.change] { (this->*change)(); });
        m_events->OnEnter(f.edit, [this, enter = f.enter] { (this->*enter)(); });
        m_events->OnExit(f.edit, [this, exit = f.exit] { (this->*exit)(); });
    }
    m_events->OnKeyPress(Edit_LengthWall,
                         [this](char32_t key) { return Edit_LengthWallKeyPress(key); });
    m_events->OnKeyPress(Edit_NbOfSystems,
                         [this](char32_t key) { return Edit_NbOfSystemsKeyPress(key); });
    connect(MenuSelectWallLength, &QAction::triggered, this,
            [this] { MenuSelectWallLengthClick(); });
    connect(MenuSelectNumberOfSystems, &QAction::triggered, this,
            [this] { MenuSelectNumberOfSystemsClick(); });
    // A click on the sketch image toggles it, just as the button does.
    m_events->OnClick(I_Sketch_QV, [this] { SB_Sketch_QVClick(); });
    connect(SB_Sketch_QV, &QPushButton::clicked, this, [this] { SB_Sketch_QVClick(); });
}

} // namespace qvjx
