// The program's main sequence.

#include "app/QtPlatform.h"
#include "app/StressesAboutBoxUnit1.h"
#include "app/StressesSplashScreenUnit1.h"
#include "app/StressesUnit1.h"
#include "product/Product.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QStyleFactory>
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

    // Shown while the catalogue loads; it may be closed (and gone) before the window is up.
    QPointer<qvjx::TSplashScreenBox> splash = new qvjx::TSplashScreenBox;
    splash->Lbl_Version->setText(QString::fromLatin1(qvjx::kVersionText));
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(style);
    }
    QApplication::setApplicationName(QString::fromLatin1(qvjx::kApplicationTitle));

    qvjx::TForm1 form(platform, UserNumberFormat());
    if (splash) {
        splash->Timer1->start();
    }
    // The same text everywhere, whether or not the splash is still there to copy it from.
    const QString version = QString::fromLatin1(qvjx::kVersionText);
    form.Edit_VersionInfo->setText(version);
    form.StressesAboutBox->Version->setText(version);
    form.show();
    return QApplication::exec();
}
