/*
 * Builds the interface's fonts and keeps text colours legible on whatever palette a widget has.
 * setTextColour stores the designed colour in a dynamic property of the widget, then apply has
 * readable shift its lightness until it contrasts with the background role that belongs to the
 * text role. followPalette later repeats this down a widget tree from the stored colours, so it
 * needs no other record of what was set.
 */
#include "Appearance.h"

#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <cmath>

namespace Appearance {

void installSubstitutes() {
    // Qt tries the substitutes in the order listed, so the closest face comes first and the
    // general CJK faces last.
    QFont::insertSubstitutions(QStringLiteral("宋体"),
                               {QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN"),
                                QStringLiteral("Noto Serif CJK SC"),
                                QStringLiteral("Noto Sans CJK SC")});
    QFont::insertSubstitutions(QStringLiteral("隶书"),
                               {QStringLiteral("LiSu"), QStringLiteral("AR PL UKai CN"),
                                QStringLiteral("Noto Serif CJK SC")});
    QFont::insertSubstitutions(QStringLiteral("楷体_GB2312"),
                               {QStringLiteral("KaiTi_GB2312"), QStringLiteral("KaiTi"),
                                QStringLiteral("AR PL UKai CN"),
                                QStringLiteral("Noto Serif CJK SC")});
}

QFont font(const QString& face, int pixelHeight) {
    QFont f(face);
    f.setPixelSize(pixelHeight);
    return f;
}

QFont window() {
    return font(QStringLiteral("宋体"), 16);
}

QFont button() {
    return font(QStringLiteral("宋体"), 14);
}

QFont narrow() {
    QFont f = font(QStringLiteral("宋体"), 14);
    f.setStretch(85);
    return f;
}

namespace {

double linear(double channel) {
    // Undoes the sRGB encoding of a channel from 0 to 1; near black the curve is a straight line,
    // above that a power.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

QPalette::ColorRole backgroundOf(QPalette::ColorRole text) {
    switch (text) {
    case QPalette::Text:
        return QPalette::Base;
    case QPalette::ButtonText:
        return QPalette::Button;
    case QPalette::HighlightedText:
        return QPalette::Highlight;
    default:
        return QPalette::Window;
    }
}

// A designed text colour as the widget remembers it: the role, the groups and the colour.
const char* const designedColours = "pellomarDesignedColours";

// A widget that was never given a colour has no such property, which reads as an empty list.
QList<QVariant> remembered(const QWidget& widget) {
    return widget.property(designedColours).toList();
}

// Starts from the designed colour each time, not from the shade now shown, so repeated palette
// changes do not drift and a light palette brings the design back.
void apply(QWidget& widget, const QList<QVariant>& colours) {
    QPalette palette = widget.palette();
    for (const QVariant& entry : colours) {
        const QList<QVariant> fields = entry.toList();
        const auto role = static_cast<QPalette::ColorRole>(fields.value(0).toInt());
        const int groups = fields.value(1).toInt();
        const QColor designed = QColor::fromRgb(fields.value(2).toUInt());
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            if (groups & (1 << group))
                palette.setColor(group, role,
                                 readable(designed, palette.color(group, backgroundOf(role))));
    }
    // Setting an equal palette would only cause needless change events.
    if (palette != widget.palette())
        widget.setPalette(palette);
}

} // namespace

double luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // The 0.05 keeps the divisor above zero: white on black is 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readable(const QColor& designed, const QColor& background) {
    if (contrast(designed, background) >= 4.5)
        return designed;
    // Anti-aliased strokes lose some contrast on the screen, so aim higher than 4.5:1.
    constexpr double aim = 5.0;
    // Below this luminance white stands out more than black does.
    const bool dark = luminance(background) < 0.18;
    const QColor hsl = designed.toHsl();
    QColor shade = designed;
    // Step 0 is the designed lightness and step 100 pure white or black, so the smallest
    // sufficient shift wins. Blue on black starts at about 2.4:1 and stops at step 41, lightness
    // 0.705, with about 5.04:1.
    for (int step = 0; step <= 100; ++step) {
        const double lightness = dark ? hsl.lightnessF() + (1.0 - hsl.lightnessF()) * step / 100.0
                                      : hsl.lightnessF() * (100 - step) / 100.0;
        shade = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), lightness).toRgb();
        if (contrast(shade, background) >= aim)
            break;
    }
    return shade;
}

void setTextColour(QWidget& widget, QPalette::ColorRole role, const QColor& designed,
                   std::initializer_list<QPalette::ColorGroup> groups) {
    // One bit for each group: Active is 0 and Inactive 2 in Qt, so the default pair gives 1 + 4 =
    // 5.
    int groupBits = 0;
    for (const QPalette::ColorGroup group : groups)
        groupBits |= 1 << group;
    QList<QVariant> colours = remembered(widget);
    // A second call for the same role and groups replaces the first. Entries for the same role
    // with other groups stay, and where they overlap the later one wins when apply runs through
    // the list.
    colours.removeIf([&](const QVariant& entry) {
        const QList<QVariant> fields = entry.toList();
        return fields.value(0).toInt() == role && fields.value(1).toInt() == groupBits;
    });
    // apply reads these fields by position, so their order must match there. Only red, green and
    // blue survive; alpha is not kept.
    colours.append(QVariant(QList<QVariant>{int(role), groupBits, uint(designed.rgb())}));
    widget.setProperty(designedColours, colours);
    apply(widget, {colours.constLast()});
}

void followPalette(QWidget& root) {
    // Parents first, so that what a child stands on is already the new colour.
    const QList<QVariant> own = remembered(root);
    // A widget with nothing remembered keeps its palette, but its children are still visited.
    if (!own.isEmpty())
        apply(root, own);
    for (QWidget* child : root.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        followPalette(*child);
}

} // namespace Appearance
