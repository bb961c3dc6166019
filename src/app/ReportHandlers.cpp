// Window side of the reports written to files: the text report of the current design and the
// export of the listed combinations. Both write their lines one by one, each checked, so a
// failure (disk full, folder gone) is reported and the lines before it stay in the file.

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include "app/CombinationListModel.h"
#include "app/Platform.h"
#include "app/StressesUnit1.h"
#include "reports/Export.h"
#include "reports/TextReport.h"

namespace qvjx {

namespace {

const QString kDialogTitle = QStringLiteral("QV JX Stresses");
const QString kTextFilter = QStringLiteral("Text files (*.txt)");

} // namespace

bool TForm1::WriteReportFile(const QString& path, const std::vector<std::string>& lines) {
    QFile file(path);
    // Unbuffered: a write that fails says so at once, and what came before is on the disk.
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
    for (std::size_t i = 0; ok && i < lines.size(); ++i) {
        const std::string line = lines[i] + "\r\n";
        ok = file.write(line.data(), static_cast<qint64>(line.size())) ==
             static_cast<qint64>(line.size());
    }
    if (ok) {
        file.close();
        ok = file.error() == QFileDevice::NoError;
    }
    if (!ok) {
        m_platform.ShowError(this, QStringLiteral("%1\r\n%2").arg(file.errorString(), path));
    }
    return ok;
}

void TForm1::MenuPrintToFileClick() {
    Platform::SaveFileRequest request;
    request.title = kDialogTitle;
    request.defaultSuffix = QStringLiteral("txt");
    request.filter = kTextFilter;
    const auto path = m_platform.GetSaveFileName(this, request);
    if (!path) {
        return;
    }
    TextReportInput in;
    in.versionText = Edit_VersionInfo->text().toStdString();
    in.date = QLocale().toString(m_platform.Today(), QLocale::ShortFormat).toStdString();
    in.combinationName = Lbl_QVCombination->text().toStdString();
    in.SelectedWelQV = design.section.SelectedWelQV;
    in.SelectedWelWTYP = design.section.SelectedWelWTYP;
    in.SelectedAx = design.section.SelectedAx;
    in.SelectedIx = design.SelectedIx;
    in.metric = MetricUnits;
    in.moment = Edit_Moment->text().toStdString();
    in.momentUnit = Lbl_MomentUnit->text().toStdString();
    in.load = Edit_Load->text().toStdString();
    in.loadUnit = Lbl_LoadUnit->text().toStdString();
    in.deflection = Edit_Deflection->text().toStdString();
    in.deflectionUnit = Lbl_DeflectionUnit->text().toStdString();
    in.gradeQV = CB_SteelGradesQV->currentText().toStdString();
    in.gradeWTYP = CB_SteelGradesWTYP->currentText().toStdString();
    in.gradeJX = CB_SteelGradesJX->currentText().toStdString();
    in.jxGradeVisible = CB_SteelGradesJX->isVisibleTo(GB_SteelGrades);
    in.sfQV = Lbl_QVResult->text().toStdString();
    in.sfWTYP = Lbl_WTYPResult->text().toStdString();
    in.sfJX = Lbl_JXResult->text().toStdString();
    in.sfMin = Lbl_SfminResult->text().toStdString();
    in.sfminText = Edit_Sfmin->text().toStdString();
    in.combinationMode = MenuSelectCombination->isChecked();
    in.grid = materialGrid;
    in.totalWallLength = Lbl_LengthTotalWallResults->text().toStdString();
    in.totalWallUnit = Lbl_LengthTotalWallUnits->text().toStdString();
    in.fmt = m_fmt;
    WriteReportFile(*path, TextReportLines(in));
}

void TForm1::PU_ExportToTxtFileClick() {
    Platform::SaveFileRequest request;
    request.title = kDialogTitle;
    request.fileName = QStringLiteral("QVN JX Stresses");
    request.defaultSuffix = QStringLiteral("txt");
    request.filter = kTextFilter;
    const auto path = m_platform.GetSaveFileName(this, request);
    if (!path) {
        return;
    }
    // The explanation lines of an empty search list no combination.
    std::span<const std::int32_t> listed;
    if (m_listModel->ListsCombinations()) {
        listed = std::span(ShownCombinations)
                     .first(std::min(ShownCombinations.size(),
                                     static_cast<std::size_t>(ListLineCount())));
    }
    WriteReportFile(*path, ExportLines(combinations, listed, MetricUnits, m_fmt));
}

void TForm1::ConnectReportHandlers() {
    connect(MenuPrintToFile, &QAction::triggered, this, [this] { MenuPrintToFileClick(); });
    connect(PU_ExportToTxtFile, &QAction::triggered, this, [this] { PU_ExportToTxtFileClick(); });
}

} // namespace qvjx
