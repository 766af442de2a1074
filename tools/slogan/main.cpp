// Draws the slogan picture and the program icon at every size and writes them where the
// program's sources expect them. Run offscreen: QT_QPA_PLATFORM=offscreen pellomar-artwork ...
#include "IconPicture.h"
#include "JpegWriter.h"
#include "SloganPicture.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: pellomar-artwork SLOGAN.jpg ICON-THEME-FOLDER\n");
        return 2;
    }

    QString error;
    const QImage slogan = drawSloganPicture(&error);
    if (slogan.isNull() || !writeBaselineJpeg(slogan, args.at(1), 90, &error)) {
        std::fprintf(stderr, "pellomar-artwork: %s: %s\n", qPrintable(args.at(1)),
                     qPrintable(error));
        return 1;
    }
    // The theme's layout: one folder per size, e.g. 48x48/apps/pellomar.png.
    const QDir theme(args.at(2));
    for (const int size : iconSizes) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString path = theme.filePath(folder + QStringLiteral("/pellomar.png"));
        if (!theme.mkpath(folder) || !drawIconPicture(size).save(path, "PNG")) {
            std::fprintf(stderr, "pellomar-artwork: %s: cannot write the icon\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
