/*
 * Compares names with one collator, made on the first call and shared afterwards.
 */
#include "ChineseOrder.h"

#include <QCollator>
#include <QLocale>

namespace ChineseOrder {

bool before(const QString& a, const QString& b) {
    static const QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    return collator.compare(a, b) < 0;
}

} // namespace ChineseOrder
