// Renders the application icon into the fixed-size pictures that icon themes list beside
// the scalable one, so every size always comes from the same drawing.
//
//   render_icon <icon.svg> <theme folder> <icon name> <size>...
//
// writes <theme folder>/<size>x<size>/apps/<icon name>.png for each size.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>
#include <cstdio>

namespace {

// A drawing that leaves every pixel transparent is a broken icon, not a small one.
bool HasVisiblePixel(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                return true;
            }
        }
    }
    return false;
}

int Fail(const QString& message) {
    std::fprintf(stderr, "render_icon: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    // No application object: the icon is shapes only, and one would want a display or a
    // runtime folder that a build machine may not have. Text in the icon would need one.
    QStringList args;
    for (int i = 0; i < argc; ++i) {
        args.append(QString::fromLocal8Bit(argv[i]));
    }
    if (args.size() < 5) {
        std::fprintf(stderr,
                     "usage: render_icon <icon.svg> <theme folder> <icon name> <size>...\n");
        return 2;
    }
    QSvgRenderer renderer(args.at(1));
    if (!renderer.isValid()) {
        return Fail(QStringLiteral("cannot read %1").arg(args.at(1)));
    }
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    const QDir theme(args.at(2));
    const QString name = args.at(3);
    for (qsizetype i = 4; i < args.size(); ++i) {
        bool ok = false;
        const int size = args.at(i).toInt(&ok);
        if (!ok || size < 1 || size > 4096) {
            return Fail(QStringLiteral("bad size %1").arg(args.at(i)));
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter, QRectF(0, 0, size, size));
        }
        if (!HasVisiblePixel(image)) {
            return Fail(QStringLiteral("%1 draws nothing at %2 px").arg(args.at(1)).arg(size));
        }
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        if (!theme.mkpath(folder)) {
            return Fail(QStringLiteral("cannot create %1").arg(theme.filePath(folder)));
        }
        const QString file =
            theme.filePath(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        if (!image.save(file, "PNG")) {
            return Fail(QStringLiteral("cannot write %1").arg(file));
        }
    }
    return 0;
}
