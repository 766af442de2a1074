/*
 * Decodes the picture on first demand and keeps it for later paints, until setSource drops it and
 * asks for a repaint.
 */
#include "SloganImage.h"

#include "AboutResources.h"
#include "ErrorReport.h"
#include "JpegDecoder.h"

#include <QFile>
#include <QPainter>

SloganImage::SloganImage(QWidget* parent) : QWidget(parent), source_(AboutResources::sloganPath()) {
    AboutResources::registerOnce();
}

void SloganImage::setSource(const QString& path) {
    source_ = path;
    picture_.reset();
    update();
}

const QImage& SloganImage::picture() {
    // A failure is kept too, as a null image: the optional then holds a value, so later paints do
    // not try the file again.
    if (!picture_) {
        QFile file(source_);
        picture_ = file.open(QIODevice::ReadOnly) ? decodeJpeg(file.readAll()) : QImage();
    }
    return *picture_;
}

void SloganImage::paintEvent(QPaintEvent*) {
    guarded([this] {
        const QImage& image = picture();
        if (image.isNull())
            return;
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), image);
    });
}
