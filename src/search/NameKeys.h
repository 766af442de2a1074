#pragma once

#include <QString>

// What a name is found by: its text folded (traditional characters made simplified,
// case ignored), and for a name with Chinese characters its pinyin without tones or
// spaces and the pinyin's initials ("wanglihua" and "wlh" for 王丽华).
struct NameKeys {
    QString name;
    QString folded;
    QString pinyin;
    QString initials;
};
