// Window side of the catalogue: locating and loading the catalogue file, the selection lists
// it fills, and the steel grade lists with their rules.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>

#include "app/mainwindow/QtText.h"
#include "app/mainwindow/StressesUnit1.h"
#include "app/platform/Platform.h"
#include "app/widgets/EventBinder.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/SteelGrades.h"
#include "text/Cp1252.h"
#include "text/Sha256.h"

namespace qvjx {

namespace {

const QString kNotFoundQuestion = QString::fromLatin1(kCatalogueNotFoundText) +
                                  QStringLiteral("\r\n") +
                                  QString::fromLatin1(kCatalogueBrowseQuestion);
const QString kCorruptedMessage = QString::fromLatin1(kCatalogueCorruptedText);

// Exit status of a program that ends because it has no usable catalogue.
constexpr int kNoCatalogueExitCode = 1;

} // namespace

// Loops until a file of the catalogue's name exists at path; each failed check asks the user
// whether to browse for it.
void TForm1::LoadCatalogueFile() {
    const QString fileName = QString::fromLatin1(kCatalogueFileName);
    // The current directory, not the program's. Paths are not cut: a long path would name
    // another file.
    QString path = QDir(m_platform.CurrentDirectory()).filePath(fileName);
    while (!m_platform.FileExists(path)) {
        // Answering No leaves m_startUpExitCode at 1 and returns before anything is read or any
        // list is filled.
        if (!m_platform.AskYesNoError(this, kNotFoundQuestion)) {
            m_startUpExitCode = kNoCatalogueExitCode;
            return;
        }
        // The dialog opens in the current directory, offers the catalogue's own name, shows only
        // *.daa files and accepts only an existing file, opened read-only.
        Platform::OpenFileRequest request;
        request.initialDirectory = m_platform.CurrentDirectory();
        request.fileName = fileName;
        request.filter = QStringLiteral("Data files only (*.daa)");
        request.readOnly = true;
        request.mustExist = true;
        const auto chosen = m_platform.GetOpenFileName(this, request);
        // Cancelling the dialog ends loading the same way as answering No.
        if (!chosen) {
            m_startUpExitCode = kNoCatalogueExitCode;
            return;
        }
        // Only a file of this very name is accepted; a renamed copy is refused and the
        // question is asked again.
        path = chosen->endsWith(fileName, Qt::CaseSensitive) ? *chosen : QString();
    }

    // A file that exists but cannot be read as a catalogue gets the corrupted-file message and the
    // same exit code, and the selection lists stay empty.
    CatalogueReadResult result = ReadCatalogueFile(path.toStdString());
    if (!result.ok()) {
        m_platform.ShowMessage(this, kCorruptedMessage);
        m_startUpExitCode = kNoCatalogueExitCode;
        return;
    }
    // The parsed catalogue moves into the document; result is not used again.
    doc.catalogue = std::move(*result.catalogue);
    // Design files name the catalogue they were made with: its name and its bytes' digest.
    catalogueIdentity.fileName = QFileInfo(path).fileName().toStdString();
    QFile bytes(path);
    // The file is opened a second time to hash its raw bytes; if that open fails, the digest keeps
    // its previous value and loading still goes on.
    if (bytes.open(QIODevice::ReadOnly)) {
        const QByteArray all = bytes.readAll();
        catalogueIdentity.sha256 = Sha256Hex(std::string_view(all.constData(), all.size()));
    }
    FillSelectionLists();
}

void TForm1::FillSelectionLists() {
    // "ALL" takes index 0, so catalogue filter name i appears at combo index i + 1; the same shift
    // holds for the other two lists.
    CB_KingPiles->addItem(QStringLiteral("ALL"));
    for (const auto& name : doc.catalogue.KingPileFilterNames) {
        CB_KingPiles->addItem(Text(name));
    }
    CB_KingPiles->setCurrentIndex(0);

    LB_SheetPiles->addItem(QStringLiteral("ALL"));
    for (const auto& name : doc.catalogue.JXNames) {
        LB_SheetPiles->addItem(Text(name));
    }
    // One flag per list row, the "ALL" row included, so the flags index exactly like LB_SheetPiles
    // rows; only "ALL" starts chosen.
    doc.filters.sheetPiles.assign(static_cast<std::size_t>(LB_SheetPiles->count()), false);
    doc.filters.sheetPiles[0] = true;
    LB_SheetPiles->item(0)->setSelected(true);
    // NoUpdate makes row 0 current without touching the selection set on the line before.
    LB_SheetPiles->setCurrentRow(0, QItemSelectionModel::NoUpdate);

    CB_QVForm->addItem(QStringLiteral("ALL"));
    for (const auto& name : doc.catalogue.FormNames) {
        CB_QVForm->addItem(Text(name));
    }
    CB_QVForm->setCurrentIndex(0);
}

// ---- Steel grades ------------------------------------------------------------------------------

void TForm1::FillGradeLists() {
    // Each grade list is paired with its copy on the other page; both receive the same items, so
    // one index means the same grade in either.
    const std::pair<QComboBox*, QComboBox*> lists[] = {
        {CB_SteelGradesQV, CB_SteelGradesQV_Own},
        {CB_SteelGradesWTYP, CB_SteelGradesWTYP_Own},
        {CB_SteelGradesJX, CB_SteelGradesJX_Own},
    };
    // kinds is parallel to lists: entry k of one belongs to entry k of the other.
    const GradeList kinds[] = {GradeList::QV, GradeList::WTYP, GradeList::JX};
    for (std::size_t k = 0; k < 3; ++k) {
        auto [list, copy] = lists[k];
        list->clear();
        copy->clear();
        for (const std::string& item : GradeItems(doc, kinds[k], m_fmt)) {
            list->addItem(Text(item));
            copy->addItem(Text(item));
        }
    }
    // The selection is reset only after all six lists are refilled, so ShowGradeLists sets indexes
    // that exist; safety factors and the hint then follow the new grades.
    ResetGrades(doc, m_fmt);
    ShowGradeLists();
    ComputeSafetyFactors();
    ShowHighStrengthHint();
}

void TForm1::ShowGradeLists() {
    const GradeSelection& g = doc.grades;
    // The main list and its copy always get the same index from doc.grades.
    CB_SteelGradesQV->setCurrentIndex(g.QV);
    CB_SteelGradesWTYP->setCurrentIndex(g.WTYP);
    CB_SteelGradesJX->setCurrentIndex(g.JX);
    CB_SteelGradesQV_Own->setCurrentIndex(g.QV);
    CB_SteelGradesWTYP_Own->setCurrentIndex(g.WTYP);
    CB_SteelGradesJX_Own->setCurrentIndex(g.JX);
    // lockedWTYP disables both WTYP lists, but lockedJX disables only the JX copy; the main JX
    // list follows jxListEnabled in ShowConnectorGradeList.
    CB_SteelGradesWTYP->setEnabled(!g.lockedWTYP);
    CB_SteelGradesWTYP_Own->setEnabled(!g.lockedWTYP);
    CB_SteelGradesJX_Own->setEnabled(!g.lockedJX);
    ShowConnectorGradeList();
}

void TForm1::ShowConnectorGradeList() {
    CB_SteelGradesJX->setEnabled(doc.grades.jxListEnabled);
    CB_SteelGradesJX->setVisible(doc.grades.jxShown);
}

void TForm1::ShowHighStrengthHint() {
    // At or above kHighStrengthFy the QV list gets a tooltip and status panel 0 gets a notice;
    // below it both are cleared.
    if (doc.design.fy.FyQV >= kHighStrengthFy) {
        CB_SteelGradesQV->setToolTip(QString::fromLatin1(kHighStrengthHint));
        SetPanel(0, QString::fromLatin1(kHighStrengthStatus));
    } else {
        CB_SteelGradesQV->setToolTip(QString());
        SetPanel(0, QString());
    }
}

void TForm1::ApplyGradeRules(QComboBox* list) {
    // Any list other than the main QV or WTYP list counts as the JX list.
    const GradeList changed = list == CB_SteelGradesQV     ? GradeList::QV
                              : list == CB_SteelGradesWTYP ? GradeList::WTYP
                                                           : GradeList::JX;
    qvjx::ApplyGradeRules(doc, changed, m_fmt);
    GradesChanged(list);
}

void TForm1::GradesChanged(QObject* sender) {
    ShowGradeLists();
    RefreshDesign(sender);
    ShowHighStrengthHint();
}

void TForm1::CB_SteelGradesQVChange() { ApplyGradeRules(CB_SteelGradesQV); }
void TForm1::CB_SteelGradesWTYPChange() { ApplyGradeRules(CB_SteelGradesWTYP); }
void TForm1::CB_SteelGradesJXChange() { ApplyGradeRules(CB_SteelGradesJX); }

// A copy stores its chosen index into the shared selection, then runs the main list's path, which
// copies that index back to both lists.
void TForm1::CB_SteelGradesQV_OwnChange() {
    doc.grades.QV = CB_SteelGradesQV_Own->currentIndex();
    CB_SteelGradesQVChange();
}
void TForm1::CB_SteelGradesWTYP_OwnChange() {
    doc.grades.WTYP = CB_SteelGradesWTYP_Own->currentIndex();
    CB_SteelGradesWTYPChange();
}
void TForm1::CB_SteelGradesJX_OwnChange() {
    doc.grades.JX = CB_SteelGradesJX_Own->currentIndex();
    CB_SteelGradesJXChange();
}

void TForm1::CB_SteelGradesEnter(QLabel* label) {
    SetPanel(0, QString());
    SetPanel(1, QString());
    SetBold(label, true);
}

void TForm1::CB_SteelGradesExit(QLabel* label) { SetBold(label, false); }

void TForm1::ConnectGradeHandlers() {
    // activated fires only on a user choice; the index is stored before the grade rules run, so
    // the rules see the new grade.
    connect(CB_SteelGradesQV, &QComboBox::activated, this, [this](int item) {
        doc.grades.QV = item;
        CB_SteelGradesQVChange();
    });
    connect(CB_SteelGradesWTYP, &QComboBox::activated, this, [this](int item) {
        doc.grades.WTYP = item;
        CB_SteelGradesWTYPChange();
    });
    connect(CB_SteelGradesJX, &QComboBox::activated, this, [this](int item) {
        doc.grades.JX = item;
        CB_SteelGradesJXChange();
    });
    connect(CB_SteelGradesQV_Own, &QComboBox::activated, this,
            [this] { CB_SteelGradesQV_OwnChange(); });
    connect(CB_SteelGradesWTYP_Own, &QComboBox::activated, this,
            [this] { CB_SteelGradesWTYP_OwnChange(); });
    connect(CB_SteelGradesJX_Own, &QComboBox::activated, this,
            [this] { CB_SteelGradesJX_OwnChange(); });
    // Each label appears twice, once for the main list and once for its copy, so focusing either
    // list makes the same label bold.
    const std::pair<QComboBox*, QLabel*> lists[] = {
        {CB_SteelGradesQV, Lbl_SteelGradesQV},         {CB_SteelGradesWTYP, Lbl_SteelGradesWTYP},
        {CB_SteelGradesJX, Lbl_SteelGradesJX},         {CB_SteelGradesQV_Own, Lbl_SteelGradesQV},
        {CB_SteelGradesWTYP_Own, Lbl_SteelGradesWTYP}, {CB_SteelGradesJX_Own, Lbl_SteelGradesJX},
    };
    for (auto [list, label] : lists) {
        m_events->OnEnter(list, [this, label = label] { CB_SteelGradesEnter(label); });
    }
    // The copies have no leave handler.
    for (int i = 0; i < 3; ++i) {
        // Entries 0 to 2 of lists are the three main lists.
        m_events->OnExit(lists[i].first,
                         [this, label = lists[i].second] { CB_SteelGradesExit(label); });
    }
}

} // namespace qvjx
