/*
 * Builds the settings path under the user's configuration folder, or under .config in the home
 * folder when none is reported, and opens it as INI.
 */
#include "SettingsFile.h"

#include <QDir>
#include <QStandardPaths>

namespace SettingsFile {

QString path() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/pellomar/pellomar.conf");
}

QSettings open() {
    return QSettings(path(), QSettings::IniFormat);
}

} // namespace SettingsFile
