// Window side of design files: New, Open, Save, Save As and the recent files of the File menu,
// the window title that names the file and marks unsaved changes, the question before changes
// are lost, and opening a file by replaying it through the window's own handlers.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <iterator>

#include "app/mainwindow/QtText.h"
#include "app/mainwindow/StressesUnit1.h"
#include "app/platform/Platform.h"
#include "product/Product.h"
#include "settings/Settings.h"

namespace qvjx {

namespace {

const QString kDesignFilter = QStringLiteral("Design files (*.qvjx)");
const QString kDesignSuffix = QStringLiteral("qvjx");

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

QString FileName(const QString& path) { return QFileInfo(path).fileName(); }

} // namespace

// ---- Title and unsaved changes ---------------------------------------------------------------

bool TForm1::DesignModified() const {
    return !designPath.isEmpty() && m_savedDesign &&
           DesignFileOf(doc, catalogueIdentity) != *m_savedDesign;
}

void TForm1::UpdateWindowTitle() {
    const QString product = QString::fromLatin1(kProductName);
    const QString title = designPath.isEmpty()
                              ? product
                              : FileName(designPath) +
                                    (DesignModified() ? QStringLiteral("*") : QString()) +
                                    QStringLiteral(" - ") + product;
    if (windowTitle() != title) {
        setWindowTitle(title);
    }
}

bool TForm1::AskToSaveChanges() {
    if (!DesignModified()) {
        return true;
    }
    switch (m_platform.AskSaveChanges(
        this, QStringLiteral("Save changes to %1?").arg(FileName(designPath)))) {
    case SaveAnswer::Save:
        return SaveDesignFile(designPath);
    case SaveAnswer::Discard:
        return true;
    case SaveAnswer::Cancel:
        break;
    }
    return false;
}

// ---- Recent files --------------------------------------------------------------------------------

void TForm1::ShowRecentFiles() {
    for (std::size_t i = 0; i < MenuRecentFiles.size(); ++i) {
        QAction* item = MenuRecentFiles[i];
        const bool shown = i < recentFiles.size();
        item->setVisible(shown);
        if (shown) {
            const QString path = QString::fromStdString(recentFiles[i]);
            // "&&": a file name's own ampersands are no accelerators.
            item->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(
                FileName(path).replace(QLatin1Char('&'), QStringLiteral("&&"))));
            item->setStatusTip(Native(path));
        }
    }
    MenuSeparatorRecent->setVisible(!recentFiles.empty());
}

void TForm1::RememberRecentFile(const QString& path) {
    recentFiles = WithRecentFile(recentFiles, QFileInfo(path).absoluteFilePath().toStdString());
    ShowRecentFiles();
}

void TForm1::MenuRecentFileClick(std::size_t item) {
    if (item >= recentFiles.size()) {
        return;
    }
    const QString path = QString::fromStdString(recentFiles[item]);
    if (!QFileInfo(path).isFile()) {
        recentFiles.erase(recentFiles.begin() + static_cast<std::ptrdiff_t>(item));
        ShowRecentFiles();
        m_platform.ShowMessage(
            this, QStringLiteral("The design file \"%1\" no longer exists. It has been taken off "
                                 "the list of recent files.")
                      .arg(Native(path)));
        return;
    }
    if (AskToSaveChanges()) {
        OpenDesignFile(path);
    }
}

QString TForm1::DesignFolder() {
    if (!designPath.isEmpty()) {
        return QFileInfo(designPath).absolutePath();
    }
    if (!recentFiles.empty()) {
        const QString folder =
            QFileInfo(QString::fromStdString(recentFiles.front())).absolutePath();
        if (QFileInfo(folder).isDir()) {
            return folder;
        }
    }
    // The user's own folder for work, rather than the program's data folder.
    return ReportDialogFolder();
}

// ---- New, Open, Save -----------------------------------------------------------------------------

void TForm1::MenuNewClick() {
    if (!AskToSaveChanges()) {
        return;
    }
    ApplyDesign(m_newDesign);
    designPath.clear();
    m_savedDesign.reset();
    SetPanel(1, QString());
    UpdateWindowTitle();
}

void TForm1::MenuOpenClick() {
    if (!AskToSaveChanges()) {
        return;
    }
    Platform::OpenFileRequest request;
    request.initialDirectory = DesignFolder();
    request.filter = kDesignFilter;
    request.readOnly = false;
    request.mustExist = true;
    if (const auto path = m_platform.GetOpenFileName(this, request)) {
        OpenDesignFile(*path);
    }
}

bool TForm1::OpenDesignFile(const QString& path) {
    const auto refuse = [this, &path](const QString& reason) {
        m_platform.ShowError(this, QStringLiteral("The design file \"%1\" cannot be opened: %2.")
                                       .arg(Native(path), reason));
        return false;
    };
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        return refuse(in.errorString());
    }
    // Never more than the reader looks at: a huge file is refused without being read whole.
    const QByteArray bytes = in.read(static_cast<qint64>(kMaxDesignFileBytes) + 1);
    if (in.error() != QFileDevice::NoError) {
        return refuse(in.errorString());
    }
    const DesignFileRead read = ReadDesignFile(std::string_view(bytes.constData(), bytes.size()));
    if (!read.file) {
        return refuse(QString::fromStdString(read.reason));
    }
    const DesignFile& file = *read.file;
    const std::vector<std::string> refused = ApplyDesign(file);
    designPath = QFileInfo(path).absoluteFilePath();
    // With nothing refused, the design is the file's: no difference in the last digit of a
    // value the file states otherwise counts as a change.
    m_savedDesign = refused.empty() ? DesignFileOf(doc, catalogueIdentity) : file;
    RememberRecentFile(designPath);
    if (!file.catalogue.sha256.empty() && file.catalogue.sha256 != catalogueIdentity.sha256) {
        SetPanel(1,
                 QStringLiteral(" Made with another catalogue (%1): what matches by name is used.")
                     .arg(Utf8(file.catalogue.fileName)));
    }
    if (!refused.empty()) {
        QStringList lines;
        for (const std::string& line : refused) {
            lines << Utf8(line);
        }
        m_platform.ShowMessage(this, QStringLiteral("Not everything in \"%1\" could be used:\r\n%2")
                                         .arg(FileName(path), lines.join(QStringLiteral("\r\n"))));
    }
    UpdateWindowTitle();
    return true;
}

bool TForm1::SaveDesignFile(const QString& path) {
    const DesignFile file = DesignFileOf(doc, catalogueIdentity);
    const QByteArray text = QByteArray::fromStdString(WriteDesignFile(file));
    // Written aside and renamed: an interrupted save never leaves half a file, and the file
    // that was there stays until the new one is whole.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()) {
        m_platform.ShowError(this, QStringLiteral("The design could not be saved in \"%1\": %2")
                                       .arg(Native(path), out.errorString()));
        return false;
    }
    designPath = QFileInfo(path).absoluteFilePath();
    m_savedDesign = file;
    RememberRecentFile(designPath);
    UpdateWindowTitle();
    return true;
}

void TForm1::MenuSaveClick() {
    if (designPath.isEmpty()) {
        MenuSaveAsClick();
    } else {
        SaveDesignFile(designPath);
    }
}

void TForm1::MenuSaveAsClick() {
    Platform::SaveFileRequest request;
    request.title = QString::fromLatin1(kSaveDialogTitle);
    request.directory = DesignFolder();
    request.fileName = designPath.isEmpty() ? QStringLiteral("Design.qvjx") : FileName(designPath);
    request.defaultSuffix = kDesignSuffix;
    request.filter = kDesignFilter;
    if (const auto path = m_platform.GetSaveFileName(this, request)) {
        SaveDesignFile(*path);
    }
}

// ---- Replaying a design ----------------------------------------------------------------------

namespace {

// Checks the item of a radio group with this text, as a click on it would.
bool CheckRadioItem(const RadioGroup& group, const std::string& text) {
    for (QRadioButton* item : group.items) {
        if (item->text().toStdString() == text) {
            item->setChecked(true);
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<std::string> TForm1::ApplyDesign(const DesignFile& file) {
    // The modes first: each switch runs its handler as the menu would.
    if (file.catalogueMode == CatalogueMode::BuiltUp) {
        MenuQVOwnClick();
        CheckRadioItem(RG_QV_Own, file.builtUpChoices[0]);
        CheckRadioItem(RG_QV_Thick_Own, file.builtUpChoices[1]);
        CheckRadioItem(RG_QV_Comb_Own, file.builtUpChoices[2]);
        CheckRadioItem(RG_Intermediary_Own, file.builtUpChoices[3]);
    } else {
        MenuQVCatalogueClick();
        // The design page, as a click on its tab: the modes can be chosen there.
        PageControl1->setCurrentWidget(TabSheetStresses);
    }
    if (file.metric != doc.MetricUnits) {
        SwitchUnits(file.metric);
    }
    if (file.designMode == DesignMode::Sfmin) {
        MenuSelectSfminClick();
    } else {
        MenuSelectCombinationClick();
    }

    // What the user types: every box's change handler takes it as typed.
    Edit_Sfmin->setText(Utf8(file.sfmin.text));
    Edit_SfMax->setText(Utf8(file.sfmax.text));
    Edit_Moment->setText(Utf8(file.moment.text));
    Edit_Load->setText(Utf8(file.load.text));
    Edit_Deflection->setText(Utf8(file.deflection.text));

    // What the user chooses, by name.
    const ResolvedNames names = ResolveNames(file, doc);
    if (names.gradeQV) {
        doc.grades.QV = *names.gradeQV;
        CB_SteelGradesQVChange();
    }
    // A list held by an "A 690" king pile cannot be chosen from.
    if (names.gradeWTYP && !doc.grades.lockedWTYP) {
        doc.grades.WTYP = *names.gradeWTYP;
        CB_SteelGradesWTYPChange();
    }
    if (names.gradeJX && doc.grades.jxListEnabled) {
        doc.grades.JX = *names.gradeJX;
        CB_SteelGradesJXChange();
    }
    if (names.kingPileFilter) {
        CB_KingPiles->setCurrentIndex(*names.kingPileFilter);
        doc.filters.kingPile = *names.kingPileFilter;
    }
    if (names.solutionFilter) {
        CB_QVForm->setCurrentIndex(*names.solutionFilter);
        doc.filters.form = *names.solutionFilter;
        CB_SolutionChange(CB_QVForm);
    }
    if (!names.sheetPiles.empty() && doc.filters.sheetPilesEnabled) {
        doc.filters.sheetPiles = names.sheetPiles;
        doc.filters.sheetPilesMultiple = !names.sheetPiles[0];
        ShowSheetPileSelection();
    }
    CB_Sorting->setCurrentIndex(file.sortOrder);
    doc.filters.sortOrder = file.sortOrder;
    CB_SolutionChange(CB_Sorting);

    // The selection is looked for once the file's grades and filters have made the list.
    std::vector<std::string> refused;
    const auto isSelection = [](const std::string& line) {
        return line.starts_with("Selected combination");
    };
    std::copy_if(names.refused.begin(), names.refused.end(), std::back_inserter(refused),
                 [&isSelection](const std::string& line) { return !isSelection(line); });
    if (file.selectedCombination) {
        const ResolvedNames listed = ResolveNames(file, doc);
        std::copy_if(listed.refused.begin(), listed.refused.end(), std::back_inserter(refused),
                     isSelection);
        if (listed.selectedRow) {
            doc.selected = listed.selectedRow;
            doc.showsBuiltUp = file.catalogueMode == CatalogueMode::BuiltUp;
            ShowListSelection();
            ShowSelectedCombination();
        }
    }
    if (file.catalogueMode == CatalogueMode::BuiltUp) {
        ComputeBuiltUpSystem();
    }

    // The material list: the lengths in the order the page has them, then the wall.
    const std::pair<QLineEdit*, std::size_t> lengths[] = {
        {LblEdit_LengthQV, 0}, {LblEdit_LengthWT, 1}, {LblEdit_LengthYP, 2}, {LblEdit_LengthJX, 3}};
    for (const auto& [field, i] : lengths) {
        field->setText(Utf8(file.lengths[i].text));
    }
    if (file.wallMode == WallMode::NumberOfSystems) {
        MenuSelectNumberOfSystemsClick();
        Edit_NbOfSystems->setText(Utf8(file.systems.text));
    } else {
        MenuSelectWallLengthClick();
        Edit_LengthWall->setText(Utf8(file.wallLength.text));
    }

    // A name the catalogue lacks is said once, by the line that says so.
    const std::size_t named = refused.size();
    for (std::string& line : DesignDifferences(file, DesignFileOf(doc, catalogueIdentity))) {
        const std::string label = line.substr(0, line.find(':'));
        const bool said =
            std::any_of(refused.begin(), refused.begin() + named,
                        [&label](const std::string& r) { return r.starts_with(label); });
        if (!said) {
            refused.push_back(std::move(line));
        }
    }
    return refused;
}

// ---- Wiring ----------------------------------------------------------------------------------------

void TForm1::ConnectFileHandlers() {
    connect(MenuNew, &QAction::triggered, this, [this] { MenuNewClick(); });
    connect(MenuOpen, &QAction::triggered, this, [this] { MenuOpenClick(); });
    connect(MenuSave, &QAction::triggered, this, [this] { MenuSaveClick(); });
    connect(MenuSaveAs, &QAction::triggered, this, [this] { MenuSaveAsClick(); });
    for (std::size_t i = 0; i < MenuRecentFiles.size(); ++i) {
        connect(MenuRecentFiles[i], &QAction::triggered, this,
                [this, i] { MenuRecentFileClick(i); });
    }
    // The title follows every change the user makes. Each one starts with one of these
    // signals; the title is brought up to date once the handlers that follow it have run.
    const auto later = [this] { ScheduleTitleUpdate(); };
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        connect(edit, &QLineEdit::textChanged, this, later);
    }
    for (QComboBox* list : findChildren<QComboBox*>()) {
        connect(list, &QComboBox::activated, this, later);
    }
    for (QAbstractItemView* view : findChildren<QAbstractItemView*>()) {
        if (view->selectionModel() != nullptr) {
            connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, later);
        }
    }
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        connect(button, &QAbstractButton::clicked, this, later);
    }
    for (QAction* action : findChildren<QAction*>()) {
        connect(action, &QAction::triggered, this, later);
    }
}

void TForm1::ScheduleTitleUpdate() {
    if (m_titleUpdatePending) {
        return;
    }
    m_titleUpdatePending = true;
    QTimer::singleShot(0, this, [this] {
        m_titleUpdatePending = false;
        UpdateWindowTitle();
    });
}

} // namespace qvjx
