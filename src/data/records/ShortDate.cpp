#include "ShortDate.h"

#include <QLocale>
#include <QRegularExpression>

#include <array>

namespace ShortDate {

QString format() {
    const QLocale locale;
    if (locale.language() == QLocale::C)
        return QStringLiteral("yyyy-MM-dd");
    // A date shown with two year digits would be written back a century off: show four.
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    return locale.dateFormat(QLocale::ShortFormat).replace(twoDigitYear, QStringLiteral("yyyy"));
}

QString toText(const QDate& date) {
    if (!date.isValid())
        return QString();
    return QLocale().toString(date, format());
}

std::optional<QDate> parse(const QString& text, int thisYear) {
    // The ways a parent writes a date year first, whatever the locale's order:
    // 2015年3月8日, 2015.3.8, 2015-3-8, 2015/3/8 and 20150308. A four-digit first part is
    // a year in every order, so these never read a date of the locale's order otherwise.
    static const QRegularExpression yearFirst(QStringLiteral(
        R"(^\s*(\d{4})(?:\s*年\s*(\d{1,2})\s*月\s*(\d{1,2})\s*日?|([-./])(\d{1,2})\4(\d{1,2})|(\d{2})(\d{2}))\s*$)"));
    if (const QRegularExpressionMatch m = yearFirst.match(text); m.hasMatch()) {
        const int month = (m.captured(2) + m.captured(5) + m.captured(7)).toInt();
        const int day = (m.captured(3) + m.captured(6) + m.captured(8)).toInt();
        const QDate date(m.captured(1).toInt(), month, day);
        if (!date.isValid())
            return std::nullopt;
        return date;
    }
    static const QRegularExpression wellFormed(QStringLiteral(R"(^\s*\d+\D\d+\D\d+\s*$)"));
    if (!wellFormed.match(text).hasMatch())
        return std::nullopt;
    static const QRegularExpression digits(QStringLiteral(R"(\d+)"));
    std::array<QString, 3> parts;
    auto it = digits.globalMatch(text);
    for (QString& part : parts)
        part = it.next().captured();

    // The order of the three parts follows the format: where d, M and y first appear.
    const QString fmt = format();
    std::array<std::pair<qsizetype, char>, 3> order = {{{fmt.indexOf(QLatin1Char('y')), 'y'},
                                                        {fmt.indexOf(QLatin1Char('M')), 'M'},
                                                        {fmt.indexOf(QLatin1Char('d')), 'd'}}};
    std::sort(order.begin(), order.end());
    int year = 0, month = 0, day = 0;
    bool yearShort = false;
    for (std::size_t i = 0; i < 3; ++i) {
        if (parts[i].size() > 4)
            return std::nullopt;
        const int value = parts[i].toInt();
        switch (order[i].second) {
        case 'y':
            year = value;
            yearShort = parts[i].size() <= 2;
            break;
        case 'M':
            month = value;
            break;
        default:
            day = value;
        }
    }
    if (yearShort) {
        year += thisYear / 100 * 100;
        if (year > thisYear + 50)
            year -= 100;
        else if (year < thisYear - 50)
            year += 100;
    }
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace ShortDate
