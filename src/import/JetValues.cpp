#include "JetValues.h"

#include <QDate>
#include <QTime>

#include <cmath>

namespace JetValues {

QString dateText(double days) {
    // Access's own limits: 100-01-01 and 9999-12-31.
    if (!std::isfinite(days) || days < -657434.0 || days >= 2958466.0)
        return QString();
    double whole = std::trunc(days);
    qint64 seconds = std::llround(std::fabs(days - whole) * 86400.0);
    if (seconds == 86400) {
        // Rounded up to the next midnight, which lies one day later either side of day 0.
        whole += 1;
        seconds = 0;
    }
    const QDate date = QDate(1899, 12, 30).addDays(qint64(whole));
    const QString dateText = date.toString(QStringLiteral("yyyy-MM-dd"));
    if (seconds == 0)
        return dateText;
    return dateText + QLatin1Char(' ') +
           QTime(0, 0).addSecs(int(seconds)).toString(QStringLiteral("HH:mm:ss"));
}

QVariant currency(qint64 tenThousandths) {
    if (tenThousandths % 10000 == 0)
        return QVariant(tenThousandths / 10000);
    return QVariant(double(tenThousandths) / 10000.0);
}

} // namespace JetValues
