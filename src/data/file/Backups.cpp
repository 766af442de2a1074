#include "Backups.h"

#include "DataError.h"
#include "DatabaseCheck.h"
#include "DatabaseLocation.h"
#include "FileName.h"
#include "FileStatus.h"
#include "NewDatabase.h"
#include "SqliteDatabase.h"

#include <QCoreApplication>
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

// Why `db` fails the database check (SQLite's integrity check, then the program's
// tables); empty when it passes.
QString checkFailure(const SqliteDatabase& db) {
    try {
        const QStringList problems = DatabaseCheck::integrityProblems(db);
        if (!problems.isEmpty())
            return problems.first();
        DatabaseCheck::requireProgramTables(db);
    } catch (const DataError& error) {
        return error.message();
    }
    return QString();
}

// Whether the backup `path` opens and passes the database check.
bool isSound(const QString& path) {
    try {
        SqliteDatabase copy;
        copy.open(path, SqliteDatabase::OpenMode::ReadOnly);
        return checkFailure(copy).isEmpty();
    } catch (const DataError&) {
        return false;
    }
}

// The day in a backup's name, which ends with it and ".db".
QDate dayInName(const QString& name) {
    return QDate::fromString(name.right(dateFormat.size() + 3).left(dateFormat.size()), dateFormat);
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
    const QDate made = dayInName(backups.first());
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

QDate madeOn(const QString& backupPath) {
    return dayInName(QFileInfo(backupPath).fileName());
}

void restore(const QString& backupPath, const QString& databasePath) {
    SqliteDatabase backup;
    backup.open(backupPath, SqliteDatabase::OpenMode::ReadOnly);
    const QString fault = checkFailure(backup);
    if (!fault.isEmpty())
        throw DataError(QCoreApplication::translate(
                            "Backups", "The backup \"%1\" fails the database check, so it was not "
                                       "restored: %2")
                            .arg(backupPath, fault));
    createNewFile(databasePath, [&](const QString& copy) {
        try {
            backup.backupTo(copy);
        } catch (const DataError& error) {
            throw cannotCreate(databasePath, error.message());
        }
        // The copy is checked before it takes the name, so a file that would not open never
        // stands in the database's place.
        if (!isSound(copy))
            throw cannotCreate(databasePath,
                               QCoreApplication::translate(
                                   "Backups", "the copy of the backup \"%1\" fails the database "
                                              "check")
                                   .arg(backupPath));
    });
}

QString restoreAdvice(const QString& folder, const QString& databasePath) {
    const QString sound = newestSound(folder, databasePath);
    if (sound.isEmpty())
        return QCoreApplication::translate(
                   "Backups", "Keep it as it is; no backup of it in \"%1\" passes the check, so "
                              "look for another copy of it")
            .arg(folder);
    return QCoreApplication::translate(
               "Backups", "Keep it as it is under another name, and restore the newest sound "
                          "backup while Pellomar is closed: pellomar-db restore \"%1\" \"%2\"")
        .arg(sound, databasePath);
}

bool makeDailyBackup(const SqliteDatabase& database, const QString& folder, const QDateTime& now) {
    const QString databasePath = database.path();
    if (!isDue(folder, databasePath, now.date()))
        return false;
    auto failed = [&](const QString& what) {
        return DataError(QCoreApplication::translate(
                             "Backups", "The daily backup of \"%1\" could not be made in the "
                                        "folder \"%2\": %3. The records themselves are untouched; "
                                        "Pellomar tries again at its next start")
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
        throw DataError(QCoreApplication::translate(
                            "Backups",
                            "The database file \"%1\" fails SQLite's integrity check, so "
                            "no daily backup was made of it and the backups in \"%2\" "
                            "stay as they are. %3")
                            .arg(databasePath, folder, restoreAdvice(folder, databasePath)));
    if (!QDir().mkpath(folder))
        throw failed(QCoreApplication::translate("Backups", "the folder cannot be made"));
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
