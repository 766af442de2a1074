#include "IconPicture.h"

#include <QList>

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

} // namespace

QImage drawIconPicture() {
    QImage icon(32, 32, QImage::Format_Indexed8);
    icon.setColorTable(palette);
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            icon.setPixel(x, y, static_cast<uint>(paletteIndex(pixels[y][x])));
    return icon;
}
