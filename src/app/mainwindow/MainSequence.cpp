#include "app/mainwindow/MainSequence.h"

#include "app/dialogs/StressesAboutBoxUnit1.h"
#include "app/dialogs/StressesSplashScreenUnit1.h"
#include "app/mainwindow/StressesUnit1.h"
#include "product/Product.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QStyleFactory>
#include <QTimer>
#include <optional>

namespace qvjx {

int RunMainSequence(Platform& platform, NumberFormat fmt, const QString& designFile) {
    // Shown while the catalogue loads; it may be closed (and gone) before the window is up.
    QPointer<TSplashScreenBox> splash = new TSplashScreenBox;
    splash->Lbl_Version->setText(QString::fromLatin1(kVersionText));
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(style);
    }
    QApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));

    TForm1 form(platform, fmt);
    if (const std::optional<int> status = form.StartUpExitCode()) {
        // The window is never shown; the splash goes now instead of staying until the end.
        delete splash;
        return *status;
    }
    if (splash) {
        splash->Timer1->start();
    }
    // The same text everywhere, whether or not the splash is still there to copy it from.
    form.ShowVersion(QString::fromLatin1(kVersionText));
    form.show();
    if (!designFile.isEmpty()) {
        // Once the window is on screen, so that a message about the file has it as parent.
        QTimer::singleShot(0, &form, [&form, designFile] { form.OpenDesignFile(designFile); });
    }
    return QApplication::exec();
}

} // namespace qvjx
