// The reports written to files, started as a user starts them: the export from the list's
// context menu, the text report from the File menu; the save dialog answered by the scripted
// platform; write failures reported with the window going on.

#include "GuiFixture.h"
#include "UserInput.h"
#include "reports/Export.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qvjx;
using namespace qvjx::testing;

namespace {

// Right-click on the combination list and pick the export with the keyboard.
void ExportFromTheContextMenu(TForm1& f) {
    // A right click: the press, then the context-menu event the window system makes of it.
    const QPoint at(20, 8);
    QTest::mouseClick(f.LB_QVJX->viewport(), Qt::RightButton, Qt::NoModifier, at);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, f.LB_QVJX->viewport()->mapToGlobal(at));
    QApplication::sendEvent(f.LB_QVJX->viewport(), &menu);
    QTRY_VERIFY(f.PopupMenuPrint->isVisible());
    QTest::keyClick(f.PopupMenuPrint, Qt::Key_Up); // the last item
    QTest::keyClick(f.PopupMenuPrint, Qt::Key_Return);
    QTRY_VERIFY(!f.PopupMenuPrint->isVisible());
}

// File > "P&rint To File ..." with the keyboard.
void PrintToFileFromTheMenu(TForm1& f) {
    Key(&f, Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(f.MenuFile->isVisible());
    QTest::keyClick(f.MenuFile, Qt::Key_R);
    QTRY_VERIFY(!f.MenuFile->isVisible());
}

// Right-click on the combination list and pick "Print Selected QVN Combinations".
void PrintTableFromTheContextMenu(TForm1& f) {
    const QPoint at(20, 8);
    QTest::mouseClick(f.LB_QVJX->viewport(), Qt::RightButton, Qt::NoModifier, at);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, f.LB_QVJX->viewport()->mapToGlobal(at));
    QApplication::sendEvent(f.LB_QVJX->viewport(), &menu);
    QTRY_VERIFY(f.PopupMenuPrint->isVisible());
    QTest::keyClick(f.PopupMenuPrint, Qt::Key_Down); // the first item
    QTest::keyClick(f.PopupMenuPrint, Qt::Key_Return);
    QTRY_VERIFY(!f.PopupMenuPrint->isVisible());
}

QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of a PDF in the order it was drawn, one string per page.
QStringList PdfPages(const QString& path) {
    QStringList pages =
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")})
            .split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return pages;
}

// Blanks collapsed, so that a check does not depend on how poppler spaces the words.
QString Words(const QString& text) { return text.simplified(); }

using Messages = std::vector<ScriptedPlatform::Message>;

// Runs `job` in a child process whose files may not grow past `limit` bytes, as under
// `ulimit -f`, and returns the messages the window showed there. SIGXFSZ is ignored, as the
// program does, so that the write that passes the limit fails instead of ending the process.
// The child hands the messages back through a pipe and leaves with _exit, so that nothing of
// the test (its temporary folders, its log) is torn down twice. nullopt when the child did
// not get to the end.
std::optional<Messages> MessagesUnderFileSizeLimit(rlim_t limit, const ScriptedPlatform& platform,
                                                   const std::function<void()>& job) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return std::nullopt;
    }
    // What the log holds so far is written once, not again by the child.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit fileSize{};
        ::getrlimit(RLIMIT_FSIZE, &fileSize);
        fileSize.rlim_cur = std::min(limit, fileSize.rlim_max);
        if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0) {
            ::_exit(2);
        }
        job();
        QByteArray out;
        QDataStream stream(&out, QIODevice::WriteOnly);
        for (const ScriptedPlatform::Message& message : platform.messages) {
            stream << static_cast<int>(message.kind) << message.text;
        }
        for (qsizetype done = 0; done < out.size();) {
            const ssize_t n = ::write(fds[1], out.constData() + done,
                                      static_cast<std::size_t>(out.size() - done));
            if (n <= 0) {
                ::_exit(3);
            }
            done += n;
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray in;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n > 0) {
            in.append(buffer, n);
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(fds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    Messages messages;
    QDataStream stream(in);
    while (!stream.atEnd()) {
        int kind = 0;
        QString text;
        stream >> kind >> text;
        messages.push_back({static_cast<ScriptedPlatform::Message::Kind>(kind), text});
    }
    return messages;
}

} // namespace

class ReportTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void exportWritesEveryListedCombination();
    void textReportFromTheFileMenu();
    void cancellingWritesNothing();
    void writeFailuresAreReportedAndTheWindowGoesOn_data();
    void writeFailuresAreReportedAndTheWindowGoesOn();
    void summaryPrintedToPdfWithCtrlP();
    void tablePrintedFromTheContextMenu();
    void cancellingThePrintDialogPrintsNothing();
    void stoppingALongTableRemovesTheHalfWrittenFile_data();
    void stoppingALongTableRemovesTheHalfWrittenFile();
    void anUnwritablePdfIsReported();
    void aPdfCutShortIsReportedAndRemoved_data();
    void aPdfCutShortIsReportedAndRemoved();
    void aWriteCutShortCarriesTheSystemsReason_data();
    void aWriteCutShortCarriesTheSystemsReason();
    void theListsMenuOpensFromTheKeyboard_data();
    void theListsMenuOpensFromTheKeyboard();
    void dialogsProposeNamesFromTheSelectedCombination();
    void theFolderWrittenToLastIsProposedAgain();
};

void ReportTests::exportWritesEveryListedCombination() {
    WindowFixture w;
    TForm1& f = *w.form;
    const QString path = w.dir.filePath(QStringLiteral("export.txt"));
    w.platform.saveAnswers = {path};
    ExportFromTheContextMenu(f);
    QCOMPARE(w.platform.saveRequests.size(), std::size_t(1));
    QCOMPARE(w.platform.saveRequests[0].title, QStringLiteral("QV JX Stresses"));
    QCOMPARE(w.platform.saveRequests[0].fileName, QStringLiteral("QVN 575 A-12 - JX 12 list.txt"));
    QCOMPARE(w.platform.saveRequests[0].defaultSuffix, QStringLiteral("txt"));
    QCOMPARE(w.platform.saveRequests[0].filter, QStringLiteral("Text files (*.txt)"));
    const QByteArray bytes = ReadText(path);
    const QList<QByteArray> lines = bytes.split('\n');
    // Two heading lines, an empty one, one line per listed combination, CR LF each.
    QCOMPARE(lines.size(), 3 + 56 + 1);
    QVERIFY(bytes.endsWith("\r\n"));
    QCOMPARE(lines[0], QByteArray("--- QVN / JX Combination ----   Wel(QVN)    Weight\r"));
    QCOMPARE(lines[2], QByteArray("\r"));
    QVERIFY(lines[3].startsWith("QVN 575 A-12 / JX 12            "));
    QVERIFY(w.platform.messages.empty());
}

void ReportTests::textReportFromTheFileMenu() {
    WindowFixture w;
    TForm1& f = *w.form;
    f.ShowVersion(QStringLiteral(" Beta Version 2.2.4. February 2017 "));
    TypeInto(f.Edit_Moment, QStringLiteral("300"));
    const QString path = w.dir.filePath(QStringLiteral("report.txt"));
    w.platform.saveAnswers = {path};
    PrintToFileFromTheMenu(f);
    QCOMPARE(w.platform.saveRequests.size(), std::size_t(1));
    QCOMPARE(w.platform.saveRequests[0].title, QStringLiteral("QV JX Stresses"));
    const QByteArray bytes = ReadText(path);
    const QList<QByteArray> lines = bytes.split('\n');
    QCOMPARE(lines[0], QByteArray(" QVN JX Stresses.    Beta Version 2.2.4. February 2017 \r"));
    QCOMPARE(lines[9], QByteArray("QVN 575 A-12 / JX 12\r"));
    QCOMPARE(lines[20], QByteArray("Bending moment :                   300 kNm/m\r"));
    // Nothing typed on the material list: no grand total, no material list.
    QVERIFY(!bytes.contains("MATERIAL LIST"));
    QVERIFY(w.platform.messages.empty());
}

void ReportTests::cancellingWritesNothing() {
    WindowFixture w;
    TForm1& f = *w.form;
    w.platform.saveAnswers = {QString()};
    PrintToFileFromTheMenu(f);
    QCOMPARE(w.platform.saveRequests.size(), std::size_t(1));
    QCOMPARE(QDir(w.dir.path()).entryList(QStringList{QStringLiteral("*.txt")}), QStringList());
    QVERIFY(w.platform.messages.empty());
}

void ReportTests::writeFailuresAreReportedAndTheWindowGoesOn_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("viaExport");
    QTest::newRow("full device, export") << QStringLiteral("/dev/full") << true;
    QTest::newRow("full device, report") << QStringLiteral("/dev/full") << false;
    QTest::newRow("folder gone") << QStringLiteral("/nonexistent/folder/report.txt") << false;
    // A folder the user may not write to. Permissions do not stop root, so root tries the
    // kernel's folder, which nobody may add files to.
    QString locked = QStringLiteral("/sys/qvjx-report.txt");
    if (::geteuid() != 0) {
        static QTemporaryDir dir;
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        locked = dir.filePath(QStringLiteral("report.txt"));
    }
    QTest::newRow("no write permission, export") << locked << true;
    QTest::newRow("no write permission, report") << locked << false;
}

void ReportTests::writeFailuresAreReportedAndTheWindowGoesOn() {
    QFETCH(QString, path);
    QFETCH(bool, viaExport);
    WindowFixture w;
    TForm1& f = *w.form;
    w.platform.saveAnswers = {path};
    if (viaExport) {
        ExportFromTheContextMenu(f);
    } else {
        PrintToFileFromTheMenu(f);
    }
    QCOMPARE(w.platform.messages.size(), std::size_t(1));
    QCOMPARE(w.platform.messages[0].kind, ScriptedPlatform::Message::Error);
    QVERIFY(w.platform.messages[0].text.endsWith(path));
    QVERIFY(w.platform.messages[0].text.size() > path.size() + 2); // the reason comes first
    // The window goes on.
    TypeInto(f.Edit_Moment, QStringLiteral("500"));
    QCOMPARE(f.doc.design.loads.DesignMoment, 500.0);
}

void ReportTests::summaryPrintedToPdfWithCtrlP() {
    WindowFixture w;
    TForm1& f = *w.form;
    f.ShowVersion(QStringLiteral("Demo 1.0"));
    TypeInto(f.Edit_Moment, QStringLiteral("300"));
    ClickLine(f.LB_QVJX, 0);
    const QString path = w.dir.filePath(QStringLiteral("summary.pdf"));
    w.platform.printAnswers = {path};
    Key(&f, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(w.platform.printDialogs, 1);
    const QStringList pages = PdfPages(path);
    QCOMPARE(pages.size(), 1);
    const QString page = Words(pages[0]);
    QVERIFY2(page.contains(QStringLiteral("QVN JX Stresses")), qPrintable(page));
    QVERIFY(page.contains(QStringLiteral("QV-N/JX Combination : ") + f.Lbl_QVCombination->text()));
    QVERIFY(page.contains(QStringLiteral("Bending moment : 300 kNm/m")));
    QVERIFY(page.contains(QStringLiteral("Minimum safety factor : ") + f.Lbl_SfminResult->text()));
    QVERIFY(page.contains(QStringLiteral("Page - 1 -")));
    QVERIFY(page.contains(QStringLiteral("12/12/26")) || page.contains(QStringLiteral("2026")));
    QVERIFY(!page.contains(QStringLiteral("Wel,QV_1")));
    QVERIFY(w.platform.messages.empty());
}

void ReportTests::tablePrintedFromTheContextMenu() {
    WindowFixture w;
    TForm1& f = *w.form;
    const QString path = w.dir.filePath(QStringLiteral("table.pdf"));
    w.platform.printAnswers = {path};
    // A4 is too narrow for the table at its first size.
    w.platform.printPageSize = QPageSize(QPageSize::A4);
    f.SB1Panel1->setText(QStringLiteral("left over"));
    PrintTableFromTheContextMenu(f);
    QCOMPARE(w.platform.printDialogs, 1);
    QVERIFY(!f.PrintSelectedOnly);
    QCOMPARE(f.SB1Panel1->text(), QString());
    QString text;
    for (const QString& page : PdfPages(path)) {
        text += Words(page) + QLatin1Char(' ');
    }
    QVERIFY(text.contains(QStringLiteral("Combination")));
    QVERIFY(text.contains(QStringLiteral("Wel,QV_1")));
    QVERIFY(text.contains(QStringLiteral("b nom.")));
    // Every listed combination once, in list order: the sizes tried on paper too narrow for
    // the table leave nothing in the text that searching or copying would find.
    const QList<std::int32_t> listed(f.doc.ShownCombinations.begin(),
                                     f.doc.ShownCombinations.end());
    QCOMPARE(listed.size(), 56);
    QCOMPARE(text.count(QStringLiteral("Wel,QV_1")), PdfPages(path).size());
    qsizetype from = 0;
    for (const std::int32_t index : listed) {
        const QString name =
            QString::fromLatin1(f.doc.combinations.CombinationNames[index].str()).simplified() +
            QLatin1Char(' ');
        QVERIFY2(text.count(name) == 1, qPrintable(name));
        const qsizetype at = text.indexOf(name, from);
        QVERIFY2(at >= 0, qPrintable(name));
        from = at + 1;
    }
    QVERIFY(w.platform.messages.empty());
}

void ReportTests::cancellingThePrintDialogPrintsNothing() {
    WindowFixture w;
    TForm1& f = *w.form;
    w.platform.printAnswers = {QString()};
    Key(&f, Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(f.MenuFile->isVisible());
    QTest::keyClick(f.MenuFile, Qt::Key_P);
    QTRY_VERIFY(!f.MenuFile->isVisible());
    QCOMPARE(w.platform.printDialogs, 1);
    QCOMPARE(QDir(w.dir.path()).entryList(QStringList{QStringLiteral("*.pdf")}), QStringList());
    QVERIFY(w.platform.messages.empty());
}

void ReportTests::stoppingALongTableRemovesTheHalfWrittenFile_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Escape") << true;
    QTest::newRow("Cancel button") << false;
}

void ReportTests::stoppingALongTableRemovesTheHalfWrittenFile() {
    QFETCH(bool, escape);
    WindowFixture w;
    TForm1& f = *w.form;
    f.printProgressDelayMs = 0;
    const QString path = w.dir.filePath(QStringLiteral("stopped.pdf"));
    w.platform.printAnswers = {path};
    // Wide and low pages: a few rows each, so the table takes many pages.
    w.platform.printPageSize = QPageSize(QSizeF(400, 90), QPageSize::Millimeter);
    // The user presses Escape or clicks Cancel in the progress dialog once it shows.
    bool stopped = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &f, [&] {
        for (QProgressDialog* dialog : f.findChildren<QProgressDialog*>()) {
            if (dialog->isVisible() && !stopped) {
                stopped = true;
                if (escape) {
                    QTest::keyClick(dialog, Qt::Key_Escape);
                } else {
                    QPushButton* cancel = dialog->findChild<QPushButton*>();
                    QVERIFY(cancel != nullptr);
                    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
                    QTest::mouseClick(cancel, Qt::LeftButton);
                }
            }
        }
    });
    poll.start(1);
    PrintTableFromTheContextMenu(f);
    poll.stop();
    QVERIFY(stopped);
    QVERIFY(!QFile::exists(path));
    QVERIFY(w.platform.messages.empty());
    QVERIFY(!f.PrintSelectedOnly);
    // The window goes on, and the next job prints every page.
    w.platform.printAnswers = {path};
    PrintTableFromTheContextMenu(f);
    QVERIFY(PdfPages(path).size() > 3);
}

void ReportTests::anUnwritablePdfIsReported() {
    WindowFixture w;
    TForm1& f = *w.form;
    const QString path = QStringLiteral("/nonexistent/folder/summary.pdf");
    w.platform.printAnswers = {path};
    Key(&f, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(w.platform.messages.size(), std::size_t(1));
    QCOMPARE(w.platform.messages[0].kind, ScriptedPlatform::Message::Error);
    QCOMPARE(w.platform.messages[0].text,
             QStringLiteral("The report could not be written to \"%1\".").arg(path));
    TypeInto(f.Edit_Moment, QStringLiteral("500"));
    QCOMPARE(f.doc.design.loads.DesignMoment, 500.0);
}

void ReportTests::aPdfCutShortIsReportedAndRemoved_data() {
    QTest::addColumn<bool>("table");
    QTest::newRow("summary, Ctrl+P") << false;
    QTest::newRow("table, the list's menu") << true;
}

void ReportTests::aPdfCutShortIsReportedAndRemoved() {
    QFETCH(bool, table);
    WindowFixture w;
    TForm1& f = *w.form;
    const QString path = w.dir.filePath(QStringLiteral("report.pdf"));
    const auto print = [&] {
        w.platform.printAnswers = {path};
        if (table) {
            PrintTableFromTheContextMenu(f);
        } else {
            Key(&f, Qt::Key_P, Qt::ControlModifier);
        }
    };
    // 8 KiB, as under `ulimit -f 8`.
    constexpr rlim_t kLimit = 8192;
    const std::optional<Messages> messages = MessagesUnderFileSizeLimit(kLimit, w.platform, print);
    QVERIFY(messages.has_value());
    QCOMPARE(messages->size(), std::size_t(1));
    QCOMPARE(messages->at(0).kind, ScriptedPlatform::Message::Error);
    QCOMPARE(messages->at(0).text,
             QStringLiteral("The report could not be written to \"%1\".").arg(path));
    QVERIFY(!QFile::exists(path));

    // Without the limit the same job writes more than the limit, and says nothing.
    print();
    QVERIFY(QFileInfo(path).size() > static_cast<qint64>(kLimit));
    QVERIFY(w.platform.messages.empty());
}

void ReportTests::aWriteCutShortCarriesTheSystemsReason_data() {
    QTest::addColumn<bool>("viaExport");
    QTest::addColumn<QString>("device"); // none: a file under a file-size limit
    QTest::addColumn<QString>("reason");
    const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
    QTest::newRow("file-size limit, export") << true << QString() << tooLarge;
    QTest::newRow("file-size limit, report") << false << QString() << tooLarge;
    const QString full = QStringLiteral("/dev/full");
    QTest::newRow("full disk, export") << true << full << QStringLiteral("No space left on device");
    QTest::newRow("full disk, report")
        << false << full << QStringLiteral("No space left on device");
}

void ReportTests::aWriteCutShortCarriesTheSystemsReason() {
    QFETCH(bool, viaExport);
    QFETCH(QString, device);
    QFETCH(QString, reason);
    WindowFixture w;
    TForm1& f = *w.form;
    const auto write = [&](const QString& path) {
        w.platform.saveAnswers = {path};
        if (viaExport) {
            ExportFromTheContextMenu(f);
        } else {
            PrintToFileFromTheMenu(f);
        }
    };
    const QString wholePath = w.dir.filePath(QStringLiteral("whole.txt"));
    write(wholePath);
    QVERIFY(w.platform.messages.empty());
    const QByteArray whole = ReadText(wholePath);

    // The limit falls in the middle of the second line: the system takes part of that line
    // and refuses the rest.
    constexpr rlim_t kLimit = 100;
    QVERIFY(whole.indexOf("\r\n") < static_cast<qsizetype>(kLimit));
    QVERIFY(!whole.left(kLimit).endsWith("\r\n"));
    const QString path = device.isEmpty() ? w.dir.filePath(QStringLiteral("cut.txt")) : device;
    const std::optional<Messages> messages = MessagesUnderFileSizeLimit(
        device.isEmpty() ? kLimit : RLIM_INFINITY, w.platform, [&] { write(path); });
    QVERIFY(messages.has_value());
    QCOMPARE(messages->size(), std::size_t(1));
    QCOMPARE(messages->at(0).kind, ScriptedPlatform::Message::Error);
    QCOMPARE(messages->at(0).text, reason + QStringLiteral("\r\n") + path);
    if (device.isEmpty()) {
        // What the disk took stays.
        QCOMPARE(ReadText(path), whole.left(kLimit));
    }
}

void ReportTests::theListsMenuOpensFromTheKeyboard_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
}

void ReportTests::theListsMenuOpensFromTheKeyboard() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    WindowFixture w;
    TForm1& f = *w.form;
    f.LB_QVJX->setFocus();
    Key(f.LB_QVJX, Qt::Key_Down);
    // Through the window, as the window system delivers keys.
    QTest::keyClick(f.windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY(f.PopupMenuPrint->isVisible());
    // Near the current line, not somewhere else on the screen.
    const QRect line = f.LB_QVJX->visualRect(f.LB_QVJX->currentIndex());
    const QPoint at = f.LB_QVJX->viewport()->mapToGlobal(line.bottomLeft());
    QVERIFY((f.PopupMenuPrint->pos() - at).manhattanLength() < 40);
    QCOMPARE(f.PopupMenuPrint->activeAction(), f.PU_Print);
    QTest::keyClick(f.PopupMenuPrint, Qt::Key_Escape);
    QTRY_VERIFY(!f.PopupMenuPrint->isVisible());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.LB_QVJX));
    // Exactly one menu: a second Escape would otherwise be needed.
    QVERIFY(QApplication::activePopupWidget() == nullptr);
}

// Every save and print dialog proposes a name built from the selected combination: a report of
// it, or the list of combinations around it.
void ReportTests::dialogsProposeNamesFromTheSelectedCombination() {
    WindowFixture w;
    TForm1& f = *w.form;
    const QString folder = w.dir.path() + QLatin1Char('/');
    // Every dialog is cancelled.
    w.platform.saveAnswers = {QString(), QString(), QString()};
    w.platform.printAnswers = {QString(), QString(), QString()};

    // The first line is selected at start.
    ExportFromTheContextMenu(f);
    PrintTableFromTheContextMenu(f);
    QCOMPARE(w.platform.saveRequests.at(0).fileName,
             QStringLiteral("QVN 575 A-12 - JX 12 list.txt"));
    QCOMPARE(w.platform.proposedPdfFiles.at(0),
             folder + QStringLiteral("QVN 575 A-12 - JX 12 list.pdf"));

    ClickLine(f.LB_QVJX, 2);
    QCOMPARE(Name(f, 2), QStringLiteral("QVN 575 A-24 / JX 12"));
    PrintToFileFromTheMenu(f);
    Key(&f, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(w.platform.saveRequests.at(1).fileName,
             QStringLiteral("QVN 575 A-24 - JX 12 report.txt"));
    QCOMPARE(w.platform.proposedPdfFiles.at(1),
             folder + QStringLiteral("QVN 575 A-24 - JX 12 report.pdf"));
    // Before anything is written, the dialogs open in the working folder.
    for (const auto& request : w.platform.saveRequests) {
        QCOMPARE(request.directory, w.dir.path());
    }
    QCOMPARE(
        QDir(w.dir.path()).entryList(QStringList{QStringLiteral("*.txt"), QStringLiteral("*.pdf")}),
        QStringList());
}

// The folder a file was last written to, by any of the reports, is where the next dialog opens,
// in this run and the next one.
void ReportTests::theFolderWrittenToLastIsProposedAgain() {
    WindowFixture w;
    TForm1& f = *w.form;
    QDir(w.dir.path()).mkpath(QStringLiteral("out"));
    QDir(w.dir.path()).mkpath(QStringLiteral("pdfs"));
    const QString out = w.dir.filePath(QStringLiteral("out"));
    const QString pdfs = w.dir.filePath(QStringLiteral("pdfs"));

    // A report that could not be written and a cancelled dialog change nothing.
    w.platform.saveAnswers = {QStringLiteral("/nonexistent/folder/report.txt"), QString()};
    PrintToFileFromTheMenu(f);
    QCOMPARE(w.platform.messages.size(), std::size_t(1));
    ExportFromTheContextMenu(f);
    QCOMPARE(w.platform.saveRequests.at(1).directory, w.dir.path());

    // An export written into "out".
    w.platform.saveAnswers = {out + QStringLiteral("/combinations.txt"), QString()};
    ExportFromTheContextMenu(f);
    QVERIFY(QFile::exists(out + QStringLiteral("/combinations.txt")));
    PrintToFileFromTheMenu(f);
    QCOMPARE(w.platform.saveRequests.at(3).directory, out);
    w.platform.printAnswers = {QString()};
    Key(&f, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(w.platform.proposedPdfFiles.at(0),
             out + QStringLiteral("/QVN 575 A-12 - JX 12 report.pdf"));

    // A summary printed to a PDF in "pdfs".
    w.platform.printAnswers = {pdfs + QStringLiteral("/summary.pdf")};
    Key(&f, Qt::Key_P, Qt::ControlModifier);
    QVERIFY(QFile::exists(pdfs + QStringLiteral("/summary.pdf")));
    w.platform.saveAnswers = {QString()};
    ExportFromTheContextMenu(f);
    QCOMPARE(w.platform.saveRequests.at(4).directory, pdfs);
    QCOMPARE(w.platform.messages.size(), std::size_t(1));

    // Kept in the settings file, in a section of its own, for the next start.
    f.close();
    QVERIFY(ReadText(w.SettingsPath()).endsWith("[Reports]\nFolder=" + pdfs.toUtf8() + "\n"));
    {
        TForm1 again(w.platform, {});
        again.MenuPrintToFile->trigger();
        QCOMPARE(w.platform.saveRequests.at(5).directory, pdfs);
        again.close();
    }
    // A folder that has gone since: the working folder again, and the file keeps the folder.
    QVERIFY(QDir(pdfs).removeRecursively());
    TForm1 later(w.platform, {});
    later.MenuPrintToFile->trigger();
    QCOMPARE(w.platform.saveRequests.at(6).directory, w.dir.path());
    QCOMPARE(w.platform.saveRequests.size(), std::size_t(7));
}

int RunReportTests(int argc, char** argv) {
    ReportTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "ReportTests.moc"
