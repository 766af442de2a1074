#include "IconPicture.h"

#include <QList>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace {

// The sixteen colours of the classic 4-bit palette; the icon uses a few of them.
const QList<QRgb> palette = {
    qRgb(0x00, 0x00, 0x00), qRgb(0x80, 0x00, 0x00), qRgb(0x00, 0x80, 0x00), qRgb(0x80, 0x80, 0x00),
    qRgb(0x00, 0x00, 0x80), qRgb(0x80, 0x00, 0x80), qRgb(0x00, 0x80, 0x80), qRgb(0xc0, 0xc0, 0xc0),
    qRgb(0x80, 0x80, 0x80), qRgb(0xff, 0x00, 0x00), qRgb(0x00, 0xff, 0x00), qRgb(0xff, 0xff, 0x00),
    qRgb(0x00, 0x00, 0xff), qRgb(0xff, 0x00, 0xff), qRgb(0x00, 0xff, 0xff), qRgb(0xff, 0xff, 0xff),
};

// Each character is one pixel: R red, B blue, G grey, S silver, W white.
int paletteIndex(char pixel) {
    switch (pixel) {
    case 'S':
        return 7;
    case 'G':
        return 8;
    case 'R':
        return 9;
    case 'B':
        return 12;
    default:
        return 15;
    }
}

// The 32-pixel picture, placed by hand.
// The dish opens to the upper right; its feed arm points there, its mast stands on a base.
constexpr std::array<const char*, 32> pixels = {
    "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR", //
    "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR", //
    "RRBBBBBBBBBBBBBBBBBBBBBBBBBBBBRR", //
    "RRBBBBBBBBBBBBBBBBBBBBBBBBBBBBRR", //
    "RRBBBBBBBBBBBBBBBBBBBBBBBBBBBBRR", //
    "RRBBBBBBBBBBBBBBBBBBBBSWBBBBBBRR", //
    "RRBBBBBGWWWBBBBBBBBBBBSSBBBBBBRR", //
    "RRBBBBGGSWWWWBBBBBBBBSBBBBBBBBRR", //
    "RRBBBBGGSSSSWWBBBBBBSBBBBBBBBBRR", //
    "RRBBBBGGSSSSSSWBBBBSBBBBBBBBBBRR", //
    "RRBBBBGGSSSSSSSWWBSBBBBBBBBBBBRR", //
    "RRBBBBGGGSSSSSSSWWBBBBBBBBBBBBRR", //
    "RRBBBBGGGGSSSSSSWWWBBBBBBBBBBBRR", //
    "RRBBBBBGGGSSSSSGSSWBBBBBBBBBBBRR", //
    "RRBBBBBGGGGSSSSGSSSWBBBBBBBBBBRR", //
    "RRBBBBBBGGGGSSSSSSSSWBBBBBBBBBRR", //
    "RRBBBBBBBGGGGSSSSSSSWWBBBBBBBBRR", //
    "RRBBBBBBBGGGGGSSSSSSSWBBBBBBBBRR", //
    "RRBBBBBBBBGGGGGSSSSSSWWBBBBBBBRR", //
    "RRBBBBBBBBSGGGGGGSSSSWWBBBBBBBRR", //
    "RRBBBBBBBBSGGGGGGGSSSSWBBBBBBBRR", //
    "RRBBBBBBBBSGGBGGGGGGGGGBBBBBBBRR", //
    "RRBBBBBBBBSGGBBBGGGGGGBBBBBBBBRR", //
    "RRBBBBBBBBSGGBBBBBBBBBBBBBBBBBRR", //
    "RRBBBBBBBBSGGBBBBBBBBBBBBBBBBBRR", //
    "RRBBBBSSSSSSSSSSSBBBBBBBBBBBBBRR", //
    "RRBBBBGGGGGGGGGGGBBBBBBBBBBBBBRR", //
    "RRBBBGGGGGGGGGGGGGBBBBBBBBBBBBRR", //
    "RRBBBBBBBBBBBBBBBBBBBBBBBBBBBBRR", //
    "RRBBBBBBBBBBBBBBBBBBBBBBBBBBBBRR", //
    "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR", //
    "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR", //
};

QImage placedPicture() {
    QImage icon(32, 32, QImage::Format_Indexed8);
    icon.setColorTable(palette);
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            icon.setPixel(x, y, static_cast<uint>(paletteIndex(pixels[y][x])));
    return icon;
}

QColor colour(char pixel) {
    return QColor(palette.at(paletteIndex(pixel)));
}

// The dish's shapes in the coordinates of the 32-pixel picture, drawn without smoothing so
// that every pixel keeps one of the palette's colours.
QImage drawnPicture(int size) {
    QImage canvas(size, size, QImage::Format_RGB32);
    canvas.fill(colour('R'));
    // The frame is whole pixels wide, the same on all four sides.
    const int frame = qMax(1, qRound(size / 16.0));
    QPainter painter(&canvas);
    painter.fillRect(QRect(frame, frame, size - 2 * frame, size - 2 * frame), colour('B'));
    painter.scale(size / 32.0, size / 32.0);
    painter.setPen(Qt::NoPen);

    // The base and the mast.
    painter.fillRect(QRectF(6, 25, 11, 1), colour('S'));
    painter.fillRect(QRectF(6, 26, 11, 1), colour('G'));
    painter.fillRect(QRectF(5, 27, 13, 1), colour('G'));
    painter.fillRect(QRectF(10, 19, 1, 6), colour('S'));
    painter.fillRect(QRectF(11, 19, 2, 6), colour('G'));

    // The bowl: the lower left half of an ellipse whose long axis runs from the upper left
    // to the lower right; grey at its back, silver inside, a white rim.
    painter.save();
    painter.translate(15, 13);
    painter.rotate(45);
    QPainterPath bowl;
    bowl.addEllipse(QPointF(0, 0), 10.6, 8);
    QPainterPath lowerHalf;
    lowerHalf.addRect(QRectF(-11, 0, 22, 9));
    bowl = bowl.intersected(lowerHalf);
    painter.setClipPath(bowl);
    painter.setBrush(colour('G'));
    painter.drawPath(bowl);
    painter.setBrush(colour('S'));
    painter.drawEllipse(QPointF(0.4, 0), 9.9, 6.2);
    painter.fillRect(QRectF(-11, 0, 22, 1.3), colour('W'));
    painter.restore();
    painter.fillRect(QRectF(15, 13, 1, 2), colour('G'));

    // The feed arm reaches from the middle of the dish to the feed at its tip.
    painter.setPen(QPen(colour('S'), 1.2, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(16.5, 12.5), QPointF(22.5, 6.5));
    painter.setPen(Qt::NoPen);
    painter.fillRect(QRectF(22, 5, 2, 2), colour('S'));
    painter.fillRect(QRectF(23, 5, 1, 1), colour('W'));
    painter.end();

    return canvas.convertToFormat(QImage::Format_Indexed8, palette,
                                  Qt::ThresholdDither | Qt::AvoidDither);
}

} // namespace

QImage drawIconPicture(int size) {
    return size == 32 ? placedPicture() : drawnPicture(size);
}
