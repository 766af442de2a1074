#include "Appearance.h"

#include <QStringList>

namespace Appearance {

void installSubstitutes() {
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

} // namespace Appearance
