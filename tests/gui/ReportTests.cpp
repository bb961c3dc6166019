// The reports written to files, started as a user starts them: the export from the list's
// context menu, the text report from the File menu; the save dialog answered by the scripted
// platform; write failures reported with the window going on.

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "GuiFixture.h"
#include "UserInput.h"
#include "reports/Export.h"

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

} // namespace

class ReportTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void exportWritesEveryListedCombination();
    void textReportFromTheFileMenu();
    void cancellingWritesNothing();
    void writeFailuresAreReportedAndTheWindowGoesOn_data();
    void writeFailuresAreReportedAndTheWindowGoesOn();
};

void ReportTests::exportWritesEveryListedCombination() {
    WindowFixture w;
    TForm1& f = *w.form;
    const QString path = w.dir.filePath(QStringLiteral("export.txt"));
    w.platform.saveAnswers = {path};
    ExportFromTheContextMenu(f);
    QCOMPARE(w.platform.saveRequests.size(), std::size_t(1));
    QCOMPARE(w.platform.saveRequests[0].title, QStringLiteral("QV JX Stresses"));
    QCOMPARE(w.platform.saveRequests[0].fileName, QStringLiteral("QVN JX Stresses"));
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
    f.Edit_VersionInfo->setText(QStringLiteral(" Beta Version 2.2.4. February 2017 "));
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
    QCOMPARE(f.design.loads.DesignMoment, 500.0);
}

int RunReportTests(int argc, char** argv) {
    ReportTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "ReportTests.moc"
