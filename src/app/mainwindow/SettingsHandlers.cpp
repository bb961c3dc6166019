// Window side of the settings file: where it lives, reading it at start-up, writing it when
// the window closes.

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSaveFile>
#include <QSignalBlocker>

#include "app/mainwindow/StressesUnit1.h"
#include "app/platform/Platform.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"

namespace qvjx {

namespace {

// The whole file, or nothing when it is missing or unreadable. A file larger than any
// settings file of ours is not read past the size the reader looks at.
std::string ReadFileText(const QString& path, bool* tooLarge = nullptr) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.read(static_cast<qint64>(kMaxIniBytes) + 1);
    if (tooLarge) {
        *tooLarge = static_cast<std::size_t>(bytes.size()) > kMaxIniBytes;
    }
    return bytes.toStdString();
}

// A file that grants no one write permission is meant to stay as it is, even for a user (root)
// whom the system would let write it.
bool ReadOnly(const QFileInfo& file) {
    constexpr auto kAnyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !file.isWritable() || !(file.permissions() & kAnyWrite);
}

} // namespace

TForm1::SettingsLocation TForm1::SettingsFileLocation() const {
    const QString beside =
        QString::fromStdString(SettingsFileName(m_platform.ProgramPath().toStdString()));
    const QFileInfo file(beside);
    const QFileInfo folder(file.absolutePath());
    if (folder.isDir() && folder.isWritable() && (!file.exists() || !ReadOnly(file))) {
        return {beside, beside, true};
    }
    // An installed program's folder, or a read-only file in it, is not the user's to write:
    // the user's config folder holds the file of the same name instead. Until it exists, the
    // file beside the program still holds the settings to start from.
    const QString own = QDir(m_platform.ConfigDirectory()).filePath(file.fileName());
    const bool startFromBeside = !QFileInfo::exists(own) && file.isFile() && file.isReadable();
    return {own, startFromBeside ? beside : own, false};
}

void TForm1::ReadSettings() {
    const IniFile file = IniFile::Parse(ReadFileText(SettingsFileLocation().source));
    ApplySettings(qvjx::ReadSettings(file, m_fmt, doc.MetricUnits, doc.designPageEnabled));
    reportFolder = QString::fromStdString(ReadReportFolder(file));
    recentFiles = ReadRecentFiles(file);
}

void TForm1::ApplySettings(const Settings& settings) {
    doc.MetricUnits = settings.MetricUnits;
    // The values come with the texts; the change handlers must not run a search now, before
    // the grade lists are filled (start-up searches once, after them).
    {
        const QSignalBlocker blockSfmin(Edit_Sfmin);
        const QSignalBlocker blockSfmax(Edit_SfMax);
        Edit_Sfmin->setText(QString::fromStdString(settings.SfminText));
        Edit_SfMax->setText(QString::fromStdString(settings.SfMaxText));
    }
    doc.texts.sfmin = settings.SfminText;
    doc.texts.sfmax = settings.SfMaxText;
    doc.design.SfMinRequired = settings.SfMinRequired;
    doc.design.SfMaxRequired = settings.SfMaxRequired;
    if (settings.usedDefaults) {
        SetSfMaxRed(false);
    }
    SetDesignPageEnabled(settings.DesignPageEnabled);
    if (doc.MetricUnits) {
        ApplyMetricLabels();
        SetMenuChecked(MenuMetric, true);
    } else {
        ApplyImperialLabels();
        SetMenuChecked(MenuImperial, true);
    }
}

void TForm1::WriteSettings() {
    const SettingsLocation where = SettingsFileLocation();
    bool tooLarge = false;
    IniFile file = IniFile::Parse(ReadFileText(where.source, &tooLarge));
    QString failure;
    if (tooLarge) {
        // Writing back what was read would cut the file short.
        failure = QStringLiteral("the file is too large to be a settings file");
    } else {
        qvjx::WriteSettings(file, doc.MetricUnits, doc.texts.sfmin, doc.texts.sfmax,
                            doc.designPageEnabled, m_fmt);
        WriteReportFolder(file, reportFolder.toStdString());
        WriteRecentFiles(file, recentFiles);
        const QByteArray text = QByteArray::fromStdString(file.Text());
        QDir().mkpath(QFileInfo(where.path).absolutePath());
        // Written aside and renamed, so an interrupted write never leaves half a file.
        QSaveFile out(where.path);
        if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()) {
            failure = out.errorString();
        }
    }
    // The file beside the program is the program's own business; the one in the user's
    // folder is where the user's choices live, and losing them is worth a word.
    if (!failure.isEmpty() && !where.besideProgram) {
        m_platform.ShowMessage(this, QStringLiteral("The settings could not be saved in \"%1\": %2")
                                         .arg(QDir::toNativeSeparators(where.path), failure));
    }
}

void TForm1::FormClose() { WriteSettings(); }

void TForm1::closeEvent(QCloseEvent* event) {
    // Changes not saved are the user's to keep or drop; Cancel keeps the window open.
    if (!AskToSaveChanges()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

} // namespace qvjx
