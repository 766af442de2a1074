#pragma once

#include <QString>

// The pictures built into the program: the slogan picture and the program icon.
// They live in this static library, so anything that reads them first makes sure
// they are registered.
namespace AboutResources {

void registerOnce();

inline QString sloganPath() {
    return QStringLiteral(":/about/slogan.jpg");
}
inline QString iconPath() {
    return QStringLiteral(":/about/pellomar.png");
}

} // namespace AboutResources
