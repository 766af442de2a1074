#include "Backups.h"

#include "DataError.h"
#include "DatabaseLocation.h"
#include "NewDatabase.h"
#include "SqliteDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace Backups {

namespace {

const QString dateFormat = QStringLiteral("yyyy-MM-dd");

// "studbs-3f9a2c1e-": what every backup of the file's series begins with. The hash is
// of the file's full path with links resolved, so every way of naming one file gives
// one series.
QString seriesPrefix(const QString& databasePath) {
    const QFileInfo info(databasePath);
    QString fullPath = info.canonicalFilePath();
    if (fullPath.isEmpty())
        fullPath = info.absoluteFilePath();
    const QByteArray hash =
        QCryptographicHash::hash(fullPath.toUtf8(), QCryptographicHash::Sha256).toHex().left(8);
    return info.completeBaseName() + QLatin1Char('-') + QString::fromLatin1(hash) +
           QLatin1Char('-');
}

} // namespace

QString defaultFolder() {
    // Beside the default database file.
    return QFileInfo(defaultDatabasePath()).path() + QStringLiteral("/backups");
}

QString fileName(const QString& databasePath, QDate day) {
    return seriesPrefix(databasePath) + day.toString(dateFormat) + QStringLiteral(".db");
}

QStringList series(const QString& folder, const QString& databasePath) {
    const QRegularExpression name(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(seriesPrefix(databasePath)) +
                                            QStringLiteral("\\d{4}-\\d{2}-\\d{2}\\.db")));
    QStringList found;
    for (const QString& entry : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (name.match(entry).hasMatch())
            found << entry;
    // The date ends every name of one series, so the names sort as the days do.
    std::sort(found.begin(), found.end(), std::greater<>());
    return found;
}

bool isDue(const QString& folder, const QString& databasePath, QDate today) {
    const QStringList backups = series(folder, databasePath);
    if (backups.isEmpty())
        return true;
    const QString newest = backups.first();
    const QDate made =
        QDate::fromString(newest.right(dateFormat.size() + 3).left(dateFormat.size()), dateFormat);
    return !made.isValid() || made < today;
}

bool makeDailyBackup(const SqliteDatabase& database, const QString& folder, const QDateTime& now) {
    const QString databasePath = database.path();
    if (!isDue(folder, databasePath, now.date()))
        return false;
    auto failed = [&](const QString& what) {
        return DataError(QStringLiteral("The daily backup of \"%1\" could not be made in the "
                                        "folder \"%2\": %3. The records themselves are "
                                        "untouched; Pellomar tries again at its next start")
                             .arg(databasePath, folder, what));
    };
    if (!QDir().mkpath(folder))
        throw failed(QStringLiteral("the folder cannot be made"));
    try {
        createNewFile(QDir(folder).filePath(fileName(databasePath, now.date())),
                      [&](const QString& copy) { database.backupTo(copy); });
    } catch (const DataError& error) {
        throw failed(error.message());
    }
    const QStringList backups = series(folder, databasePath);
    for (qsizetype i = kept; i < backups.size(); ++i)
        QFile::remove(QDir(folder).filePath(backups[i]));
    return true;
}

} // namespace Backups
