/*
 * Platform on Qt: the questions and messages are modal QMessageBox dialogs, and the file choices
 * are QFileDialog. Paths, screen and time come from Qt's application, screen and date classes.
 */
#pragma once

#include <random>

#include "app/platform/Platform.h"

namespace qvjx {

class QtPlatform final : public Platform {
public:
    QtPlatform();

    void MessageBeep(Beep kind) override;
    bool AskYesNoError(QWidget* parent, const QString& text) override;
    SaveAnswer AskSaveChanges(QWidget* parent, const QString& text) override;
    void ShowMessage(QWidget* parent, const QString& text) override;
    void ShowError(QWidget* parent, const QString& text) override;
    std::optional<QString> GetOpenFileName(QWidget* parent,
                                           const OpenFileRequest& request) override;
    std::optional<QString> GetSaveFileName(QWidget* parent,
                                           const SaveFileRequest& request) override;
    QDate Today() override;
    QTime Now() override;
    bool ExecPrintDialog(QWidget* parent, QPrinter& printer, const QString& pdfFile) override;
    QString CurrentDirectory() override;
    QString ProgramPath() override;
    QString ConfigDirectory() override;
    bool FileExists(const QString& path) override;
    int ScreenPixelsPerInch() override;
    int Random(int bound) override;

private:
    // Seeded from the steady clock when constructed. Random draws from it, and answers 0 for any
    // bound of 1 or less.
    std::mt19937 m_random;
};

} // namespace qvjx
