#include "app/platform/QtPlatform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStandardPaths>
#include <chrono>

namespace qvjx {

namespace {
// Message texts keep the CR LF line breaks of the program's own words; a dialog shows LF.
QString ForDisplay(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
} // namespace

QtPlatform::QtPlatform()
    : m_random(static_cast<std::mt19937::result_type>(
          std::chrono::steady_clock::now().time_since_epoch().count())) {}

void QtPlatform::MessageBeep(Beep) { QApplication::beep(); }

bool QtPlatform::AskYesNoError(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), ForDisplay(text),
                    QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes;
}

SaveAnswer QtPlatform::AskSaveChanges(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), ForDisplay(text),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    // Each answer has its key, as every command of the window has.
    box.button(QMessageBox::Save)->setText(QStringLiteral("&Save"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("&Discard"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("&Cancel"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveAnswer::Save;
    case QMessageBox::Discard:
        return SaveAnswer::Discard;
    default:
        return SaveAnswer::Cancel;
    }
}

void QtPlatform::ShowMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), ForDisplay(text),
                    QMessageBox::Ok, parent);
    box.exec();
}

void QtPlatform::ShowError(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), ForDisplay(text),
                    QMessageBox::Ok, parent);
    box.exec();
}

std::optional<QString> QtPlatform::GetOpenFileName(QWidget* parent,
                                                   const OpenFileRequest& request) {
    QFileDialog dialog(parent, QString(), request.initialDirectory, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::ReadOnly, request.readOnly);
    dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtPlatform::GetSaveFileName(QWidget* parent,
                                                   const SaveFileRequest& request) {
    const QString directory = request.directory.isEmpty() ? QDir::currentPath() : request.directory;
    QFileDialog dialog(parent, request.title, directory, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.selectFile(request.fileName);
    // Qt asks before replacing an existing file unless told not to.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

QDate QtPlatform::Today() { return QDate::currentDate(); }

QTime QtPlatform::Now() { return QTime::currentTime(); }

bool QtPlatform::ExecPrintDialog(QWidget* parent, QPrinter& printer, const QString& pdfFile) {
    if (!pdfFile.isEmpty()) {
        // The dialog fills its file field from the printer's output file. Naming a ".pdf" file
        // switches the printer to PDF output, so the format goes back to what it was: with a
        // printer installed, the dialog still offers that printer first. The dialog clears
        // the file name again when the user prints on paper.
        const QPrinter::OutputFormat format = printer.outputFormat();
        printer.setOutputFileName(pdfFile);
        printer.setOutputFormat(format);
    }
    printer.setCopyCount(1);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

QString QtPlatform::CurrentDirectory() { return QDir::currentPath(); }

QString QtPlatform::ProgramPath() { return QCoreApplication::applicationFilePath(); }

QString QtPlatform::ConfigDirectory() {
    // The application name holds a slash, so the folder is named after the program file.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

bool QtPlatform::FileExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

int QtPlatform::ScreenPixelsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInch()) : 96;
}

int QtPlatform::Random(int bound) {
    if (bound <= 1) {
        return 0;
    }
    return std::uniform_int_distribution<int>(0, bound - 1)(m_random);
}

} // namespace qvjx
