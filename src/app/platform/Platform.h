#pragma once

// Everything the window does that blocks, makes noise or asks the machine goes through this
// interface: the real one uses Qt, the tests use a scripted one that records beeps and
// messages and answers dialogs, so a test never blocks and can check every message.

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

class QPrinter;
class QWidget;

namespace qvjx {

enum class Beep { Default, Exclamation };
enum class SaveAnswer { Save, Discard, Cancel };

class Platform {
public:
    virtual ~Platform() = default;

    virtual void MessageBeep(Beep kind) = 0;
    // Error icon, Yes and No buttons; true for Yes.
    virtual bool AskYesNoError(QWidget* parent, const QString& text) = 0;
    // Question icon with Save, Discard and Cancel buttons; closing the box is Cancel.
    virtual SaveAnswer AskSaveChanges(QWidget* parent, const QString& text) = 0;
    // Plain message with an OK button.
    virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
    // Error icon and an OK button.
    virtual void ShowError(QWidget* parent, const QString& text) = 0;

    struct OpenFileRequest {
        QString initialDirectory;
        QString fileName;
        QString filter; // Qt filter text, e.g. "Data files only (*.daa)"
        bool readOnly = true;
        bool mustExist = true;
    };
    // nullopt when the user cancels.
    virtual std::optional<QString> GetOpenFileName(QWidget* parent,
                                                   const OpenFileRequest& request) = 0;

    struct SaveFileRequest {
        QString title;
        QString directory;     // where the dialog opens
        QString fileName;      // proposed
        QString defaultSuffix; // added when the user types none, e.g. "txt"
        QString filter;        // Qt filter text, e.g. "Text files (*.txt)"
    };
    // Asks before replacing an existing file; nullopt when the user cancels.
    virtual std::optional<QString> GetSaveFileName(QWidget* parent,
                                                   const SaveFileRequest& request) = 0;

    virtual QString CurrentDirectory() = 0;
    virtual QString ProgramPath() = 0;
    // The user's folder for this program's configuration (it may not exist yet).
    virtual QString ConfigDirectory() = 0;
    virtual bool FileExists(const QString& path) = 0;
    virtual int ScreenPixelsPerInch() = 0;
    virtual int Random(int bound) = 0; // 0 .. bound - 1
    virtual QDate Today() = 0;
    virtual QTime Now() = 0;

    // The print dialog for `printer`: the user picks a printer or a PDF file, for which the
    // dialog proposes `pdfFile` (the printer proposed stays the default one). False when the
    // user cancels.
    virtual bool ExecPrintDialog(QWidget* parent, QPrinter& printer, const QString& pdfFile) = 0;
};

} // namespace qvjx
