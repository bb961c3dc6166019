/*
 * Implements Platform for window tests without real dialogs or hardware. Every dialog call first
 * records what it was asked (the message text and kind, the file request, or the proposed PDF
 * file) and then answers from the front of its own queue, popping that answer. An exhausted queue
 * gives the negative answer: No, Cancel, or no file. For the open, save and print dialogs, an
 * empty string at the front also cancels and is consumed. Dates, paths, screen resolution and
 * Random return public fields, so a test sets these before the form runs and reads the recording
 * vectors afterwards.
 */
#pragma once

// A platform for window tests: records beeps and messages and answers the dialogs from a
// script.

#include <QFileInfo>
#include <QPageSize>
#include <QPrinter>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "app/platform/Platform.h"

namespace qvjx::testing {

class ScriptedPlatform final : public Platform {
public:
    // One recorded dialog text. Question covers both AskYesNoError and AskSaveChanges, so the two
    // cannot be told apart here.
    struct Message {
        enum Kind { Question, Plain, Error } kind;
        QString text;
    };

    // Returned unchanged by CurrentDirectory; it is empty unless a test sets it.
    QString currentDirectory;
    QString programPath = QStringLiteral("/opt/qvjx/qvjx-stresses");
    QString configDirectory = QStringLiteral("/nonexistent/config/qvjx-stresses");
    int pixelsPerInch = 96;
    std::deque<bool> yesNoAnswers;             // default: No
    std::deque<SaveAnswer> saveChangesAnswers; // default: Cancel
    std::vector<QString> proposedPdfFiles;     // what each print dialog proposed
    std::deque<QString> openAnswers;           // an empty answer or none: cancel
    std::vector<Beep> beeps;
    std::vector<Message> messages;
    std::vector<OpenFileRequest> openRequests;
    std::deque<QString> saveAnswers; // an empty answer or none: cancel
    std::vector<SaveFileRequest> saveRequests;
    // Fixed values for Today and Now, so anything the form stamps with the date or time is the
    // same on every run.
    QDate today = QDate(2026, 12, 12);
    QTime now = QTime(14, 5, 9);

    void MessageBeep(Beep kind) override { beeps.push_back(kind); }
    // The question is recorded before the queue is checked, so it appears in messages even when no
    // answer is left and the result is No.
    bool AskYesNoError(QWidget*, const QString& text) override {
        messages.push_back({Message::Question, text});
        if (yesNoAnswers.empty()) {
            return false;
        }
        const bool answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
    }
    SaveAnswer AskSaveChanges(QWidget*, const QString& text) override {
        messages.push_back({Message::Question, text});
        if (saveChangesAnswers.empty()) {
            return SaveAnswer::Cancel;
        }
        const SaveAnswer answer = saveChangesAnswers.front();
        saveChangesAnswers.pop_front();
        return answer;
    }
    void ShowMessage(QWidget*, const QString& text) override {
        messages.push_back({Message::Plain, text});
    }
    void ShowError(QWidget*, const QString& text) override {
        messages.push_back({Message::Error, text});
    }
    // An empty string is popped and cancels, so one queue can cancel one dialog and answer the
    // next: {"", "a"} gives nullopt, then "a", then nullopt for every later call.
    std::optional<QString> GetOpenFileName(QWidget*, const OpenFileRequest& request) override {
        openRequests.push_back(request);
        if (openAnswers.empty()) {
            return std::nullopt;
        }
        const QString answer = openAnswers.front();
        openAnswers.pop_front();
        if (answer.isEmpty()) {
            return std::nullopt;
        }
        return answer;
    }
    std::optional<QString> GetSaveFileName(QWidget*, const SaveFileRequest& request) override {
        saveRequests.push_back(request);
        // Same rule as GetOpenFileName, written as one check: an empty front answer is popped so
        // that it cancels only this call.
        if (saveAnswers.empty() || saveAnswers.front().isEmpty()) {
            if (!saveAnswers.empty()) {
                saveAnswers.pop_front();
            }
            return std::nullopt;
        }
        const QString answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }
    QDate Today() override { return today; }
    QTime Now() override { return now; }
    // Each answer is the PDF file the dialog prints to; an empty answer or none: cancel.
    std::deque<QString> printAnswers;
    int printDialogs = 0;
    std::optional<QPageSize> printPageSize; // default: the printer's
    // Every call is counted and its proposed file kept, cancelled ones included. An accepted
    // answer turns the printer into a PDF writer aimed at the scripted file, so printing produces
    // a real file a test can read. The page size is changed only when printPageSize is set.
    bool ExecPrintDialog(QWidget*, QPrinter& printer, const QString& pdfFile) override {
        proposedPdfFiles.push_back(pdfFile);
        ++printDialogs;
        if (printAnswers.empty() || printAnswers.front().isEmpty()) {
            if (!printAnswers.empty()) {
                printAnswers.pop_front();
            }
            return false;
        }
        printer.setOutputFormat(QPrinter::PdfFormat);
        if (printPageSize) {
            printer.setPageSize(*printPageSize);
        }
        printer.setOutputFileName(printAnswers.front());
        printAnswers.pop_front();
        return true;
    }
    QString CurrentDirectory() override { return currentDirectory; }
    QString ProgramPath() override { return programPath; }
    QString ConfigDirectory() override { return configDirectory; }
    // Asks the real file system; a directory at the path counts as not existing.
    bool FileExists(const QString& path) override {
        const QFileInfo info(path);
        return info.exists() && info.isFile();
    }
    int ScreenPixelsPerInch() override { return pixelsPerInch; }
    std::deque<int> randomAnswers; // taken first; then the middle of the range
    // Scripted values are returned as given, even when they lie outside the range. After them,
    // bound 10 gives 5, and a bound of 1 or less gives 0.
    int Random(int bound) override {
        if (!randomAnswers.empty()) {
            const int r = randomAnswers.front();
            randomAnswers.pop_front();
            return r;
        }
        return bound > 1 ? bound / 2 : 0;
    }

    // Counts only the beeps of one kind. Tests clear beeps first when only the beeps of a later
    // step matter.
    int BeepCount(Beep kind) const {
        int n = 0;
        for (Beep b : beeps) {
            n += b == kind ? 1 : 0;
        }
        return n;
    }
};

} // namespace qvjx::testing
