/*
 * Paints a picture of fixed size in layers: the ground first, since it fills the whole area, then
 * the two lines of text as vector outlines. The font is tested for every slogan character before
 * painting starts, so a missing font gives an error text rather than placeholder boxes. The y
 * positions in the helpers are fixed pixels that belong together: baselines at 84 and 176, with
 * the band at 112 between them.
 */
#include "SloganPicture.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStringList>

namespace {

const QString topLine = QStringLiteral("管理学习");
const QString bottomLine = QStringLiteral("播种黄金");

// A heavy face reads best at this size; the calligraphic one is the fallback.
const QStringList faces = {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC"),
                           QStringLiteral("AR PL UKai CN"), QStringLiteral("AR PL UMing CN")};

bool coversSlogan(const QFont& font) {
    const QFontMetricsF metrics(font);
    for (const QString& line : {topLine, bottomLine})
        for (const char32_t c : line.toUcs4())
            if (!metrics.inFontUcs4(c))
                return false;
    return true;
}

// The line as an outline, centred horizontally on `centreX` with its baseline at `baseline`.
QPainterPath lineOutline(const QString& text, const QFont& font, qreal centreX, qreal baseline) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    // Centres the ink, not the advance width: an outline from x = 4 to 172 has its middle at 88
    // and moves right by 12 for centreX = 100. Vertically only the baseline counts.
    path.translate(centreX - box.center().x(), baseline);
    return path;
}

void drawGround(QPainter& painter, const QRectF& area) {
    QLinearGradient ground(area.topLeft(), area.bottomLeft());
    ground.setColorAt(0.0, QColor(0x3a, 0x1f, 0x9e));
    ground.setColorAt(0.5, QColor(0x6a, 0x2f, 0xd0));
    ground.setColorAt(1.0, QColor(0x3a, 0x1f, 0x9e));
    painter.fillRect(area, ground);

    // For 200 × 217 pixels the radius is 140 and the corners lie about 148 from the centre, so the
    // glow fades out just before them.
    QRadialGradient glow(area.center(), area.width() * 0.7);
    glow.setColorAt(0.0, QColor(0x9b, 0x6b, 0xf0, 90));
    glow.setColorAt(1.0, QColor(0x9b, 0x6b, 0xf0, 0));
    painter.fillRect(area, glow);

    // A thin band between the lines, like a furrow.
    painter.setPen(QPen(QColor(0xc8, 0xb0, 0xff, 120), 1.5));
    painter.drawLine(QPointF(24, 112), QPointF(area.width() - 24, 112));
}

void drawTopLine(QPainter& painter, const QFont& font, qreal width) {
    const QPainterPath text = lineOutline(topLine, font, width / 2, 84);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xff, 0xf4, 0xe0), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The 5-pixel pen straddles the outline; the red fill drawn afterwards covers the inner half
    // and leaves about 2.5 pixels showing outside.
    painter.drawPath(text);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xe0, 0x10, 0x10));
    painter.drawPath(text);
}

void drawBottomLine(QPainter& painter, const QFont& font, qreal width) {
    const QPainterPath text = lineOutline(bottomLine, font, width / 2, 176);
    const QRectF box = text.boundingRect();
    // Spans the text's own box, so the full run of colours falls on the characters whatever their
    // height.
    QLinearGradient shade(box.topLeft(), box.bottomLeft());
    shade.setColorAt(0.0, QColor(0x20, 0xd0, 0x30));
    shade.setColorAt(0.45, QColor(0x9c, 0xd8, 0x20));
    shade.setColorAt(1.0, QColor(0xff, 0xc8, 0x10));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x20, 0x10, 0x50), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(text);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawPath(text);
}

} // namespace

QImage drawSloganPicture(QString* error) {
    QFont font;
    font.setFamilies(faces);
    // Four full-width characters at 44 pixels take 176 of the 200, which leaves about 12 on each
    // side.
    font.setPixelSize(44);
    font.setWeight(QFont::Black);
    if (!coversSlogan(font)) {
        *error = QStringLiteral("no installed font has the slogan's characters; "
                                "install fonts-noto-cjk or fonts-arphic-ukai");
        return {};
    }

    QImage picture(200, 217, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    drawGround(painter, picture.rect());
    drawTopLine(painter, font, picture.width());
    drawBottomLine(painter, font, picture.width());
    return picture;
}
