// Draws the slogan picture and the program icon and writes them where the program's
// sources expect them. Run offscreen: QT_QPA_PLATFORM=offscreen pellomar-artwork ...
#include "IconPicture.h"
#include "JpegWriter.h"
#include "SloganPicture.h"

#include <QGuiApplication>
#include <QImage>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: pellomar-artwork SLOGAN.jpg ICON.png\n");
        return 2;
    }

    QString error;
    const QImage slogan = drawSloganPicture(&error);
    if (slogan.isNull() || !writeBaselineJpeg(slogan, args.at(1), 90, &error)) {
        std::fprintf(stderr, "pellomar-artwork: %s: %s\n", qPrintable(args.at(1)),
                     qPrintable(error));
        return 1;
    }
    if (!drawIconPicture().save(args.at(2), "PNG")) {
        std::fprintf(stderr, "pellomar-artwork: %s: cannot write the icon\n",
                     qPrintable(args.at(2)));
        return 1;
    }
    return 0;
}
