// Design files through the window: saved and opened as a user does it (menus, the scripted
// file dialogs), the title, the question before changes are lost, the recent files, and every
// way a file can be refused.

#include "GuiFixture.h"
#include "UserInput.h"
#include "document/DesignFile.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <random>
#include <set>
#include <string>

using namespace qvjx;
using namespace qvjx::testing;

namespace {

// The bare window caption: once the design has a file, the title the tests expect is the file
// name, an asterisk when the design differs from the file, " - " and then this text.
const QString kProduct = QStringLiteral("QVN JX Stresses");

// Everything the pages show as text, by control: boxes, labels, group captions, the chosen
// items of the lists, the grids' cells, the list lines and the highlighted line. The status
// bar, and the note that mirrors it, tell what happened last rather than what the design is.
// A page the user cannot reach (the material list while the list is empty) shows nothing.
QMap<QString, QString> PageTexts(TForm1& f) {
    // Texts are keyed by object name, so maps taken from two separate windows line up control by
    // control, and two maps compare equal only when every control shows the same thing.
    QMap<QString, QString> texts;
    const auto key = [](const QObject* o, const QString& part = QString()) {
        return o->objectName() + part;
    };
    // Read once, before the loops: while it is false, every widget inside the material-list page
    // is passed over, so that page's leftover texts cannot make two designs differ.
    const bool materialList = f.doc.materialListAvailable;
    const auto shown = [&f, materialList](const QWidget* w) {
        return materialList || !f.TabSheetMaterialList->isAncestorOf(w);
    };
    for (const QLineEdit* e : f.findChildren<QLineEdit*>()) {
        if (!shown(e)) {
            continue;
        }
        // A disabled box gets " [off]" after its text, so the same number in an enabled box and in
        // a disabled one, e.g. "5" against "5 [off]", counts as a difference.
        texts[key(e)] = e->text() + (e->isEnabled() ? QString() : QStringLiteral(" [off]"));
    }
    for (const QLabel* l : f.findChildren<QLabel*>()) {
        if (!shown(l)) {
            continue;
        }
        if (l != f.SB1Panel0 && l != f.SB1Panel1 && l != f.Lbl_Notes_Length) {
            texts[key(l)] = l->text();
        }
    }
    for (const QGroupBox* g : f.findChildren<QGroupBox*>()) {
        if (!shown(g)) {
            continue;
        }
        texts[key(g)] = g->title();
    }
    for (const QComboBox* c : f.findChildren<QComboBox*>()) {
        if (!shown(c)) {
            continue;
        }
        texts[key(c)] = c->currentText() + (c->isEnabled() ? QString() : QStringLiteral(" [off]"));
    }
    for (const QTableWidget* t : f.findChildren<QTableWidget*>()) {
        if (!shown(t)) {
            continue;
        }
        for (int r = 0; r < t->rowCount(); ++r) {
            for (int c = 0; c < t->columnCount(); ++c) {
                // Each cell is its own entry, so a grid that has more rows in one window gives
                // keys that the other window's map lacks.
                texts[key(t, QStringLiteral("[%1,%2]").arg(r).arg(c))] = t->item(r, c)->text();
            }
        }
    }
    // Only the selection is kept for each sheet-pile line, as "chosen" or an empty text; the
    // item's own text is not recorded.
    for (int i = 0; i < f.LB_SheetPiles->count(); ++i) {
        texts[key(f.LB_SheetPiles, QString::number(i))] =
            f.LB_SheetPiles->item(i)->isSelected() ? QStringLiteral("chosen") : QString();
    }
    // These three entries have fixed keys because they are read through helpers rather than from
    // one control's object name.
    texts[QStringLiteral("lines")] = Lines(f).join(QLatin1Char('\n'));
    texts[QStringLiteral("highlighted")] = QString::number(HighlightedRow(f));
    texts[QStringLiteral("picture")] = VisiblePicture(f);
    return texts;
}

// A design made with the keyboard and the mouse from a seed: units, mode, loads, band,
// grades, filters, sheet piles, sort order, a line, the element lengths and the wall.
void MakeRandomDesign(TForm1& f, unsigned seed) {
    // Seeded generator: a seed gives the same sequence of picks on every run, so a failure can be
    // repeated by its seed number alone.
    std::mt19937 rng(seed);
    // pick(n) draws evenly from 0 to n - 1, so pick(2) == 1 is a coin toss; n must be at least 1
    // for the range to exist.
    const auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    if (pick(2) == 1) {
        f.MenuImperial->trigger();
    }
    // The band boxes only get values in the Sfmin mode: pick(3) gives 0 to 2, so Sfmin is "1.50",
    // "2.50" or "3.50", and pick(30) gives 0 to 29, so SfMax runs from 6 to 35.
    const bool sfmin = pick(2) == 1;
    if (sfmin) {
        f.MenuSelectSfmin->trigger();
        TypeInto(f.Edit_Sfmin, QString::number(1 + pick(3)) + QStringLiteral(".50"));
        TypeInto(f.Edit_SfMax, QString::number(6 + pick(30)));
    }
    // Moment 0 to 399, load 0 to 199, deflection 0 to 7; a zero is a possible draw.
    TypeInto(f.Edit_Moment, QString::number(pick(400)));
    TypeInto(f.Edit_Load, QString::number(pick(200)));
    TypeInto(f.Edit_Deflection, QString::number(pick(8)));
    Choose(f.CB_SteelGradesQV, pick(f.CB_SteelGradesQV->count()));
    // The pick is only drawn when the box is enabled, so every later pick of the same seed shifts
    // whenever the enabled state of this box differs.
    if (f.CB_SteelGradesWTYP->isEnabled()) {
        Choose(f.CB_SteelGradesWTYP, pick(f.CB_SteelGradesWTYP->count()));
    }
    Choose(f.CB_KingPiles, pick(f.CB_KingPiles->count()));
    Choose(f.CB_QVForm, pick(f.CB_QVForm->count()));
    if (f.LB_SheetPiles->isEnabled() && pick(2) == 1) {
        ClickLine(f.LB_SheetPiles, 1 + pick(f.LB_SheetPiles->count() - 1));
        ClickLine(f.LB_SheetPiles, 1 + pick(f.LB_SheetPiles->count() - 1), Qt::ControlModifier);
    }
    Choose(f.CB_Sorting, pick(f.CB_Sorting->count()));
    // One of the first lines at most: with 20 combinations the line is 0 to 7, with 3 it is 0 to
    // 2; with a single combination no line is clicked.
    if (f.doc.ShownCombinations.size() > 1) {
        ClickLine(f.LB_QVJX,
                  pick(std::min<int>(8, static_cast<int>(f.doc.ShownCombinations.size()))));
    }
    // Without a material list the design ends here, with no element lengths and no wall set.
    if (!f.doc.materialListAvailable) {
        return;
    }
    OpenMaterialList(f);
    // The first length is 8 to 15, and the one typed after Tab is 1 to 3 less: with qv = 8 it is
    // 7, 6 or 5.
    const int qv = 8 + pick(8);
    Type(&f, QString::number(qv));
    Key(&f, Qt::Key_Tab);
    Type(&f, QString::number(qv - 1 - pick(3)));
    // The wall is fixed one of two ways: a number of systems from 1 to 30, or a wall length from 5
    // to 64.
    if (pick(2) == 1) {
        f.MenuSelectNumberOfSystems->trigger();
        TypeInto(f.Edit_NbOfSystems, QString::number(1 + pick(30)));
    } else {
        TypeInto(f.Edit_LengthWall, QString::number(5 + pick(60)));
    }
    Key(&f, Qt::Key_D, Qt::AltModifier); // back to the design page
}

// The design as it would be written to a file; comparing two of these with == compares whole
// designs, not just what shows on screen.
DesignFile FileOf(const TForm1& f) { return DesignFileOf(f.doc, f.catalogueIdentity); }

} // namespace

// Each private slot is run by QtTest as one test function; a slot ending in _data gives the rows
// for the slot of the same name.
class DesignFileTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aSavedDesignOpensAsItWasInAFreshWindow();
    void theTitleNamesTheFileAndMarksChanges();
    void unsavedChangesAreAskedAbout();
    void refusedFilesLeaveTheWindowAsItWas_data();
    void refusedFilesLeaveTheWindowAsItWas();
    void aFileThatCannotBeWrittenIsReportedAndStaysUnsaved();
    void recentFilesAreKeptAndAMissingOneIsDropped();
    void whatTheWindowRefusesIsListed();
    void aFileOfAnotherCatalogueOpensByName();
    void newStartsFromTheDesignOfStartUp();
    void aSelectionThatNeedsTheFilesOwnInputsIsFound();
};

// For each seed, window a makes a random design and saves it under a new name, a fresh window b
// opens it, and the two must agree in file content, in every page text and in b's title.
void DesignFileTests::aSavedDesignOpensAsItWasInAFreshWindow() {
    // What the seeds covered: each kind must have come up, or the test proves little.
    std::set<std::string> seen;
    for (unsigned seed = 1; seed <= 16; ++seed) {
        WindowFixture a;
        MakeRandomDesign(*a.form, seed);
        const DesignFile made = FileOf(*a.form);
        // Each design adds its kinds to the set; after the loop every kind must be present.
        seen.insert(made.metric ? "metric" : "imperial");
        seen.insert(made.designMode == DesignMode::Sfmin ? "sfmin" : "combination");
        seen.insert(made.wallMode == WallMode::WallLength ? "wall length" : "systems");
        seen.insert(made.selectedCombination ? "a line" : "no line");
        seen.insert(made.sheetPiles == std::vector<std::string>{"ALL"} ? "all sheet piles"
                                                                       : "some sheet piles");
        seen.insert("sort " + std::to_string(made.sortOrder));
        // The sketches the length fields load are not in the test's folder: their messages
        // belong to the making of the design.
        a.platform.messages.clear();
        const QString path = a.dir.filePath(QStringLiteral("wall %1.qvjx").arg(seed));
        // The scripted save dialog answers with the next queued path, so the answer is queued
        // before the key that opens the dialog.
        a.platform.saveAnswers.push_back(path);
        Key(a.form.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY2(QFile::exists(path), qPrintable(QString::number(seed)));
        QVERIFY(a.platform.messages.empty());

        WindowFixture b;
        b.platform.openAnswers.push_back(path);
        Key(b.form.get(), Qt::Key_O, Qt::ControlModifier);
        // A message's text is only read when one exists, since front() of an empty list is not
        // allowed.
        QVERIFY2(b.platform.messages.empty(),
                 qPrintable(
                     QString::number(seed) + QStringLiteral(": ") +
                     (b.platform.messages.empty() ? QString() : b.platform.messages.front().text)));
        QVERIFY2(FileOf(*a.form) == FileOf(*b.form), qPrintable(QString::number(seed)));
        const auto expected = PageTexts(*a.form);
        const auto got = PageTexts(*b.form);
        // Only keys of window a are checked; a key missing in b reads as an empty text through
        // value().
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            QVERIFY2(got.value(it.key()) == it.value(),
                     qPrintable(QStringLiteral("seed %1, %2: \"%3\" became \"%4\"")
                                    .arg(seed)
                                    .arg(it.key(), it.value(), got.value(it.key()))));
        }
        QCOMPARE(b.form->windowTitle(), QStringLiteral("wall %1.qvjx - ").arg(seed) + kProduct);
    }
    for (const char* kind : {"metric", "imperial", "sfmin", "combination", "wall length", "systems",
                             "a line", "no line", "all sheet piles", "some sheet piles"}) {
        // A set holds each kind once, so a count of 1 means the kind came up for at least one of
        // the 16 seeds.
        QVERIFY2(seen.count(kind) == 1, kind);
    }
    // rfind with position 0 checks the "sort " prefix: at least four different sort orders must
    // have been drawn.
    QVERIFY(std::count_if(seen.begin(), seen.end(),
                          [](const std::string& k) { return k.rfind("sort ", 0) == 0; }) >= 4);
}

void DesignFileTests::theTitleNamesTheFileAndMarksChanges() {
    WindowFixture w;
    TForm1& f = *w.form;
    QCOMPARE(f.windowTitle(), kProduct);
    TypeInto(f.Edit_Moment, QStringLiteral("300"));
    // Pending events are handled first, so a title change that was on its way would already show,
    // and the unchanged caption proves there was none.
    QCoreApplication::processEvents();
    QCOMPARE(f.windowTitle(), kProduct); // no file: the bare caption
    w.platform.saveAnswers.push_back(w.dir.filePath(QStringLiteral("Wall A.qvjx")));
    Key(&f, Qt::Key_S, Qt::ControlModifier);
    // QTRY_COMPARE retries until the title matches or its wait runs out, since the title may
    // change only after the key has been handled.
    QTRY_COMPARE(f.windowTitle(), QStringLiteral("Wall A.qvjx - ") + kProduct);
    TypeInto(f.Edit_Moment, QStringLiteral("310"));
    QTRY_COMPARE(f.windowTitle(), QStringLiteral("Wall A.qvjx* - ") + kProduct);
    // Typed back as it was: nothing differs from the file any more.
    TypeInto(f.Edit_Moment, QStringLiteral("300"));
    QTRY_COMPARE(f.windowTitle(), QStringLiteral("Wall A.qvjx - ") + kProduct);
    f.MenuImperial->trigger();
    QTRY_COMPARE(f.windowTitle(), QStringLiteral("Wall A.qvjx* - ") + kProduct);
    Key(&f, Qt::Key_S, Qt::ControlModifier); // saves into the same file, without a dialog
    // The first Ctrl+S asked for a name once; the second finds the path already set and asks no
    // more, so there is still one request.
    QCOMPARE(w.platform.saveRequests.size(), std::size_t{1});
    QTRY_COMPARE(f.windowTitle(), QStringLiteral("Wall A.qvjx - ") + kProduct);
}

void DesignFileTests::unsavedChangesAreAskedAbout() {
    WindowFixture w;
    TForm1& f = *w.form;
    // Save As gives the design a file first, so each menu below has changes to that file to ask
    // about.
    const QString path = w.dir.filePath(QStringLiteral("north.qvjx"));
    w.platform.saveAnswers.push_back(path);
    f.MenuSaveAs->trigger();
    TypeInto(f.Edit_Moment, QStringLiteral("250"));
    const DesignFile changed = FileOf(f);

    // Cancel: nothing happens, not even closing.
    w.platform.saveChangesAnswers.push_back(SaveAnswer::Cancel);
    f.MenuNew->trigger();
    // The question names the file by its name, not by its full path.
    QCOMPARE(w.platform.messages.back().text, QStringLiteral("Save changes to north.qvjx?"));
    QVERIFY(FileOf(f) == changed);
    w.platform.saveChangesAnswers.push_back(SaveAnswer::Cancel);
    f.MenuClose->trigger();
    QVERIFY(f.isVisible());
    QCOMPARE(f.designPath, path);
    QVERIFY(f.DesignModified());

    // Save: the file gets the change, then the new design starts.
    w.platform.saveChangesAnswers.push_back(SaveAnswer::Save);
    f.MenuNew->trigger();
    // New after Save: the start-up design shows again, with the moment back at "0" and no path.
    QCOMPARE(f.Edit_Moment->text(), QStringLiteral("0"));
    QVERIFY(f.designPath.isEmpty());
    QCOMPARE(f.windowTitle(), kProduct);
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The file is read back directly, not through the window; read.file is checked before it is
    // used.
    const auto read = ReadDesignFile(saved.readAll().toStdString());
    QVERIFY(read.file);
    QCOMPARE(read.file->moment.text, std::string("250"));

    // Discard: the change is dropped and the other file opens.
    w.platform.openAnswers.push_back(path);
    f.MenuOpen->trigger();
    TypeInto(f.Edit_Moment, QStringLiteral("123"));
    // Messages so far are counted, so the checks below see only questions raised by this Open and
    // by the Close.
    const std::size_t asked = w.platform.messages.size();
    w.platform.saveChangesAnswers.push_back(SaveAnswer::Discard);
    w.platform.openAnswers.push_back(path);
    f.MenuOpen->trigger();
    QCOMPARE(w.platform.messages.size(), asked + 1);
    QCOMPARE(f.Edit_Moment->text(), QStringLiteral("250"));
    QVERIFY(!f.DesignModified());
    // With nothing to save, closing asks nothing.
    f.MenuClose->trigger();
    QVERIFY(!f.isVisible());
    QCOMPARE(w.platform.messages.size(), asked + 1);
}

// Each row holds the bytes to write and a text that the error must contain; rows whose reason is
// empty ask for no particular wording after the common start.
void DesignFileTests::refusedFilesLeaveTheWindowAsItWas_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    DesignFile good;
    const QByteArray valid = QByteArray::fromStdString(WriteDesignFile(good));
    QTest::newRow("not JSON") << QByteArray("this is a wall") << QString();
    // Half of a valid file: the JSON stops part-way.
    QTest::newRow("cut short") << valid.left(valid.size() / 2) << QString();
    QTest::newRow("empty") << QByteArray() << QString();
    QByteArray other = valid;
    other.replace("qvjx-design", "qvjx-other");
    QTest::newRow("another format") << other << QString();
    QByteArray newer = valid;
    // This relies on the writer putting out exactly "version": 1 with one space; if that text is
    // not found, replace() changes nothing and the file stays valid.
    newer.replace("\"version\": 1", "\"version\": 2");
    QTest::newRow("newer version") << newer << QStringLiteral("newer");
    // 1 << 20 spaces are 1048576 bytes, so the file is over 1 MiB even though its JSON before the
    // spaces is valid.
    QTest::newRow("over 1 MiB") << (valid + QByteArray(1 << 20, ' ')) << QStringLiteral("1 MiB");
}

void DesignFileTests::refusedFilesLeaveTheWindowAsItWas() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    WindowFixture w;
    TForm1& f = *w.form;
    // A moment is typed first, so the window holds something other than the start-up design that a
    // refused file could overwrite.
    TypeInto(f.Edit_Moment, QStringLiteral("300"));
    const DesignFile before = FileOf(f);
    const auto textsBefore = PageTexts(f);
    const QString path = w.dir.filePath(QStringLiteral("bad.qvjx"));
    WriteText(path, bytes);
    w.platform.openAnswers.push_back(path);
    f.MenuOpen->trigger();
    // Exactly one message, and it is an error whose text starts with the full path.
    QCOMPARE(w.platform.messages.size(), std::size_t{1});
    const QString message = w.platform.messages.front().text;
    QCOMPARE(w.platform.messages.front().kind, ScriptedPlatform::Message::Error);
    QVERIFY2(message.startsWith(QStringLiteral("The design file \"") + path +
                                QStringLiteral("\" cannot be opened: ")),
             qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    QVERIFY(FileOf(f) == before);
    QVERIFY(PageTexts(f) == textsBefore);
    QVERIFY(f.designPath.isEmpty());
    QCOMPARE(f.windowTitle(), kProduct);
    // A refused file is not added to the recent files.
    QVERIFY(f.recentFiles.empty());
}

// A save that fails must leave the path, the changed mark and the title as before the save, and an
// error must be shown.
void DesignFileTests::aFileThatCannotBeWrittenIsReportedAndStaysUnsaved() {
    WindowFixture w;
    TForm1& f = *w.form;
    QVERIFY(QDir(w.dir.path()).mkdir(QStringLiteral("walls")));
    const QString path = w.dir.filePath(QStringLiteral("walls/east.qvjx"));
    w.platform.saveAnswers.push_back(path);
    f.MenuSaveAs->trigger();
    TypeInto(f.Edit_Moment, QStringLiteral("444"));
    // The folder goes away (a network drive, a stick pulled out): Save cannot write.
    QVERIFY(QDir(w.dir.filePath(QStringLiteral("walls"))).removeRecursively());
    f.MenuSave->trigger();
    QCOMPARE(w.platform.messages.size(), std::size_t{1});
    QCOMPARE(w.platform.messages.front().kind, ScriptedPlatform::Message::Error);
    QVERIFY(w.platform.messages.front().text.startsWith(
        QStringLiteral("The design could not be saved in \"") + path + QStringLiteral("\": ")));
    QVERIFY(f.DesignModified());
    QCOMPARE(f.designPath, path);
    QTRY_COMPARE(f.windowTitle(), QStringLiteral("east.qvjx* - ") + kProduct);
    // A file that cannot be replaced: the one that is there stays whole.
    w.platform.saveAnswers.push_back(QStringLiteral("/proc/version"));
    f.MenuSaveAs->trigger();
    QCOMPARE(w.platform.messages.size(), std::size_t{2});
    QCOMPARE(f.designPath, path);
    // Closing asks, and a save that fails keeps the window open.
    w.platform.saveChangesAnswers.push_back(SaveAnswer::Save);
    // The question and the error of the failed save add two messages, taking the count from 2 to
    // 4.
    f.MenuClose->trigger();
    QVERIFY(f.isVisible());
    QCOMPARE(w.platform.messages.size(), std::size_t{4});
}

void DesignFileTests::recentFilesAreKeptAndAMissingOneIsDropped() {
    WindowFixture w;
    const QString first = w.dir.filePath(QStringLiteral("one.qvjx"));
    // The ampersand shows that menu texts escape it: Qt reads a single & as the accelerator mark,
    // so the entry shows "&&".
    const QString second = w.dir.filePath(QStringLiteral("two & three.qvjx"));
    {
        TForm1& f = *w.form;
        QVERIFY(!f.MenuSeparatorRecent->isVisible());
        w.platform.saveAnswers.push_back(first);
        f.MenuSaveAs->trigger();
        TypeInto(f.Edit_Moment, QStringLiteral("100"));
        w.platform.saveAnswers.push_back(second);
        f.MenuSaveAs->trigger();
        // The newest file comes first, numbered with its own accelerator digit.
        QCOMPARE(f.MenuRecentFiles[0]->text(), QStringLiteral("&1 two && three.qvjx"));
        QVERIFY(f.MenuRecentFiles[0]->isVisible());
        QCOMPARE(f.MenuRecentFiles[1]->text(), QStringLiteral("&2 one.qvjx"));
        QVERIFY(!f.MenuRecentFiles[2]->isVisible());
        // Closing writes the settings file, which is read back below.
        f.MenuClose->trigger();
    }
    const IniFile settings = IniFile::Parse(ReadText(w.SettingsPath()).toStdString());
    QCOMPARE(ReadRecentFiles(settings),
             (std::vector<std::string>{second.toStdString(), first.toStdString()}));

    // Started again: the list is there; the first file is gone meanwhile.
    QFile::remove(second);
    // A new window on the same scripted platform reads the recent files back from the settings.
    w.form = std::make_unique<TForm1>(w.platform, NumberFormat{});
    TForm1& g = *w.form;
    QCOMPARE(g.recentFiles.size(), std::size_t{2});
    g.MenuRecentFiles[0]->trigger();
    QCOMPARE(w.platform.messages.back().text,
             QStringLiteral("The design file \"") + second +
                 QStringLiteral("\" no longer exists. It has been taken off the list of recent "
                                "files."));
    QCOMPARE(g.recentFiles, std::vector<std::string>{first.toStdString()});
    // The remaining entry moves up and takes number 1.
    QCOMPARE(g.MenuRecentFiles[0]->text(), QStringLiteral("&1 one.qvjx"));
    g.MenuRecentFiles[0]->trigger();
    QCOMPARE(g.designPath, first);
    // one.qvjx was saved before 100 was typed, so it opens with a moment of "0".
    QCOMPARE(g.Edit_Moment->text(), QStringLiteral("0"));
}

// A file is written from the window's own design with two values the window cannot take; opening
// it must list both refused values and apply the rest.
void DesignFileTests::whatTheWindowRefusesIsListed() {
    WindowFixture w;
    TForm1& f = *w.form;
    DesignFile file = FileOf(f);
    file.moment.text = "99999"; // above the limit of the box
    file.gradeQV = "S 999 XX";  // not in the catalogue
    const QString path = w.dir.filePath(QStringLiteral("odd.qvjx"));
    WriteText(path, QByteArray::fromStdString(WriteDesignFile(file)));
    w.platform.openAnswers.push_back(path);
    f.MenuOpen->trigger();
    QCOMPARE(w.platform.messages.size(), std::size_t{1});
    const QString message = w.platform.messages.front().text;
    QVERIFY2(message.startsWith(QStringLiteral("Not everything in \"odd.qvjx\" could be used:")),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("99999")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("S 999 XX")), qPrintable(message));
    // The rest is applied; the design differs from its file.
    QCOMPARE(f.designPath, path);
    // The refused values are not in the window, so the design differs from its file straight after
    // opening.
    QVERIFY(f.DesignModified());
    QTRY_COMPARE(f.windowTitle(), QStringLiteral("odd.qvjx* - ") + kProduct);
}

void DesignFileTests::aFileOfAnotherCatalogueOpensByName() {
    WindowFixture w;
    TForm1& f = *w.form;
    // Index 2 is chosen so the king-pile item is not the one a fresh window starts with.
    Choose(f.CB_KingPiles, 2);
    TypeInto(f.Edit_Moment, QStringLiteral("200"));
    DesignFile file = FileOf(f);
    // Catalogue hash and file name are changed so they belong to no catalogue the window holds;
    // the design must still open with no message, finding its items by their names.
    file.catalogue.sha256 = std::string(64, 'a');
    file.catalogue.fileName = "Other Data.daa";
    const QString path = w.dir.filePath(QStringLiteral("other.qvjx"));
    WriteText(path, QByteArray::fromStdString(WriteDesignFile(file)));

    WindowFixture fresh;
    fresh.platform.openAnswers.push_back(path);
    fresh.form->MenuOpen->trigger();
    QVERIFY(fresh.platform.messages.empty());
    QCOMPARE(fresh.form->CB_KingPiles->currentText(), f.CB_KingPiles->currentText());
    QCOMPARE(fresh.form->Edit_Moment->text(), QStringLiteral("200"));
    // Status panel 1 names the catalogue file the design came from.
    QVERIFY(fresh.form->PanelText(1).contains(QStringLiteral("Other Data.daa")));
}

void DesignFileTests::newStartsFromTheDesignOfStartUp() {
    WindowFixture w;
    TForm1& f = *w.form;
    const auto start = PageTexts(f);
    MakeRandomDesign(f, 7);
    w.platform.messages.clear(); // the sketches' (see above)
    // Seed 7 must change something, or the comparison after New would prove nothing.
    QVERIFY(PageTexts(f) != start);
    f.MenuNew->trigger(); // no file: nothing to ask
    QVERIFY(w.platform.messages.empty());
    const auto now = PageTexts(f);
    for (auto it = start.cbegin(); it != start.cend(); ++it) {
        QVERIFY2(now.value(it.key()) == it.value(),
                 qPrintable(it.key() + QStringLiteral(": ") + now.value(it.key())));
    }
}

void DesignFileTests::aSelectionThatNeedsTheFilesOwnInputsIsFound() {
    WindowFixture a;
    a.form->MenuSelectSfmin->trigger();
    TypeInto(a.form->Edit_Moment, QStringLiteral("300"));
    TypeInto(a.form->Edit_Load, QStringLiteral("100"));
    TypeInto(a.form->Edit_Deflection, QStringLiteral("2"));
    QVERIFY(a.form->doc.ShownCombinations.size() > 1);
    ClickLine(a.form->LB_QVJX, 1);
    const QString path = a.dir.filePath(QStringLiteral("band.qvjx"));
    a.platform.saveAnswers.push_back(path);
    a.form->MenuSaveAs->trigger();

    // A window whose list has nothing in it yet: the line is found once the file's loads
    // have made the list, and nothing is reported.
    WindowFixture b;
    b.form->MenuSelectSfmin->trigger();
    QVERIFY(b.form->doc.ShownCombinations.empty());
    b.platform.openAnswers.push_back(path);
    b.form->MenuOpen->trigger();
    QVERIFY2(b.platform.messages.empty(),
             qPrintable(b.platform.messages.empty() ? QString() : b.platform.messages[0].text));
    QCOMPARE(b.form->ListItemIndex(), 1);
    // Same group caption as window a: the same combination was found, not only the same line
    // number.
    QCOMPARE(b.form->Lbl_QVCombination->text(), a.form->Lbl_QVCombination->text());
}

// qExec runs every test slot in the order they are declared and returns 0 only when none failed;
// argc and argv carry the QtTest command-line options, such as the name of a single test to run.
int RunDesignFileTests(int argc, char** argv) {
    DesignFileTests t;
    return QTest::qExec(&t, argc, argv);
}

#include "DesignFileTests.moc"
