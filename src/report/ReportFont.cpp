#include "ReportFont.h"

namespace ReportFont {

namespace {

QFont uming(qreal points) {
    QFont font(QStringLiteral("AR PL UMing CN"));
    font.setPointSizeF(points);
    // Latin letters come from the same font, so every character is embedded from one file.
    font.setStyleStrategy(QFont::PreferMatch);
    return font;
}

} // namespace

QFont body() {
    return uming(9);
}

QFont title() {
    QFont font = uming(14);
    font.setBold(true);
    return font;
}

} // namespace ReportFont
