#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

// Values as an Access (Jet) file stores them, turned into what a Pellomar database holds.
namespace JetValues {

// A Jet date: whole days since 1899-12-30 (negative before it), the fraction the time of
// day counted forward from that day's midnight. Gives ISO "yyyy-MM-dd", with " HH:mm:ss"
// when the time of day is not midnight; a null string when it is no date Access can hold
// (outside the years 100 to 9999).
QString dateText(double days);

// Currency: a whole number of ten-thousandths. Whole amounts stay whole numbers.
QVariant currency(qint64 tenThousandths);

} // namespace JetValues
