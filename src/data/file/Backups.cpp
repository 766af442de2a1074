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
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>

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

// Opens the backup `backupPath` read-only; throws DataError when it fails the database check.
void openChecked(SqliteDatabase& backup, const QString& backupPath) {
    backup.open(backupPath, SqliteDatabase::OpenMode::ReadOnly);
    const QString fault = checkFailure(backup);
    if (!fault.isEmpty())
        throw DataError(QCoreApplication::translate(
                            "Backups", "The backup \"%1\" fails the database check, so it was not "
                                       "restored: %2")
                            .arg(backup.path(), fault));
}

// Copies the checked `backup` into the temporary file `copy` that becomes `databasePath`.
// The copy is checked before it takes the name, so a file that would not open never stands
// in the database's place.
void copyChecked(const SqliteDatabase& backup, const QString& copy, const QString& databasePath) {
    try {
        backup.backupTo(copy);
    } catch (const DataError& error) {
        throw cannotCreate(databasePath, error.message());
    }
    if (!isSound(copy))
        throw cannotCreate(databasePath,
                           QCoreApplication::translate(
                               "Backups", "the copy of the backup \"%1\" fails the database "
                                          "check")
                               .arg(backup.path()));
}

const QString timeFormat = QStringLiteral("HHmmss");

// A copy dated more than this after now was made while the clock was wrong.
constexpr qint64 clockSlackSeconds = 60;

// A copy's name after the series' prefix: the day, the time for all but the day's first
// copy, and ".db".
const QRegularExpression& madeInName() {
    static const QRegularExpression pattern(
        QStringLiteral("(\\d{4}-\\d{2}-\\d{2})(?:-(\\d{6}))?\\.db$"));
    return pattern;
}

QDate dayInName(const QString& name) {
    const QRegularExpressionMatch match = madeInName().match(name);
    return match.hasMatch() ? QDate::fromString(match.captured(1), dateFormat) : QDate();
}

// A copy of the series with when it was made.
struct Entry {
    QString name;
    QDateTime madeAt;
    bool future = false;
};

// The series of `databasePath` in `folder`: newest first, those dated after `now` last.
QList<Entry> entries(const QString& folder, const QString& databasePath, const QDateTime& now) {
    const QRegularExpression name(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(seriesPrefix(databasePath)) +
        QStringLiteral("\\d{4}-\\d{2}-\\d{2}(?:-\\d{6})?\\.db")));
    QList<Entry> found;
    for (const QString& entry : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        if (!name.match(entry).hasMatch())
            continue;
        const QDateTime made = madeAt(QDir(folder).filePath(entry));
        if (made.isValid())
            found.append({entry, made, made > now.addSecs(clockSlackSeconds)});
    }
    std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
        if (a.future != b.future)
            return b.future;
        if (a.madeAt != b.madeAt)
            return a.madeAt > b.madeAt;
        return a.name > b.name;
    });
    return found;
}

// Stores `time` with the file `path` as its modification time, which the copy keeps.
void storeMadeAt(const QString& path, const QDateTime& time) {
    const qint64 ms = time.toMSecsSinceEpoch();
    const timespec times[2] = {{ms / 1000, (ms % 1000) * 1000000}, {ms / 1000, (ms % 1000) * 1000000}};
    ::utimensat(AT_FDCWD, FileName::toBytes(path).constData(), times, 0);
}

// Of the copies of `databasePath` in `folder` not dated after `now`, keeps those of the
// newest `kept` days, the first and the last of each, and `made`; removes the others.
// Copies dated after now stay for the check to report.
void rotate(const QString& folder, const QString& databasePath, const QDateTime& now,
            const QString& made) {
    QList<Entry> current = entries(folder, databasePath, now);
    current.erase(std::remove_if(current.begin(), current.end(),
                                 [](const Entry& e) { return e.future; }),
                  current.end());
    QList<QDate> days;
    for (qsizetype i = 0; i < current.size(); ++i) {
        const QDate day = current[i].madeAt.date();
        if (days.isEmpty() || days.last() != day)
            days << day;
        const bool lastOfDay = i == 0 || current[i - 1].madeAt.date() != day;
        const bool firstOfDay = i + 1 == current.size() || current[i + 1].madeAt.date() != day;
        const bool keep = days.size() <= kept && (firstOfDay || lastOfDay);
        if (!keep && current[i].name != made)
            QFile::remove(QDir(folder).filePath(current[i].name));
    }
}

// The error of a copy into `folder` that could not be made, with `what` went wrong.
using CopyFailure = std::function<DataError(const QString& what)>;

// Copies the open `database` as `name` into `folder` (made when missing) unless it fails
// SQLite's integrity check, stores `now` with it and rotates the series; false when
// abandoned.
bool makeCopy(const SqliteDatabase& database, const QString& folder, const QDateTime& now,
              const QString& name, const CopyFailure& failed,
              const std::function<bool()>& abandoned) {
    const QString databasePath = database.path();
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
                            .arg(databasePath, folder, restoreAdvice(folder, databasePath, now)));
    if (!QDir().mkpath(folder))
        throw failed(QCoreApplication::translate("Backups", "the folder cannot be made"));
    try {
        createNewFile(QDir(folder).filePath(name), [&](const QString& copy) {
            database.backupTo(copy, abandoned);
            storeMadeAt(copy, now);
        });
    } catch (const DataError& error) {
        if (abandoned && abandoned())
            return false;
        throw failed(error.message());
    }
    // The copy just made is sound, being of a file that passed the check, and is kept, so
    // the rotation never removes the newest sound copy.
    rotate(folder, databasePath, now, name);
    return true;
}

// The time the file `path` or its write-ahead log was last changed.
QDateTime lastChanged(const QString& path) {
    QDateTime changed = QFileInfo(path).lastModified();
    const QFileInfo log(path + QStringLiteral("-wal"));
    if (log.exists() && log.lastModified() > changed)
        changed = log.lastModified();
    return changed;
}

// Keeps the file `databasePath` as it is now as a copy of its own in `folder`: through
// SQLite's backup when it opens, else byte for byte, so even a damaged file is kept.
void keepCurrent(const QString& databasePath, const QString& folder, const QDateTime& now) {
    if (!QDir().mkpath(folder))
        throw cannotCreate(folder, QCoreApplication::translate("Backups", "the folder cannot be made"));
    QDateTime at = now;
    while (FileStatus::exists(QDir(folder).filePath(timedFileName(databasePath, at))))
        at = at.addSecs(1);
    createNewFile(QDir(folder).filePath(timedFileName(databasePath, at)),
                  [&](const QString& copy) {
                      try {
                          SqliteDatabase current;
                          current.open(databasePath, SqliteDatabase::OpenMode::ReadOnly);
                          current.backupTo(copy);
                      } catch (const DataError&) {
                          QFile from(databasePath);
                          QFile to(copy);
                          if (!from.open(QIODevice::ReadOnly) ||
                              !to.open(QIODevice::WriteOnly | QIODevice::Truncate))
                              throw cannotCreate(copy, from.errorString());
                          while (!from.atEnd()) {
                              const QByteArray block = from.read(1 << 20);
                              if (block.isEmpty() || to.write(block) != block.size())
                                  throw cannotCreate(copy, to.errorString());
                          }
                      }
                      storeMadeAt(copy, at);
                  });
}

} // namespace

QString defaultFolder() {
    // Beside the default database file.
    return QFileInfo(defaultDatabasePath()).path() + QStringLiteral("/backups");
}

QString fileName(const QString& databasePath, QDate day) {
    return seriesPrefix(databasePath) + day.toString(dateFormat) + QStringLiteral(".db");
}

QString timedFileName(const QString& databasePath, const QDateTime& time) {
    return seriesPrefix(databasePath) + time.date().toString(dateFormat) + QLatin1Char('-') +
           time.time().toString(timeFormat) + QStringLiteral(".db");
}

QStringList series(const QString& folder, const QString& databasePath, const QDateTime& now) {
    QStringList names;
    for (const Entry& entry : entries(folder, databasePath, now))
        names << entry.name;
    return names;
}

bool isDue(const QString& folder, const QString& databasePath, const QDateTime& now) {
    const QList<Entry> backups = entries(folder, databasePath, now);
    return backups.isEmpty() || backups.first().future ||
           backups.first().madeAt.date() < now.date();
}

bool isDue(const QString& folder, const QString& databasePath, QDate today) {
    return isDue(folder, databasePath, QDateTime(today, QTime(23, 59, 59)));
}

QString newestSound(const QString& folder, const QString& databasePath, const QDateTime& now) {
    for (const Entry& entry : entries(folder, databasePath, now)) {
        const QString path = QDir(folder).filePath(entry.name);
        if (!entry.future && isSound(path))
            return path;
    }
    return QString();
}

QList<BackupCopy> copies(const QString& folder, const QString& databasePath,
                         const QDateTime& now) {
    QList<BackupCopy> judged;
    for (const Entry& entry : entries(folder, databasePath, now)) {
        BackupCopy copy{QDir(folder).filePath(entry.name), entry.madeAt};
        copy.future = entry.future;
        try {
            SqliteDatabase file;
            file.open(copy.path, SqliteDatabase::OpenMode::ReadOnly);
            copy.sound = checkFailure(file).isEmpty();
            if (copy.sound)
                copy.contents = contents(file);
        } catch (const DataError&) {
            copy.sound = false;
        }
        judged << copy;
    }
    return judged;
}

QList<BackupCopy> soundCopies(const QString& folder, const QString& databasePath,
                              const QDateTime& now) {
    QList<BackupCopy> sound = copies(folder, databasePath, now);
    sound.removeIf([](const BackupCopy& copy) { return copy.future || !copy.sound; });
    return sound;
}

QDate madeOn(const QString& backupPath) {
    return dayInName(QFileInfo(backupPath).fileName());
}

QDateTime madeAt(const QString& backupPath) {
    const QRegularExpressionMatch match = madeInName().match(QFileInfo(backupPath).fileName());
    if (!match.hasMatch())
        return QDateTime();
    const QDate day = QDate::fromString(match.captured(1), dateFormat);
    if (!day.isValid())
        return QDateTime();
    if (match.hasCaptured(2)) {
        const QTime time = QTime::fromString(match.captured(2), timeFormat);
        if (time.isValid())
            return QDateTime(day, time);
    }
    const QDateTime stored = QFileInfo(backupPath).lastModified();
    return stored.date() == day ? stored : QDateTime(day, QTime(0, 0));
}

QString contents(const SqliteDatabase& database) {
    auto count = [&](const QString& table) -> qint64 {
        try {
            SqliteStatement statement =
                database.prepare(QStringLiteral("SELECT count(*) FROM ") + quoteIdentifier(table));
            return statement.step() ? statement.value(0).toLongLong() : 0;
        } catch (const DataError&) {
            return 0; // a file from before the table came
        }
    };
    const qint64 terms = count(QStringLiteral("student"));
    const qint64 teachers = count(QStringLiteral("teacher"));
    const qint64 classmates = count(QStringLiteral("mystudents"));
    const qint64 scores = count(QStringLiteral("score"));
    if (terms + teachers + classmates + scores == 0)
        return QCoreApplication::translate("Backups", "no records at all");
    // Each count in words of its own, as a catalogue without plural forms needs them.
    auto counted = [](qint64 n, const char* one, const char* many) {
        return n == 1 ? QCoreApplication::translate("Backups", one)
                      : QCoreApplication::translate("Backups", many).arg(n);
    };
    return QStringList{counted(terms, QT_TRANSLATE_NOOP("Backups", "1 term"),
                               QT_TRANSLATE_NOOP("Backups", "%1 terms")),
                       counted(teachers, QT_TRANSLATE_NOOP("Backups", "1 teacher"),
                               QT_TRANSLATE_NOOP("Backups", "%1 teachers")),
                       counted(classmates, QT_TRANSLATE_NOOP("Backups", "1 classmate"),
                               QT_TRANSLATE_NOOP("Backups", "%1 classmates")),
                       counted(scores, QT_TRANSLATE_NOOP("Backups", "1 score"),
                               QT_TRANSLATE_NOOP("Backups", "%1 scores"))}
        .join(QCoreApplication::translate("Backups", ", "));
}

QString describe(const BackupCopy& copy) {
    return QCoreApplication::translate("Backups", "%1 at %2: %3")
        .arg(QLocale().toString(copy.madeAt.date(), QLocale::LongFormat),
             copy.madeAt.time().toString(QStringLiteral("HH:mm")), copy.contents);
}

void restore(const QString& backupPath, const QString& databasePath) {
    SqliteDatabase backup;
    openChecked(backup, backupPath);
    createNewFile(databasePath, [&](const QString& copy) { copyChecked(backup, copy, databasePath); });
}

void restoreOver(const QString& backupPath, const QString& databasePath, const QString& folder,
                 const QDateTime& now) {
    SqliteDatabase backup;
    openChecked(backup, backupPath);
    if (FileStatus::exists(databasePath))
        keepCurrent(databasePath, folder, now);
    replaceFile(databasePath, [&](const QString& copy) { copyChecked(backup, copy, databasePath); });
}

QString restoreAdvice(const QString& folder, const QString& databasePath, const QDateTime& now) {
    const QString sound = newestSound(folder, databasePath, now);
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

bool makeDailyBackup(const SqliteDatabase& database, const QString& folder, const QDateTime& now,
                     const std::function<bool()>& abandoned) {
    const QString databasePath = database.path();
    if (!isDue(folder, databasePath, now))
        return false;
    const CopyFailure failed = [&](const QString& what) {
        return DataError(QCoreApplication::translate(
                             "Backups", "The daily backup of \"%1\" could not be made in the "
                                        "folder \"%2\": %3. The records themselves are untouched; "
                                        "Pellomar tries again at its next start")
                             .arg(databasePath, folder, what));
    };
    return makeCopy(database, folder, now, fileName(databasePath, now.date()), failed, abandoned);
}

bool makeCloseCopy(const SqliteDatabase& database, const QString& folder, const QDateTime& now,
                   const std::function<bool()>& abandoned) {
    const QString databasePath = database.path();
    const QList<Entry> backups = entries(folder, databasePath, now);
    if (!backups.isEmpty() && !backups.first().future &&
        lastChanged(databasePath) <= backups.first().madeAt)
        return false;
    const CopyFailure failed = [&](const QString& what) {
        return DataError(QCoreApplication::translate(
                             "Backups", "The copy of \"%1\" as it is now could not be made in "
                                        "the folder \"%2\": %3. The records themselves are "
                                        "untouched")
                             .arg(databasePath, folder, what));
    };
    QString name = timedFileName(databasePath, now);
    if (FileStatus::exists(QDir(folder).filePath(name)))
        return false; // one made this very second
    return makeCopy(database, folder, now, name, failed, abandoned);
}

} // namespace Backups
