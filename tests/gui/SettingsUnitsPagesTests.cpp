// The settings file on real files, the switch between metric and imperial units, and what
// each change of page or mode does to the menus and pages, driven as a user would.

#include "GuiFixture.h"
#include "UserInput.h"
#include "design/PropertyGrid.h"
#include "text/NumberFormat.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <cmath>

using namespace qvjx;
using namespace qvjx::testing;

namespace {

// Builds the settings text in the exact sections, keys and order that a close writes, so whole
// files can be compared byte for byte. Values are passed as text, so the separator and the number
// of decimals are whatever the caller gives: Ini("1", "1.50", "10.00", "1") is what a first run
// writes.
QByteArray Ini(const char* metric, const char* sfmin, const char* sfmax, const char* enabled) {
    return QByteArray("[Units]\nMetric=") + metric + "\n[SFMinReq]\nSFMinRequired=" + sfmin +
           "\n[SFMaxReq]\nSFMaxRequired=" + sfmax + "\n[QVN Catalogue]\nEnabled=" + enabled + "\n";
}

// Clicks the centre of the page's tab instead of setting the current index, so the page change
// goes through the tab bar's mouse handling, as a user's click would. The page must be in
// PageControl1 and its tab visible.
void ClickTab(TForm1& f, QWidget* page) {
    QTabBar* bar = f.PageControl1->tabBar();
    const int index = f.PageControl1->indexOf(page);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
}

// The next start of the program over the same folders, shown as the fixture shows its window.
std::unique_ptr<TForm1> StartAgain(WindowFixture& w, char separator = '.') {
    // A second form on the same platform, so it reads the settings file the first form wrote. The
    // separator sets the decimal point of its number format, as the fixture's own argument does.
    NumberFormat fmt;
    fmt.decimalSeparator = separator;
    auto form = std::make_unique<TForm1>(w.platform, fmt);
    form->show();
    form->activateWindow();
    // Waits for the window to become active, since shortcuts and focus checks need this; the
    // result of the wait is ignored.
    QApplication::setActiveWindow(form.get());
    (void)QTest::qWaitForWindowActive(form.get());
    return form;
}

// Compares the palette's text colour with pure red; any other colour counts as accepted.
bool IsRed(QLineEdit* edit) { return edit->palette().color(QPalette::Text) == QColor(Qt::red); }

// The switchable menu items, as "item:enabled" and check marks, for whole-state comparisons.
QString MenuState(TForm1& f) {
    // Each item becomes its objectName, then + when enabled or - when disabled, then * when
    // checked, as in "MenuMetric+*". The eight items are in a fixed order, so one string
    // comparison checks them all.
    QStringList s;
    for (QAction* a : {f.MenuSelectCombination, f.MenuSelectSfmin, f.MenuSelectWallLength,
                       f.MenuSelectNumberOfSystems, f.MenuMetric, f.MenuImperial, f.MenuPrint,
                       f.MenuPrintToFile}) {
        s << a->objectName() + (a->isEnabled() ? QStringLiteral("+") : QStringLiteral("-")) +
                 (a->isChecked() ? QStringLiteral("*") : QString());
    }
    return s.join(QLatin1Char(' '));
}

} // namespace

// Qt Test runs each private slot as one test. Each test builds its own form and folders, so none
// depends on another's files.
class SettingsUnitsPagesTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Settings file.
    void firstRunStartsWithDefaultsAndCreatesTheFile();
    void aBandBelowOnePointOneTimesSfminIsRefusedAsAWhole();
    // Qt Test calls this first and runs the test below once for each row.
    void aBandTypedAtItsBoundIsWrittenAndShownAgain_data();
    void aBandTypedAtItsBoundIsWrittenAndShownAgain();
    void anAcceptedFileSetsUnitsBandAndPage();
    void thePageSwitchAndUnknownEntriesAreWrittenBack();
    void emptyBoxesAtCloseWriteTheDefaults();
    void aCommaLocaleReadsAndWritesCommas();
    void anUnwritableProgramFolderUsesTheConfigFolder();
    void aReadOnlyFileBesideTheProgramIsReadAndTheUsersOwnFileWins();
    void aByteOrderMarkKeepsTheFirstSectionAndIsWrittenBack();
    void aSettingsFileThatCannotBeSavedIsReported();
    // Units.
    void loadsRoundTripThroughImperial();
    void clickingTheActiveSystemDoesNothing();
    void aSwitchKeepsTheSelectedLineInCombinationMode();
    void aSwitchInSfminModeSearchesAgain();
    void lengthFieldsFollowTheSwitch();
    // Menus and pages.
    void designAndMaterialListPagesInCombinationMode();
    void sfminModeLocksTheUnitsOnTheMaterialList();
    void aDisabledMaterialListPageShowsNothing();
    void builtUpPageAndCatalogueSwitch();
};

// ---- Settings file -------------------------------------------------------------------------

void SettingsUnitsPagesTests::firstRunStartsWithDefaultsAndCreatesTheFile() {
    WindowFixture w;
    TForm1& f = *w.form;
    QVERIFY(f.doc.MetricUnits);
    QVERIFY(f.MenuMetric->isChecked());
    QCOMPARE(f.Edit_Sfmin->text(), QStringLiteral("1.50"));
    QCOMPARE(f.Edit_SfMax->text(), QStringLiteral("10.00"));
    // With no settings file, the defaults are metric, a band of 1.50 to 10.00, and the design page
    // enabled.
    QVERIFY(TForm1::PageEnabled(f.TabSheetStresses));
    // Starting writes nothing; the file appears only at close.
    QVERIFY(!QFile::exists(w.SettingsPath()));
    f.MenuClose->trigger();
    QVERIFY(!f.isVisible());
    // The close writes exactly the defaults and shows no message.
    QCOMPARE(ReadText(w.SettingsPath()), Ini("1", "1.50", "10.00", "1"));
    QVERIFY(w.platform.messages.empty());
}

void SettingsUnitsPagesTests::aBandBelowOnePointOneTimesSfminIsRefusedAsAWhole() {
    // Sfmax 2.19 is below 1.1 × 2.00 = 2.20, so the whole file is refused. The Metric=0 and
    // Enabled=0 it also holds are dropped, and every default stands.
    WindowFixture w(MakeGuiCatalogue(), '.', Ini("0", "2.00", "2.19", "0"));
    TForm1& f = *w.form;
    QVERIFY(f.doc.MetricUnits);
    QVERIFY(f.MenuMetric->isChecked());
    QCOMPARE(f.Lbl_MomentUnit->text(), QStringLiteral("kNm/m"));
    QCOMPARE(f.Edit_Sfmin->text(), QStringLiteral("1.50"));
    QCOMPARE(f.Edit_SfMax->text(), QStringLiteral("10.00"));
    QVERIFY(TForm1::PageEnabled(f.TabSheetStresses));
    QCOMPARE(f.ListLineCount(), 56);
}

// Each row types the band into the boxes of Sfmin mode, in the order that sfminLast gives, and may
// then click another box. The test then checks the Sfmax colour and text, the file written at
// close, and what a restart shows.
void SettingsUnitsPagesTests::aBandTypedAtItsBoundIsWrittenAndShownAgain_data() {
    QTest::addColumn<QString>("sfmin");
    QTest::addColumn<QString>("sfmax");
    QTest::addColumn<bool>("sfminLast"); // Sfmax typed first, then Sfmin
    QTest::addColumn<bool>("leaveBox");  // click elsewhere before closing
    QTest::addColumn<bool>("accepted");  // by the box: black, not red
    QTest::addColumn<QString>("shownAtClose");
    // The exact texts expected in the file, as bytes because Ini takes char pointers.
    QTest::addColumn<QByteArray>("storedMin");
    QTest::addColumn<QByteArray>("storedMax");
    // At and just above the bound, as typed and once the box is left.
    QTest::newRow("at the bound") << "2"
                                  << "2.2" << false << true << true << "2.20" << QByteArray("2.00")
                                  << QByteArray("2.20");
    // Typed with two decimals already, so the box and the file hold the same text whether or not
    // the box is left.
    QTest::newRow("at the bound, box not left")
        << "2"
        << "2.20" << false << false << true << "2.20" << QByteArray("2.00") << QByteArray("2.20");
    // 2.204 is above the bound of 2.2. While the box keeps the focus the text stays as typed, and
    // the file keeps all three decimals.
    QTest::newRow("just above, box not left") << "2"
                                              << "2.204" << false << false << true << "2.204"
                                              << QByteArray("2.00") << QByteArray("2.204");
    // Leaving a box rewrites its value with two decimals: that is the band then.
    QTest::newRow("just above, box left")
        << "2"
        << "2.204" << false << true << true << "2.20" << QByteArray("2.00") << QByteArray("2.20");
    // 1.1 × 1.07 = 1.177, so the typed value sits exactly at the bound and is accepted.
    QTest::newRow("three decimals at the bound, box not left")
        << "1.07"
        << "1.177" << false << false << true << "1.177" << QByteArray("1.07")
        << QByteArray("1.177");
    // Leaving the box rounds 1.177 to 1.18, and 1.18 is then the band written.
    QTest::newRow("three decimals at the bound, box left")
        << "1.07"
        << "1.177" << false << true << true << "1.18" << QByteArray("1.07") << QByteArray("1.18");
    // Typing Sfmin after Sfmax gives the same result as the other order.
    QTest::newRow("Sfmin typed last, at the bound")
        << "2"
        << "2.2" << true << true << true << "2.20" << QByteArray("2.00") << QByteArray("2.20");
    // Just below: the box refuses it (red), and it is not what the file keeps.
    QTest::newRow("just below, box not left")
        << "2"
        << "2.19" << false << false << false << "2.19" << QByteArray("2.00") << QByteArray("10.00");
    // The row expects a refused 2.19, once its box is left, to show and be stored as 100.00.
    QTest::newRow("just below, box left") << "2"
                                          << "2.19" << false << true << false << "100.00"
                                          << QByteArray("2.00") << QByteArray("100.00");
    // 1.176 is below 1.177, so it is refused like 2.19, and the file keeps the 10.00 that the
    // start-up file held.
    QTest::newRow("three decimals just below") << "1.07"
                                               << "1.176" << false << false << false << "1.176"
                                               << QByteArray("1.07") << QByteArray("10.00");
}

// The band the boxes take is the band the file keeps and the next start shows, units and all.
void SettingsUnitsPagesTests::aBandTypedAtItsBoundIsWrittenAndShownAgain() {
    QFETCH(QString, sfmin);
    QFETCH(QString, sfmax);
    QFETCH(bool, sfminLast);
    QFETCH(bool, leaveBox);
    QFETCH(bool, accepted);
    QFETCH(QString, shownAtClose);
    QFETCH(QByteArray, storedMin);
    QFETCH(QByteArray, storedMax);
    // The file starts imperial, so the restart also shows that the units survive together with the
    // band.
    WindowFixture w(MakeGuiCatalogue(), '.', Ini("0", "1.50", "10.00", "1"));
    TForm1& f = *w.form;
    // The band is typed in Sfmin mode.
    f.MenuSelectSfmin->trigger();
    if (sfminLast) {
        TypeInto(f.Edit_SfMax, sfmax);
        TypeInto(f.Edit_Sfmin, sfmin);
    } else {
        TypeInto(f.Edit_Sfmin, sfmin);
        TypeInto(f.Edit_SfMax, sfmax);
    }
    // Checked right after typing, before any box is left, so this is the box's verdict on the text
    // as typed.
    QCOMPARE(IsRed(f.Edit_SfMax), !accepted);
    if (leaveBox) {
        // Clicking the moment box takes the focus away; this is the step that rewrites the left
        // box with two decimals.
        QTest::mouseClick(f.Edit_Moment, Qt::LeftButton);
    }
    QCOMPARE(f.Edit_SfMax->text(), shownAtClose);
    f.close();
    // Ini gives the whole expected text, so the units and the Enabled entry must also be
    // unchanged.
    QCOMPARE(ReadText(w.SettingsPath()),
             Ini("0", storedMin.constData(), storedMax.constData(), "1"));

    // A new start over the same folders reads the file just written.
    const auto again = StartAgain(w);
    QVERIFY(!again->doc.MetricUnits);
    QCOMPARE(again->Edit_Sfmin->text(), QString::fromLatin1(storedMin));
    QCOMPARE(again->Edit_SfMax->text(), QString::fromLatin1(storedMax));
    // Back in Sfmin mode the stored band must be accepted as it is and must give a list, so no
    // stored band is one that the program then refuses.
    again->MenuSelectSfmin->trigger();
    QVERIFY(!IsRed(again->Edit_SfMax));
    QVERIFY(again->ListLineCount() > 0);
}

void SettingsUnitsPagesTests::anAcceptedFileSetsUnitsBandAndPage() {
    // 2.21 is above 1.1 × 2.00, so this file is taken whole, including its imperial units.
    WindowFixture w(MakeGuiCatalogue(), '.', Ini("0", "2.00", "2.21", "1"));
    TForm1& f = *w.form;
    QVERIFY(!f.doc.MetricUnits);
    QVERIFY(f.MenuImperial->isChecked());
    QVERIFY(!f.MenuMetric->isChecked());
    QCOMPARE(f.Edit_Sfmin->text(), QStringLiteral("2.00"));
    QCOMPARE(f.Edit_SfMax->text(), QStringLiteral("2.21"));
    QCOMPARE(double(f.doc.design.SfMinRequired), 2.0);
    QCOMPARE(double(f.doc.design.SfMaxRequired), 2.21);
    // Every unit caption is imperial from the start.
    QCOMPARE(f.Lbl_MomentUnit->text(), QStringLiteral("kips*ft/ft"));
    QCOMPARE(f.Lbl_LoadUnit->text(), QStringLiteral("kips/ft"));
    QCOMPARE(f.Lbl_DeflectionUnit->text(), QStringLiteral("in"));
    QCOMPARE(f.GB_SteelGrades->title(),
             QStringLiteral("  Steel Grades                   fy (ksi) "));
    QCOMPARE(f.SG_Properties->item(1, 0)->text(), QString::fromUtf8("    in³/ft"));
    QCOMPARE(f.GB_QVJX->title(),
             QString::fromUtf8(" QVN / JX Comb.: 56                  Wel (in³/ft)  "));
    // Only the grade's name part is compared; the rest of the item is the yield, formatted as
    // loadsRoundTripThroughImperial checks.
    QCOMPARE(f.CB_SteelGradesQV->itemText(0).left(12), QStringLiteral("S 355 GP    "));
    QCOMPARE(f.LengthUnitText(), QStringLiteral("ft"));
    QCOMPARE(f.Lbl_LengthWallUnits->text(), QStringLiteral("ft"));
    // Yields are read from the ksi column and converted back to MPa.
    QVERIFY(std::abs(f.doc.design.fy.FyQV - 355.0) < 1e-9);
}

void SettingsUnitsPagesTests::thePageSwitchAndUnknownEntriesAreWrittenBack() {
    // A comment line, a blank line, lower-case section and key names, and sections and keys the
    // program does not use must all survive the close byte for byte.
    const QByteArray file = "; kept\n[Window]\nLeft=10\n\n[units]\nmetric=1\nColour=blue\n"
                            "[SFMinReq]\nSFMinRequired=1.50\n[SFMaxReq]\nSFMaxRequired=10.00\n"
                            "[QVN Catalogue]\nEnabled=0\n[Zeta]\nz=1\n";
    WindowFixture w(MakeGuiCatalogue(), '.', file);
    TForm1& f = *w.form;
    // Enabled=0 is read: the design page starts disabled.
    QVERIFY(!TForm1::PageEnabled(f.TabSheetStresses));
    f.MenuClose->trigger();
    QCOMPARE(ReadText(w.SettingsPath()), file);
}

void SettingsUnitsPagesTests::emptyBoxesAtCloseWriteTheDefaults() {
    WindowFixture w(MakeGuiCatalogue(), '.', Ini("1", "2.50", "20.00", "1"));
    TForm1& f = *w.form;
    f.MenuSelectSfmin->trigger();
    // The emptied box stays empty until the close. The close then writes the default for that box,
    // 10.00 for Sfmax, while Sfmin keeps its value from the file.
    TypeInto(f.Edit_SfMax, QString());
    QCOMPARE(f.Edit_SfMax->text(), QString());
    f.close();
    QCOMPARE(ReadText(w.SettingsPath()), Ini("1", "2.50", "10.00", "1"));

    // The same with Sfmin emptied: 1.50 is written, and Sfmax keeps 20.00.
    WindowFixture again(MakeGuiCatalogue(), '.', Ini("1", "2.50", "20.00", "1"));
    again.form->MenuSelectSfmin->trigger();
    TypeInto(again.form->Edit_Sfmin, QString());
    again.form->close();
    QCOMPARE(ReadText(again.SettingsPath()), Ini("1", "1.50", "20.00", "1"));
}

void SettingsUnitsPagesTests::aCommaLocaleReadsAndWritesCommas() {
    {
        // With ',' as the decimal separator, the file is read and written with commas.
        WindowFixture w(MakeGuiCatalogue(), ',', Ini("1", "2,00", "3,50", "1"));
        QCOMPARE(w.form->Edit_Sfmin->text(), QStringLiteral("2,00"));
        QCOMPARE(double(w.form->doc.design.SfMaxRequired), 3.5);
        w.form->close();
        QCOMPARE(ReadText(w.SettingsPath()), Ini("1", "2,00", "3,50", "1"));
    }
    // A file written where the separator is a point reads as no settings at all.
    WindowFixture w(MakeGuiCatalogue(), ',', Ini("0", "2.00", "3.50", "1"));
    // The point-separated file is refused whole: Metric=0 is ignored, and the defaults are shown
    // with commas.
    QVERIFY(w.form->doc.MetricUnits);
    QCOMPARE(w.form->Edit_Sfmin->text(), QStringLiteral("1,50"));
    QCOMPARE(w.form->Edit_SfMax->text(), QStringLiteral("10,00"));
}

void SettingsUnitsPagesTests::anUnwritableProgramFolderUsesTheConfigFolder() {
    QTemporaryDir dir;
    WriteFile(dir.filePath(QString::fromLatin1(kCatalogueFileName)),
              WriteCatalogue(MakeGuiCatalogue()));
    // A program folder that cannot be written (here: one that is not there).
    const QString program = dir.filePath(QStringLiteral("missing/bin/qvjx-stresses"));
    const QString config = dir.filePath(QStringLiteral("home/config/qvjx-stresses"));
    const QString settings = config + QStringLiteral("/qvjx-stresses.ini");
    {
        ScriptedPlatform platform;
        platform.currentDirectory = dir.path();
        platform.programPath = program;
        platform.configDirectory = config;
        // A form without the fixture, with a default number format; the settings location is
        // decided when the form is built.
        TForm1 form(platform, {});
        // The program folder cannot be used, so the settings go into the config folder.
        QCOMPARE(form.SettingsFileLocation().path, settings);
        // Switching units makes the written file differ from the defaults, so the second start
        // shows that the file was read back.
        form.MenuImperial->trigger();
        form.close();
        // The config folder did not exist beforehand. Saving there created it and reported
        // nothing.
        QVERIFY(platform.messages.empty());
    }
    // Read after the form has been destroyed at the end of the block.
    QCOMPARE(ReadText(settings), Ini("0", "1.50", "10.00", "1"));
    ScriptedPlatform platform;
    platform.currentDirectory = dir.path();
    platform.programPath = program;
    platform.configDirectory = config;
    TForm1 form(platform, {});
    // The second start reads the file from the config folder, so imperial units persist.
    QVERIFY(!form.doc.MetricUnits);
}

// An administrator's defaults: a read-only file beside a program whose folder can be written.
void SettingsUnitsPagesTests::aReadOnlyFileBesideTheProgramIsReadAndTheUsersOwnFileWins() {
    QTemporaryDir dir;
    WriteFile(dir.filePath(QString::fromLatin1(kCatalogueFileName)),
              WriteCatalogue(MakeGuiCatalogue()));
    // beside is the file in the program's folder; own is the user's file in the config folder.
    const QString beside = dir.filePath(QStringLiteral("qvjx-stresses.ini"));
    const QString own = dir.filePath(QStringLiteral("config/qvjx-stresses.ini"));
    const QByteArray defaults = Ini("0", "2.00", "3.00", "1") + "[Site]\nName=kept\n";
    WriteText(beside, defaults);
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    // Only read bits are set, so nobody can write the file beside the program.
    QVERIFY(QFile::setPermissions(beside, readOnly));
    ScriptedPlatform platform;
    platform.currentDirectory = dir.path();
    platform.programPath = dir.filePath(QStringLiteral("qvjx-stresses"));
    platform.configDirectory = dir.filePath(QStringLiteral("config"));
    {
        TForm1 form(platform, {});
        QVERIFY(!form.doc.MetricUnits);
        QCOMPARE(form.Edit_Sfmin->text(), QStringLiteral("2.00"));
        QCOMPARE(form.Edit_SfMax->text(), QStringLiteral("3.00"));
        // The values came from beside the program, but the file to be saved is the user's own.
        QCOMPARE(form.SettingsFileLocation().path, own);
        form.MenuMetric->trigger();
        form.close();
    }
    // The defaults stay as the administrator left them; the user's change, with everything
    // else the defaults held, is in the user's own file.
    QCOMPARE(ReadText(beside), defaults);
    QVERIFY(!(QFile::permissions(beside) & anyWrite));
    // Everything in the defaults, the unknown [Site] section included, is copied into the user's
    // file with the one change to Metric.
    QCOMPARE(ReadText(own), Ini("1", "2.00", "3.00", "1") + "[Site]\nName=kept\n");

    // New defaults later on do not override the user's own file.
    QVERIFY(QFile::setPermissions(beside, readOnly | QFile::WriteOwner));
    WriteText(beside, Ini("0", "2.50", "4.00", "0"));
    QVERIFY(QFile::setPermissions(beside, readOnly));
    // The user's file now exists and wins: the new imperial units, band and disabled page beside
    // the program are all ignored.
    TForm1 again(platform, {});
    QVERIFY(again.doc.MetricUnits);
    QCOMPARE(again.Edit_Sfmin->text(), QStringLiteral("2.00"));
    QCOMPARE(again.Edit_SfMax->text(), QStringLiteral("3.00"));
    QVERIFY(TForm1::PageEnabled(again.TabSheetStresses));
    QVERIFY(platform.messages.empty());
}

void SettingsUnitsPagesTests::aByteOrderMarkKeepsTheFirstSectionAndIsWrittenBack() {
    // With the UTF-8 byte order mark in front, [Units] must still be found as the first section,
    // and the mark must be written back, so the file is unchanged.
    const QByteArray file = "\xEF\xBB\xBF" + Ini("1", "2.00", "3.00", "1");
    WindowFixture w(MakeGuiCatalogue(), '.', file);
    TForm1& f = *w.form;
    QVERIFY(f.doc.MetricUnits);
    QVERIFY(f.MenuMetric->isChecked());
    QCOMPARE(f.Lbl_MomentUnit->text(), QStringLiteral("kNm/m"));
    QCOMPARE(f.Edit_Sfmin->text(), QStringLiteral("2.00"));
    QCOMPARE(f.Edit_SfMax->text(), QStringLiteral("3.00"));
    f.MenuClose->trigger();
    QCOMPARE(ReadText(w.SettingsPath()), file);
}

void SettingsUnitsPagesTests::aSettingsFileThatCannotBeSavedIsReported() {
    QTemporaryDir dir;
    WriteFile(dir.filePath(QString::fromLatin1(kCatalogueFileName)),
              WriteCatalogue(MakeGuiCatalogue()));
    // The config "folder" is a file, so nothing can be saved in it.
    WriteText(dir.filePath(QStringLiteral("config")), "not a folder");
    ScriptedPlatform platform;
    platform.currentDirectory = dir.path();
    // A program folder that does not exist leaves the config folder as the only place to save, and
    // that fails.
    platform.programPath = dir.filePath(QStringLiteral("missing/qvjx-stresses"));
    platform.configDirectory = dir.filePath(QStringLiteral("config"));
    TForm1 form(platform, {});
    form.close();
    // Exactly one message. Only its opening and the file name are checked, not the folder part of
    // the path; QVERIFY2 prints the text on failure.
    QCOMPARE(platform.messages.size(), std::size_t(1));
    QVERIFY2(platform.messages[0].text.startsWith(
                 QStringLiteral("The settings could not be saved in \"")),
             qPrintable(platform.messages[0].text));
    QVERIFY(platform.messages[0].text.contains(QStringLiteral("qvjx-stresses.ini")));
}

// ---- Units ------------------------------------------------------------------------------------

void SettingsUnitsPagesTests::loadsRoundTripThroughImperial() {
    WindowFixture w;
    TForm1& f = *w.form;
    // Inputs, a grade other than the first and a selected line, so the switch has values to
    // convert and a grade to reset.
    TypeInto(f.Edit_Moment, QStringLiteral("20700"));
    TypeInto(f.Edit_Load, QStringLiteral("55300"));
    TypeInto(f.Edit_Deflection, QStringLiteral("50"));
    Choose(f.CB_SteelGradesQV, 1);
    QTest::mouseClick(f.LB_QVJX->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // Beeps from the typing are dropped, so the count below belongs to the switch alone.
    w.platform.beeps.clear();

    Key(&f, Qt::Key_I, Qt::ControlModifier); // the menu item's shortcut
    QVERIFY(!f.doc.MetricUnits);
    QVERIFY(f.MenuImperial->isChecked());
    QVERIFY(!f.MenuMetric->isChecked());
    QCOMPARE(f.Edit_Moment->text(), QStringLiteral("4651.9"));
    QCOMPARE(f.Edit_Load->text(), QStringLiteral("3787.9"));
    QCOMPARE(f.Edit_Deflection->text(), QStringLiteral("19.6"));
    // The stored moment is recomputed from the shown 4651.9, not kept as 20700, so the document
    // follows the rounded text.
    QCOMPARE(f.doc.design.loads.DesignMoment, 4651.9 * 4.449741);
    QCOMPARE(f.Edit_Moment_Own->text(), QStringLiteral("4651.9"));
    QCOMPARE(f.Lbl_MomentUnit->text(), QStringLiteral("kips*ft/ft"));
    QCOMPARE(f.Lbl_MomentUnit_Own->text(), QStringLiteral("kips*ft/ft"));
    QCOMPARE(f.GB_SteelGrades_Own->title(),
             QStringLiteral(" Steel Grades                   fy (ksi) "));
    QCOMPARE(f.Lbl_Sx_Units->text(), QString::fromUtf8("in³/ft"));
    QCOMPARE(f.Lbl_g_Units->text(), QString::fromUtf8("lb/ft²"));
    // The grades are reset to the first one of each list.
    QCOMPARE(f.CB_SteelGradesQV->currentIndex(), 0);
    QCOMPARE(f.CB_SteelGradesQV->itemText(0),
             QStringLiteral("S 355 GP    ") +
                 QString::fromStdString(FormatGeneral(355 / 6.89714, {})));
    // Panel 1 carries the reset notice, and the switch beeps once.
    QCOMPARE(f.PanelText(1), QStringLiteral(" CHANGE OF \"UNITS\" => STEEL GRADES RESET"));
    QCOMPARE(w.platform.BeepCount(Beep::Default), 1);
    // The boxes were rewritten without having the focus: nothing turns bold.
    for (QWidget* x :
         {static_cast<QWidget*>(f.Edit_Moment), static_cast<QWidget*>(f.Lbl_Moment),
          static_cast<QWidget*>(f.Lbl_LoadUnit), static_cast<QWidget*>(f.Lbl_Deflection)}) {
        QVERIFY2(!x->font().bold(), qPrintable(x->objectName()));
    }
    QVERIFY(!f.PanelText(0).contains(QStringLiteral("Deflection")));
    // The list lines are in imperial units.
    QVERIFY(f.ListLine(0).endsWith(QString::fromStdString(
        FormatFloat("%10.1f", f.doc.combinations.CombProps[2][0] / 53.763147L, {}))));

    // The way back resets and beeps in the same way.
    f.MenuMetric->trigger();
    QVERIFY(f.doc.MetricUnits);
    // The stored 4651.9 × 4.449741 ≈ 20699.75 is shown as 20700 and stored as 20700.0 again: the
    // metric text here has no decimals, and the document takes its value from that text.
    QCOMPARE(f.Edit_Moment->text(), QStringLiteral("20700"));
    // 3787.9 kips/ft is 55299.2 kN/m: a switch is not loss-free.
    QCOMPARE(f.Edit_Load->text(), QStringLiteral("55299"));
    QCOMPARE(f.Edit_Deflection->text(), QStringLiteral("50"));
    QCOMPARE(f.doc.design.loads.DesignMoment, 20700.0);
    QCOMPARE(f.Lbl_MomentUnit->text(), QStringLiteral("kNm/m"));
    QCOMPARE(f.GB_SteelGrades_Own->title(),
             QStringLiteral("  Steel Grades                   fy (MPa) "));
    QCOMPARE(w.platform.BeepCount(Beep::Default), 2);
    // The list is still usable after two switches.
    QVERIFY(f.LB_QVJX->isEnabled());
}

void SettingsUnitsPagesTests::clickingTheActiveSystemDoesNothing() {
    WindowFixture w;
    TForm1& f = *w.form;
    Choose(f.CB_SteelGradesQV, 1);
    // A value a switch would round, still being typed.
    TypeInto(f.Edit_Moment, QStringLiteral("123.6"));
    const QString panel1 = f.PanelText(1);
    const auto beeps = w.platform.beeps.size();
    // Both the shortcut and the menu item of the active system are tried. Neither rounds the
    // half-typed 123.6, resets the grade, changes panel 1 or beeps.
    Key(&f, Qt::Key_M, Qt::ControlModifier);
    f.MenuMetric->trigger();
    QCOMPARE(f.Edit_Moment->text(), QStringLiteral("123.6"));
    QCOMPARE(f.doc.design.loads.DesignMoment, 123.6);
    QCOMPARE(f.CB_SteelGradesQV->currentIndex(), 1);
    QCOMPARE(f.PanelText(1), panel1);
    QCOMPARE(w.platform.beeps.size(), beeps);
    QVERIFY(f.MenuMetric->isChecked());
}

void SettingsUnitsPagesTests::aSwitchKeepsTheSelectedLineInCombinationMode() {
    WindowFixture w;
    TForm1& f = *w.form;
    // A line other than the first, so a reset to the first line would be seen.
    ClickLine(f.LB_QVJX, 5);
    const QString name = Name(f, 5);
    f.MenuImperial->trigger();
    QCOMPARE(f.ListItemIndex(), 5);
    QCOMPARE(Name(f, 5), name);
    QCOMPARE(f.GB_SystemProperties->title(),
             QStringLiteral(" System Properties: ") + name + QStringLiteral("  "));
    // The expected cell is computed afresh by PropertyGridValues for the same combination, so the
    // grid must have been refilled after the switch.
    const auto values =
        PropertyGridValues(f.doc.combinations, f.doc.ShownCombinations[5], false, {});
    QCOMPARE(f.SG_Properties->item(2, 4)->text(), QString::fromStdString(values[4]));
}

void SettingsUnitsPagesTests::aSwitchInSfminModeSearchesAgain() {
    WindowFixture w;
    TForm1& f = *w.form;
    f.MenuSelectSfmin->trigger();
    TypeInto(f.Edit_Moment, QStringLiteral("500"));
    const int before = f.ListLineCount();
    QVERIFY(before > 0);
    // The document converts every input first; nothing searches until the switch is complete,
    // which then fills the list once.
    QSignalSpy refills(f.LB_QVJX->model(), &QAbstractItemModel::modelReset);
    f.MenuImperial->trigger();
    // One reset: the list is filled once after all inputs are converted, not once for each input.
    QCOMPARE(refills.count(), 1);
    QVERIFY(!f.LB_Empty->isVisible());
    // 500 kNm/m became 112.4 kips*ft/ft, which is 500.16 kNm/m: the band is searched again
    // with it, and the first line is selected.
    QCOMPARE(f.Edit_Moment->text(), QStringLiteral("112.4"));
    QCOMPARE(f.doc.design.loads.DesignMoment, 112.4 * 4.449741);
    QVERIFY(f.ListLineCount() > 0);
    QCOMPARE(f.ListItemIndex(), 0);
    const double min = double(f.doc.design.factors.SfMinResult);
    // The result lies inside the default band of 1.50 to 10.00.
    QVERIFY(min >= 1.5 && min <= 10.0);
    // The switch searched with every converted input and the new grades: a search of its
    // own now lists the same lines.
    const auto listed = f.doc.ShownCombinations;
    const int lines = f.ListLineCount();
    // Choosing a king pile option runs a search of its own; it must reproduce the lines the switch
    // listed.
    Choose(f.CB_KingPiles, 0);
    QCOMPARE(f.ListLineCount(), lines);
    QCOMPARE(f.doc.ShownCombinations, listed);
}

void SettingsUnitsPagesTests::lengthFieldsFollowTheSwitch() {
    WindowFixture w;
    TForm1& f = *w.form;
    // The lengths are typed on the material list page; here they are set as stored values.
    f.doc.elementLengths = {99.0, 99.0, 99.0, 12.0};
    f.doc.wall.LengthWall = 2000;
    f.MenuImperial->trigger();
    // Element lengths are shown with two decimals after the switch, and the wall length with one.
    QCOMPARE(f.LblEdit_LengthQV->text(), QStringLiteral("324.80"));
    QCOMPARE(f.LblEdit_LengthWT->text(), QStringLiteral("324.80"));
    QCOMPARE(f.LblEdit_LengthYP->text(), QStringLiteral("324.80"));
    QCOMPARE(f.LblEdit_LengthJX->text(), QStringLiteral("39.37"));
    QCOMPARE(f.Edit_LengthWall->text(), QStringLiteral("6561.7"));
    // The stored length is recomputed from the shown 324.80, so 99 has become 98.9987152.
    QCOMPARE(f.doc.elementLengths.LengthQV, 98.9987152);
    f.MenuMetric->trigger();
    // Back in metric, 98.9987152 is shown with two decimals as 99.00.
    QCOMPARE(f.LblEdit_LengthJX->text(), QStringLiteral("12.00"));
    QCOMPARE(f.LblEdit_LengthQV->text(), QStringLiteral("99.00"));
}

// ---- Menus and pages ----------------------------------------------------------------------

void SettingsUnitsPagesTests::designAndMaterialListPagesInCombinationMode() {
    WindowFixture w;
    TForm1& f = *w.form;
    // Start-up: the design page with its design-mode items, no wall items.
    QCOMPARE(
        MenuState(f),
        QStringLiteral(
            "MenuSelectCombination+* MenuSelectSfmin+ MenuSelectWallLength-* "
            "MenuSelectNumberOfSystems- MenuMetric+* MenuImperial+ MenuPrint+ MenuPrintToFile+"));

    // The material list page takes the focus into its first length box and swaps which selection
    // items are enabled; the check marks stay.
    ClickTab(f, f.TabSheetMaterialList);
    QCOMPARE(f.PageControl1->currentWidget(), f.TabSheetMaterialList);
    QCOMPARE(QApplication::focusWidget(), f.LblEdit_LengthQV);
    QCOMPARE(
        MenuState(f),
        QStringLiteral(
            "MenuSelectCombination-* MenuSelectSfmin- MenuSelectWallLength+* "
            "MenuSelectNumberOfSystems+ MenuMetric+* MenuImperial+ MenuPrint+ MenuPrintToFile+"));
    // A unit switch there keeps the combination.
    const std::string name = f.doc.Selected().name;
    f.MenuImperial->trigger();
    QCOMPARE(f.doc.Selected().name, name);

    // Back with the keyboard: the page's accelerator.
    Key(&f, Qt::Key_D, Qt::AltModifier);
    QCOMPARE(f.PageControl1->currentWidget(), f.TabSheetStresses);
    // Only the unit check has moved, to MenuImperial.
    QCOMPARE(
        MenuState(f),
        QStringLiteral(
            "MenuSelectCombination+* MenuSelectSfmin+ MenuSelectWallLength-* "
            "MenuSelectNumberOfSystems- MenuMetric+ MenuImperial+* MenuPrint+ MenuPrintToFile+"));
    QCOMPARE(f.PanelText(1), QString());
}

void SettingsUnitsPagesTests::sfminModeLocksTheUnitsOnTheMaterialList() {
    WindowFixture w;
    TForm1& f = *w.form;
    f.MenuSelectSfmin->trigger();
    TypeInto(f.Edit_Moment, QStringLiteral("500"));
    // A load of 500 finds combinations, so tab 1, the material list, is shown.
    QVERIFY(f.PageControl1->isTabVisible(1));
    ClickTab(f, f.TabSheetMaterialList);
    // In Sfmin mode on this page both unit items are disabled, and Metric stays checked.
    QCOMPARE(
        MenuState(f),
        QStringLiteral(
            "MenuSelectCombination- MenuSelectSfmin-* MenuSelectWallLength+* "
            "MenuSelectNumberOfSystems+ MenuMetric-* MenuImperial- MenuPrint+ MenuPrintToFile+"));
    // Opening the Units menu tells why its items are unavailable; the shortcuts do nothing.
    Key(&f, Qt::Key_U, Qt::AltModifier);
    // The menu opens through the event loop, so QTRY_VERIFY waits for it.
    QTRY_VERIFY(f.MenuUnits->isVisible());
    QCOMPARE(f.PanelText(1), QStringLiteral(" Menu \"Units\" unavailable! "));
    QTest::keyClick(f.MenuUnits, Qt::Key_Escape);
    QTRY_VERIFY(!f.MenuUnits->isVisible());
    Key(&f, Qt::Key_I, Qt::ControlModifier);
    QVERIFY(f.doc.MetricUnits);

    // Back on the design page the unit items come back.
    ClickTab(f, f.TabSheetStresses);
    QVERIFY(f.MenuMetric->isEnabled());
    QVERIFY(f.MenuImperial->isEnabled());
    QVERIFY(f.MenuSelectSfmin->isEnabled());
    QVERIFY(!f.MenuSelectWallLength->isEnabled());
    // The Units menu opens without the message on the design page.
    Key(&f, Qt::Key_U, Qt::AltModifier);
    QTRY_VERIFY(f.MenuUnits->isVisible());
    QCOMPARE(f.PanelText(1), QString());
    QTest::keyClick(f.MenuUnits, Qt::Key_Escape);
}

void SettingsUnitsPagesTests::aDisabledMaterialListPageShowsNothing() {
    WindowFixture w;
    TForm1& f = *w.form;
    f.MenuSelectSfmin->trigger(); // no loads: nothing is found
    QVERIFY(!f.PageControl1->isTabVisible(1));
    QCOMPARE(
        MenuState(f),
        QStringLiteral(
            "MenuSelectCombination+ MenuSelectSfmin+* MenuSelectWallLength-* "
            "MenuSelectNumberOfSystems- MenuMetric+* MenuImperial+ MenuPrint- MenuPrintToFile-"));
    // Made reachable here, as a page whose tab stays visible would be.
    f.PageControl1->setTabVisible(1, true);
    // Reaching the page with nothing selected shows the return notice in panel 0 and hides the
    // page's contents.
    ClickTab(f, f.TabSheetMaterialList);
    QCOMPARE(f.PanelText(0),
             QStringLiteral(" No QVN/JX system selected. Return to previous page! "));
    QVERIFY(!f.GB_LengthQVJX->isVisible());
    QVERIFY(!f.MaterialList->isVisible());
    // Here even Metric is disabled, though this is not Sfmin mode.
    QVERIFY(!f.MenuMetric->isEnabled());
    QVERIFY(!f.MenuSelectSfmin->isEnabled());
    // A load brings the combinations, and the page its contents, back.
    ClickTab(f, f.TabSheetStresses);
    QVERIFY(f.MenuMetric->isEnabled());
    // A load in Sfmin mode finds combinations again and shows the tab.
    TypeInto(f.Edit_Moment, QStringLiteral("500"));
    QVERIFY(f.PageControl1->isTabVisible(1));
    ClickTab(f, f.TabSheetMaterialList);
    QVERIFY(f.GB_LengthQVJX->isVisible());
    QVERIFY(f.MaterialList->isVisible());
}

void SettingsUnitsPagesTests::builtUpPageAndCatalogueSwitch() {
    WindowFixture w;
    TForm1& f = *w.form;
    TypeInto(f.Edit_Moment, QStringLiteral("300"));
    // The built-up page and its menu items, made reachable.
    f.MenuQVOwn->setVisible(true);
    f.MenuQVCatalogue->setVisible(true);
    f.MenuSeparator3->setVisible(true);
    f.PageControl1->setTabVisible(f.PageControl1->indexOf(f.TabSheetStresses_Own), true);

    ClickTab(f, f.TabSheetStresses_Own);
    QCOMPARE(f.PageControl1->currentWidget(), f.TabSheetStresses_Own);
    // Moving to the built-up page disables the design page but not the material list.
    QVERIFY(!TForm1::PageEnabled(f.TabSheetStresses));
    QVERIFY(TForm1::PageEnabled(f.TabSheetMaterialList));
    QCOMPARE(f.Edit_Moment_Own->text(), QStringLiteral("300"));
    QCOMPARE(
        MenuState(f),
        QStringLiteral(
            "MenuSelectCombination-* MenuSelectSfmin- MenuSelectWallLength-* "
            "MenuSelectNumberOfSystems- MenuMetric+* MenuImperial+ MenuPrint+ MenuPrintToFile+"));

    // The catalogue command only works from the built-up mode's own item.
    f.MenuQVCatalogue->trigger(); // already checked: nothing
    QCOMPARE(f.PageControl1->currentWidget(), f.TabSheetStresses_Own);
    f.MenuQVOwn->trigger();
    // The built-up item takes the check from the catalogue item.
    QVERIFY(f.MenuQVOwn->isChecked());
    QVERIFY(!f.MenuQVCatalogue->isChecked());
    f.MenuQVCatalogue->trigger();
    QVERIFY(f.MenuQVCatalogue->isChecked());
    // Only from the built-up mode does the catalogue item return to the design page, with the full
    // list and the first line selected.
    QCOMPARE(f.PageControl1->currentWidget(), f.TabSheetStresses);
    QVERIFY(TForm1::PageEnabled(f.TabSheetStresses));
    QVERIFY(!TForm1::PageEnabled(f.TabSheetStresses_Own));
    QVERIFY(f.MenuSelectCombination->isEnabled());
    QCOMPARE(f.ListLineCount(), 56);
    QCOMPARE(f.ListItemIndex(), 0);

    // The built-up command from the catalogue mode.
    f.MenuQVOwn->trigger();
    // From catalogue mode the built-up item disables the design page and its selection items, but
    // the material list tab stays visible.
    QCOMPARE(f.PageControl1->currentWidget(), f.TabSheetStresses_Own);
    QVERIFY(!TForm1::PageEnabled(f.TabSheetStresses));
    QVERIFY(!f.MenuSelectCombination->isEnabled());
    QVERIFY(!f.MenuSelectSfmin->isEnabled());
    QVERIFY(f.PageControl1->isTabVisible(1));
}

// Runs every slot of the class; QTest::qExec returns nonzero when a test fails.
int RunSettingsUnitsPagesTests(int argc, char** argv) {
    SettingsUnitsPagesTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "SettingsUnitsPagesTests.moc"
