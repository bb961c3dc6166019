// Window side of the catalogue: locating and loading the catalogue file, the selection lists
// it fills, and the steel grade lists with their rules.

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>

#include "app/widgets/EventBinder.h"
#include "app/platform/Platform.h"
#include "app/mainwindow/QtText.h"
#include "app/mainwindow/StressesUnit1.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/SteelGrades.h"
#include "text/Cp1252.h"
#include "units/UnitFactors.h"

namespace qvjx {

namespace {

const QString kNotFoundQuestion = QStringLiteral(
    "Unable to find the file \"QVN JX Data.daa\" or corrupted file.\r\n"
    "Would you like to browse your computer for the file?\r\n"
    "Click \"No\" to exit application.");
const QString kCorruptedMessage =
    QStringLiteral("\"QVN JX Data.daa\" file seems to be corrupted. Reinstall original file.");

// Exit status of a program that ends because it has no usable catalogue.
constexpr int kNoCatalogueExitCode = 1;

} // namespace

void TForm1::LoadCatalogueFile() {
    const QString fileName = QString::fromLatin1(kCatalogueFileName);
    // The current directory, not the program's. Paths are not cut: a long path would name
    // another file.
    QString path = QDir(m_platform.CurrentDirectory()).filePath(fileName);
    while (!m_platform.FileExists(path)) {
        if (!m_platform.AskYesNoError(this, kNotFoundQuestion)) {
            m_startUpExitCode = kNoCatalogueExitCode;
            return;
        }
        Platform::OpenFileRequest request;
        request.initialDirectory = m_platform.CurrentDirectory();
        request.fileName = fileName;
        request.filter = QStringLiteral("Data files only (*.daa)");
        request.readOnly = true;
        request.mustExist = true;
        const auto chosen = m_platform.GetOpenFileName(this, request);
        if (!chosen) {
            m_startUpExitCode = kNoCatalogueExitCode;
            return;
        }
        // Only a file of this very name is accepted; a renamed copy is refused and the
        // question is asked again.
        path = chosen->endsWith(fileName, Qt::CaseSensitive) ? *chosen : QString();
    }

    CatalogueReadResult result = ReadCatalogueFile(path.toStdString());
    if (!result.ok()) {
        m_platform.ShowMessage(this, kCorruptedMessage);
        m_startUpExitCode = kNoCatalogueExitCode;
        return;
    }
    catalogue = std::move(*result.catalogue);
    FillSelectionLists();
}

void TForm1::FillSelectionLists() {
    CB_KingPiles->addItem(QStringLiteral("ALL"));
    for (const auto& name : catalogue.KingPileFilterNames) {
        CB_KingPiles->addItem(Text(name));
    }
    CB_KingPiles->setCurrentIndex(0);

    LB_SheetPiles->addItem(QStringLiteral("ALL"));
    for (const auto& name : catalogue.JXNames) {
        LB_SheetPiles->addItem(Text(name));
    }
    LB_SheetPiles->item(0)->setSelected(true);
    LB_SheetPiles->setCurrentRow(0, QItemSelectionModel::NoUpdate);

    CB_QVForm->addItem(QStringLiteral("ALL"));
    for (const auto& name : catalogue.FormNames) {
        CB_QVForm->addItem(Text(name));
    }
    CB_QVForm->setCurrentIndex(0);
}

// ---- Steel grades ------------------------------------------------------------------------------

void TForm1::FillGradeLists() {
    struct Kind {
        QComboBox* list;
        QComboBox* copy;
        const std::vector<String11>& names;
        const GradeYieldTable& fy;
    };
    const Kind kinds[] = {
        {CB_SteelGradesQV, CB_SteelGradesQV_Own, catalogue.GradeNamesQV, catalogue.GradeFyQV},
        {CB_SteelGradesWTYP, CB_SteelGradesWTYP_Own, catalogue.GradeNamesWTYP,
         catalogue.GradeFyWTYP},
        {CB_SteelGradesJX, CB_SteelGradesJX_Own, catalogue.GradeNamesJX, catalogue.GradeFyJX},
    };
    for (const Kind& k : kinds) {
        k.list->clear();
        k.copy->clear();
        const auto& yields = k.fy[MetricUnits ? 0 : 1];
        for (std::size_t i = 0; i < k.names.size() && i < yields.size(); ++i) {
            const QString item = Text(GradeItemText(k.names[i].view(), yields[i], m_fmt));
            k.list->addItem(item);
            k.copy->addItem(item);
        }
        k.list->setCurrentIndex(0);
        k.copy->setCurrentIndex(0);
    }
    SavedGradeIndexWTYP = 0;
    SavedGradeIndexJX = 0;
    ApplyGradeRules(CB_SteelGradesQV);
    ApplyGradeRules(CB_SteelGradesWTYP);
    ApplyGradeRules(CB_SteelGradesJX);
}

namespace {

bool SelectedIsA690(const QComboBox* list) {
    return list->currentIndex() >= 0 && IsA690Item(list->currentText().toStdString());
}

int FirstA690Item(const QComboBox* list) {
    for (int i = 0; i < list->count(); ++i) {
        if (IsA690Item(list->itemText(i).toStdString())) {
            return i;
        }
    }
    return -1;
}

double SelectedYield(const GradeYieldTable& table, const QComboBox* list, bool metric) {
    const int i = list->currentIndex();
    const auto& values = table[metric ? 0 : 1];
    if (i < 0 || static_cast<std::size_t>(i) >= values.size()) {
        return 0.0;
    }
    return metric ? values[static_cast<std::size_t>(i)]
                  : static_cast<double>(static_cast<long double>(values[static_cast<std::size_t>(i)]) *
                                        kKsiToMPa);
}

} // namespace

void TForm1::ApplyGradeRules(QComboBox* list) {
    if (list == CB_SteelGradesQV) {
        if (SelectedIsA690(CB_SteelGradesQV)) {
            struct Locked {
                QComboBox* list;
                QComboBox* copy;
                int& saved;
            };
            for (const Locked& l : {Locked{CB_SteelGradesWTYP, CB_SteelGradesWTYP_Own, SavedGradeIndexWTYP},
                                    Locked{CB_SteelGradesJX, CB_SteelGradesJX_Own, SavedGradeIndexJX}}) {
                const int found = FirstA690Item(l.list);
                if (found < 0) {
                    continue;
                }
                if (l.list->currentIndex() != found) {
                    l.saved = l.list->currentIndex();
                }
                l.list->setCurrentIndex(found);
                l.list->setEnabled(false);
                l.copy->setEnabled(false);
            }
        } else if (!CB_SteelGradesWTYP->isEnabled() || !CB_SteelGradesJX->isEnabled()) {
            // Either list may be the locked one: a catalogue can have an "A 690" grade for the
            // sheet piles but none for the connectors. Each locked list gets its saved
            // selection back; a list that was never locked keeps what the user chose.
            const bool wtypLocked = !CB_SteelGradesWTYP->isEnabled();
            const bool jxLocked = !CB_SteelGradesJX->isEnabled();
            for (QComboBox* c : {CB_SteelGradesWTYP, CB_SteelGradesWTYP_Own, CB_SteelGradesJX,
                                 CB_SteelGradesJX_Own}) {
                c->setEnabled(true);
            }
            if (wtypLocked) {
                CB_SteelGradesWTYP->setCurrentIndex(SavedGradeIndexWTYP);
            }
            if (jxLocked) {
                CB_SteelGradesJX->setCurrentIndex(SavedGradeIndexJX);
            }
        }
    } else {
        if (SelectedIsA690(list)) {
            const int found = FirstA690Item(CB_SteelGradesQV);
            if (found >= 0) {
                CB_SteelGradesQV->setCurrentIndex(found);
                CB_SteelGradesQVChange();
            }
        } else {
            // A locked list shows its A 690 grade, not the user's choice: keep what was saved.
            if (CB_SteelGradesWTYP->isEnabled()) {
                SavedGradeIndexWTYP = CB_SteelGradesWTYP->currentIndex();
            }
            if (CB_SteelGradesJX->isEnabled()) {
                SavedGradeIndexJX = CB_SteelGradesJX->currentIndex();
            }
        }
    }

    design.fy.FyQV = SelectedYield(catalogue.GradeFyQV, CB_SteelGradesQV, MetricUnits);
    design.fy.FyWTYP = SelectedYield(catalogue.GradeFyWTYP, CB_SteelGradesWTYP, MetricUnits);
    design.fy.FyJX = SelectedYield(catalogue.GradeFyJX, CB_SteelGradesJX, MetricUnits);

    CB_SteelGradesQV_Own->setCurrentIndex(CB_SteelGradesQV->currentIndex());
    CB_SteelGradesWTYP_Own->setCurrentIndex(CB_SteelGradesWTYP->currentIndex());
    CB_SteelGradesJX_Own->setCurrentIndex(CB_SteelGradesJX->currentIndex());

    RefreshDesign(list);

    if (design.fy.FyQV >= kHighStrengthFy) {
        CB_SteelGradesQV->setToolTip(QString::fromLatin1(kHighStrengthHint));
        SetPanel(0, QString::fromLatin1(kHighStrengthStatus));
    } else {
        CB_SteelGradesQV->setToolTip(QString());
        SetPanel(0, QString());
    }
}

void TForm1::CB_SteelGradesQVChange() { ApplyGradeRules(CB_SteelGradesQV); }
void TForm1::CB_SteelGradesWTYPChange() { ApplyGradeRules(CB_SteelGradesWTYP); }
void TForm1::CB_SteelGradesJXChange() { ApplyGradeRules(CB_SteelGradesJX); }

void TForm1::CB_SteelGradesQV_OwnChange() {
    CB_SteelGradesQV->setCurrentIndex(CB_SteelGradesQV_Own->currentIndex());
    CB_SteelGradesQVChange();
}
void TForm1::CB_SteelGradesWTYP_OwnChange() {
    CB_SteelGradesWTYP->setCurrentIndex(CB_SteelGradesWTYP_Own->currentIndex());
    CB_SteelGradesWTYPChange();
}
void TForm1::CB_SteelGradesJX_OwnChange() {
    CB_SteelGradesJX->setCurrentIndex(CB_SteelGradesJX_Own->currentIndex());
    CB_SteelGradesJXChange();
}

void TForm1::CB_SteelGradesEnter(QLabel* label) {
    SetPanel(0, QString());
    SetPanel(1, QString());
    SetBold(label, true);
}

void TForm1::CB_SteelGradesExit(QLabel* label) { SetBold(label, false); }

void TForm1::ConnectGradeHandlers() {
    connect(CB_SteelGradesQV, &QComboBox::activated, this, [this] { CB_SteelGradesQVChange(); });
    connect(CB_SteelGradesWTYP, &QComboBox::activated, this, [this] { CB_SteelGradesWTYPChange(); });
    connect(CB_SteelGradesJX, &QComboBox::activated, this, [this] { CB_SteelGradesJXChange(); });
    connect(CB_SteelGradesQV_Own, &QComboBox::activated, this,
            [this] { CB_SteelGradesQV_OwnChange(); });
    connect(CB_SteelGradesWTYP_Own, &QComboBox::activated, this,
            [this] { CB_SteelGradesWTYP_OwnChange(); });
    connect(CB_SteelGradesJX_Own, &QComboBox::activated, this,
            [this] { CB_SteelGradesJX_OwnChange(); });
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
        m_events->OnExit(lists[i].first, [this, label = lists[i].second] { CB_SteelGradesExit(label); });
    }
}

} // namespace qvjx
