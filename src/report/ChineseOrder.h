#pragma once

#include <QString>

// The order of names in the Chinese collation (pinyin), the same in every locale.
namespace ChineseOrder {

// Whether `a` comes before `b`.
bool before(const QString& a, const QString& b);

} // namespace ChineseOrder
