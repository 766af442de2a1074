#include "Backups.h"

#include "DataError.h"
#include "DatabaseCheck.h"
#include "DatabaseLocation.h"
#include "FileName.h"
#include "FileStatus.h"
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
    // The path's own bytes, which need not be UTF-8; the copy's name shows U+FFFD for
    // those that are not, so the backups folder holds UTF-8 names only.
    const QFileInfo info(databasePath);
    QString fullPath = FileStatus::canonicalPath(databasePath);
    if (fullPath.isEmpty())
        fullPath = FileStatus::folderOf(databasePath) + QLatin1Char('/') + info.fileName();
    const QByteArray hash =
        QCryptographicHash::hash(FileName::toBytes(fullPath), QCryptographicHash::Sha256)
            .toHex()
            .left(8);
    return FileName::readable(info.completeBaseName()) + QLatin1Char('-') +
           QString::fromLatin1(hash) + QLatin1Char('-');
}

// Whether the backup `path` opens and passes SQLite's integrity check.
bool isSound(const QString& path) {
    try {
        SqliteDatabase copy;
        copy.open(path, SqliteDatabase::OpenMode::ReadOnly);
        return DatabaseCheck::integrityProblems(copy).isEmpty();
    } catch (const DataError&) {
        return false;
    }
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

QString newestSound(const QString& folder, const QString& databasePath) {
    for (const QString& name : series(folder, databasePath)) {
        const QString path = QDir(folder).filePath(name);
        if (isSound(path))
            return path;
    }
    return QString();
}

QString restoreAdvice(const QString& folder, const QString& databasePath) {
    const QString sound = newestSound(folder, databasePath);
    if (sound.isEmpty())
        return QStringLiteral("Keep it as it is; no backup of it in \"%1\" passes the check, "
                              "so look for another copy of it")
            .arg(folder);
    return QStringLiteral("Keep it as it is, and restore the newest sound backup, \"%1\", while "
                          "Pellomar is closed")
        .arg(sound);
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
    // A damaged file is not copied: ten days of starting on it would push every good
    // copy out of the series.
    QStringList problems;
    try {
        problems = DatabaseCheck::integrityProblems(database);
    } catch (const DataError& error) {
        problems << error.message();
    }
    if (!problems.isEmpty())
        throw DataError(QStringLiteral("The database file \"%1\" fails SQLite's integrity check, "
                                       "so no daily backup was made of it and the backups in "
                                       "\"%2\" stay as they are. %3")
                            .arg(databasePath, folder, restoreAdvice(folder, databasePath)));
    if (!QDir().mkpath(folder))
        throw failed(QStringLiteral("the folder cannot be made"));
    try {
        createNewFile(QDir(folder).filePath(fileName(databasePath, now.date())),
                      [&](const QString& copy) { database.backupTo(copy); });
    } catch (const DataError& error) {
        throw failed(error.message());
    }
    // The copy just made is sound, being of a file that passed the check, and newest, so
    // the rotation never removes the newest sound copy.
    const QStringList backups = series(folder, databasePath);
    for (qsizetype i = kept; i < backups.size(); ++i)
        QFile::remove(QDir(folder).filePath(backups[i]));
    return true;
}

} // namespace Backups
