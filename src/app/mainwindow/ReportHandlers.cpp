// Window side of the reports: the printed reports, the text report of the current design and
// the export of the listed combinations. Both write their lines one by one, each checked, so a
// failure (disk full, folder gone) is reported and the lines before it stay in the file.

#include "app/dialogs/StressesAboutBoxUnit1.h"
#include "app/mainwindow/QtText.h"
#include "app/mainwindow/StressesUnit1.h"
#include "app/platform/Platform.h"
#include "app/platform/QtPrintCanvas.h"
#include "app/widgets/CombinationListModel.h"
#include "product/Product.h"
#include "reports/Export.h"
#include "reports/PrintReport.h"
#include "reports/TextReport.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPrinter>
#include <QProgressDialog>
#include <QRegularExpression>
#include <optional>

namespace qvjx {

namespace {

const QString kDialogTitle = QString::fromLatin1(kSaveDialogTitle);
const QString kTextFilter = QStringLiteral("Text files (*.txt)");

// A write may take only part of the data and report no error: a file-size limit or a full
// disk reached in the middle of a line. The rest is written again, until it is all written
// or the system refuses and says why, which the message then carries.
bool WriteAll(QFile& file, const std::string& data) {
    const char* next = data.data();
    auto left = static_cast<qint64>(data.size());
    while (left > 0) {
        const qint64 written = file.write(next, left);
        if (written <= 0) {
            return false;
        }
        next += written;
        left -= written;
    }
    return true;
}

} // namespace

bool TForm1::WriteReportFile(const QString& path, const std::vector<std::string>& lines) {
    QFile file(path);
    // Unbuffered: a write that fails says so at once, and what came before is on the disk.
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
    for (std::size_t i = 0; ok && i < lines.size(); ++i) {
        ok = WriteAll(file, lines[i] + "\r\n");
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

TextReportInput TForm1::ReportSnapshot() const {
    TextReportInput in = DesignReportInput(doc, m_fmt);
    in.versionText = m_versionText.toStdString();
    in.date = QLocale().toString(m_platform.Today(), QLocale::ShortFormat).toStdString();
    return in;
}

void TForm1::ShowVersion(const QString& version) {
    m_versionText = version;
    Edit_VersionInfo->setText(version);
    StressesAboutBox->Version->setText(version);
}

std::span<const std::int32_t> TForm1::ListedCombinations() const {
    // The explanation lines of an empty search list no combination.
    return doc.ShownCombinations;
}

QString TForm1::ReportDialogFolder() {
    if (!reportFolder.isEmpty() && QFileInfo(reportFolder).isDir()) {
        return reportFolder;
    }
    return m_platform.CurrentDirectory();
}

QString TForm1::ProposedReportFile(ReportKind kind, const QString& extension) const {
    const QString combination = Text(doc.Selected().name);
    return QString::fromStdString(ProposedReportName(combination.toStdString(), kind)) +
           QLatin1Char('.') + extension;
}

void TForm1::RememberReportFolder(const QString& writtenFile) {
    reportFolder = QFileInfo(writtenFile).absolutePath();
}

void TForm1::SaveTextFile(ReportKind kind, const std::function<std::vector<std::string>()>& lines) {
    Platform::SaveFileRequest request;
    request.title = kDialogTitle;
    request.directory = ReportDialogFolder();
    request.fileName = ProposedReportFile(kind, QStringLiteral("txt"));
    request.defaultSuffix = QStringLiteral("txt");
    request.filter = kTextFilter;
    const auto path = m_platform.GetSaveFileName(this, request);
    if (path && WriteReportFile(*path, lines())) {
        RememberReportFolder(*path);
    }
}

void TForm1::MenuPrintToFileClick() {
    SaveTextFile(ReportKind::Design, [this] { return TextReportLines(ReportSnapshot()); });
}

void TForm1::PU_ExportToTxtFileClick() {
    SaveTextFile(ReportKind::CombinationList, [this] {
        return ExportLines(doc.combinations, ListedCombinations(), doc.MetricUnits, m_fmt);
    });
}

namespace {

// The time in the user's long format, without the time zone that Qt's long format adds.
QString LongTimeText(const QTime& time) {
    const QLocale locale;
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QRegularExpression(QStringLiteral("\\s*\\(?t+\\)?")));
    return locale.toString(time, format.trimmed());
}

// Feedback while the combination table is drawn, which can take hundreds of pages; the user
// can stop the job between two pages.
class PrintProgressDialog final : public PrintProgress {
public:
    PrintProgressDialog(QWidget* parent, int delayMs) : m_dialog(parent) {
        m_dialog.setObjectName(QStringLiteral("PrintProgress"));
        m_dialog.setWindowTitle(QString::fromLatin1(kProductName));
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setMinimumDuration(delayMs);
        m_dialog.setAutoReset(false);
        m_dialog.setAutoClose(false);
        // Escape rejects a dialog without cancelling it; here it must stop the job.
        QObject::connect(&m_dialog, &QDialog::rejected, &m_dialog, &QProgressDialog::cancel);
    }
    bool Continue(int rowsDrawn, int rowsTotal) override {
        m_dialog.setMaximum(rowsTotal);
        m_dialog.setLabelText(
            QStringLiteral("Printing combination %1 of %2 ...").arg(rowsDrawn + 1).arg(rowsTotal));
        m_dialog.setValue(rowsDrawn);
        return !m_dialog.wasCanceled();
    }

private:
    QProgressDialog m_dialog;
};

} // namespace

void TForm1::PrintJob() {
    QPrinter printer(QPrinter::HighResolution);
    const ReportKind kind = PrintSelectedOnly ? ReportKind::CombinationList : ReportKind::Design;
    const QString pdfFile =
        QDir(ReportDialogFolder()).filePath(ProposedReportFile(kind, QStringLiteral("pdf")));
    if (!m_platform.ExecPrintDialog(this, printer, pdfFile)) {
        return;
    }
    PrintReportInput in;
    in.PrintSelectedOnly = PrintSelectedOnly;
    in.device = QtPrintCanvas::Metrics(printer);
    in.design = ReportSnapshot();
    in.SfMinResult = doc.design.factors.SfMinResult;
    in.aboutVersion = m_versionText.toStdString();
    in.time = LongTimeText(m_platform.Now()).toStdString();
    in.listLineCount = ListLineCount();
    in.builtUpEnabled = doc.builtUpPageEnabled;
    in.tables = &doc.combinations;
    in.KingPileCount = doc.catalogue.KingPileCount;
    in.listed = ListedCombinations();
    in.catalogueOrder = doc.filters.sortOrder == 0;

    QtPrintCanvas canvas(printer);
    std::optional<PrintProgressDialog> progress;
    if (PrintSelectedOnly) {
        progress.emplace(this, printProgressDelayMs);
    }
    const PrintOutcome outcome = PrintReport(canvas, in, progress ? &*progress : nullptr);
    progress.reset();
    const QString file = printer.outputFileName();
    // Half a report in a file would pass for the whole one. Only a file the job wrote to is
    // removed: not one it could not open, nor a device.
    const auto removeHalfWrittenFile = [&file] {
        if (!file.isEmpty() && QFileInfo(file).isFile()) {
            QFile::remove(file);
        }
    };
    if (outcome == PrintOutcome::Printed) {
        if (!file.isEmpty()) {
            RememberReportFolder(file);
        }
        return;
    }
    if (outcome == PrintOutcome::Cancelled) {
        printer.abort();
        canvas.EndDoc();
        removeHalfWrittenFile();
        return;
    }
    if (outcome == PrintOutcome::Incomplete) {
        removeHalfWrittenFile();
    }
    QString message;
    if (!file.isEmpty()) {
        message = QStringLiteral("The report could not be written to \"%1\".").arg(file);
    } else if (outcome == PrintOutcome::Failed) {
        message = QStringLiteral("The printer %1 could not be opened.").arg(printer.printerName());
    } else {
        message = QStringLiteral("The printer %1 did not take the whole report.")
                      .arg(printer.printerName());
    }
    m_platform.ShowError(this, message);
}

void TForm1::MenuPrintClick() { PrintJob(); }

void TForm1::PU_PrintClick() {
    PrintSelectedOnly = true;
    PrintJob();
    PrintSelectedOnly = false;
    SetPanel(1, QString());
}

// The first item's hint, which is empty, so the panel is cleared.
void TForm1::PopupMenuPrintPopup() { SetPanel(1, PU_Print->statusTip()); }

void TForm1::ConnectReportHandlers() {
    connect(MenuPrint, &QAction::triggered, this, [this] { MenuPrintClick(); });
    connect(PU_Print, &QAction::triggered, this, [this] { PU_PrintClick(); });
    connect(PopupMenuPrint, &QMenu::aboutToShow, this, [this] { PopupMenuPrintPopup(); });
    connect(MenuPrintToFile, &QAction::triggered, this, [this] { MenuPrintToFileClick(); });
    connect(PU_ExportToTxtFile, &QAction::triggered, this, [this] { PU_ExportToTxtFileClick(); });
}

} // namespace qvjx
