#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

class QWidget;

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
// 宋体 14 pixels drawn 85% wide: the classmates page's record area, whose design leaves
// no spare pixel. So "学校:" and "性别:" end before their fields and an 11-digit mobile
// number shows whole in the telephone edit.
QFont narrow();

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

// Relative luminance, 0 for black to 1 for white, and the contrast ratio of two colours
// (1:1 to 21:1), as the accessibility guidelines define them.
double luminance(const QColor& colour);
double contrast(const QColor& a, const QColor& b);

// `designed` where it stands out from `background` by 4.5:1 or more (every designed
// colour on a light palette); otherwise the same hue, lighter on a dark background and
// darker on a light one, until it stands out by 5:1.
QColor readable(const QColor& designed, const QColor& background);

// Gives `widget` the designed colour for a text role (WindowText, Text, ButtonText or
// HighlightedText) in the active and inactive groups, made readable on the colour it
// stands on in the widget's palette (Window, Base, Button or Highlight). The designed
// colour is remembered, so followPalette can recompute it.
void setTextColour(QWidget& widget, QPalette::ColorRole role, const QColor& designed,
                   std::initializer_list<QPalette::ColorGroup> groups = {QPalette::Active,
                                                                         QPalette::Inactive});

// Recomputes the text colours given with setTextColour to `root` and everything inside it
// against the present palette: after the desktop changed the application's palette.
void followPalette(QWidget& root);

} // namespace Appearance
