/*
 * Builds the default database path in the user's data directory, falling back to ~/.local/share
 * when Qt names none.
 */
#include "DatabaseLocation.h"

#include <QDir>
#include <QStandardPaths>

QString defaultDatabasePath() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/pellomar/studbs.db");
}
