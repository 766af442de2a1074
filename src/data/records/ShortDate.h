#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The system's short date format (the current default QLocale), always with a
// four-digit year so that a shown date is written back unchanged. The C locale's short
// format names months, so there ISO yyyy-MM-dd is used instead.
namespace ShortDate {

QString format();
QString toText(const QDate& date);
// Reads a date typed in the short format's order of day, month and year; any
// non-digit separates the parts and a two-digit year lies within 50 years of
// `thisYear`, the current year unless given. Besides, a date written year first as
// 2015年3月8日, 2015.3.8, 2015-3-8, 2015/3/8 or 20150308 is read in every locale.
std::optional<QDate> parse(const QString& text, int thisYear = QDate::currentDate().year());

} // namespace ShortDate
