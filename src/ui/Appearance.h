#pragma once

#include <QColor>
#include <QFont>

// The interface's fonts and colours. The Windows face names stay in the designs; Qt
// substitutes free CJK faces for them so the same text shows on Linux.
namespace Appearance {

void installSubstitutes();

// A face at a character height in pixels.
QFont font(const QString& face, int pixelHeight);
// 宋体 16 pixels: the window's font, used by every control without its own.
QFont window();
// 宋体 14 pixels: every command button.
QFont button();

// The colours the fonts are drawn in.
inline QColor purple() {
    return QColor(0x80, 0x00, 0x80);
}
inline QColor blue() {
    return QColor(0x00, 0x00, 0xff);
}
inline QColor red() {
    return QColor(0xff, 0x00, 0x00);
}
inline QColor lime() {
    return QColor(0x00, 0xff, 0x00);
}
inline QColor infoBk() {
    return QColor(0xff, 0xff, 0xe1);
}

} // namespace Appearance
