// The entry point: the application object and the real platform, then the main sequence.

#include "app/mainwindow/MainSequence.h"
#include "app/platform/QtPlatform.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <csignal>

namespace {

// The user's decimal separator; anything that is not a single ASCII character falls back to
// a point, which every reader of our files accepts.
qvjx::NumberFormat UserNumberFormat() {
    const QString point = QLocale::system().decimalPoint();
    qvjx::NumberFormat fmt;
    if (point.size() == 1 && point.at(0).unicode() < 0x80) {
        fmt.decimalSeparator = static_cast<char>(point.at(0).unicode());
    }
    return fmt;
}

} // namespace

int main(int argc, char* argv[]) {
    // Under a file-size limit the write that passes it then fails, and the report says so,
    // instead of the signal ending the program with the user's design.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(resources);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.svg")));
    qvjx::QtPlatform platform;
    // `qvjx-stresses FILE.qvjx`: a design to open (Qt has taken its own options out already).
    const QStringList arguments = QApplication::arguments();
    const QString designFile =
        arguments.size() > 1 ? QFileInfo(arguments.at(1)).absoluteFilePath() : QString();
    return qvjx::RunMainSequence(platform, UserNumberFormat(), designFile);
}
