#include "Backups.h"
#include "DataError.h"
#include "FileName.h"
#include "TestDatabase.h"

#include <QtTest>

#include <cstdio>
#include <unistd.h>

namespace {

const QString twoTeachers =
    Schema::createTables() +
    QStringLiteral("INSERT INTO teacher (name, mymemo) VALUES ('王丽华', '班主任'), ('张', NULL);");

QDateTime at(const QString& when) {
    return QDateTime::fromString(when, Qt::ISODate);
}

// Teachers enough to fill a few pages, so that one page can be damaged and the file still
// opens.
const QString manyTeachers =
    twoTeachers + QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                 "WHERE i < 100) INSERT INTO teacher (name, mymemo) "
                                 "SELECT 'T' || i, printf('%.500c', 'm') FROM n;");

// Overwrites the last page of the database file `path` with zeros, as a failing disk might.
void zeroLastPage(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    constexpr qint64 pageSize = 4096;
    QVERIFY(file.size() >= 3 * pageSize);
    QVERIFY(file.seek(file.size() - pageSize));
    QCOMPARE(file.write(QByteArray(pageSize, '\0')), pageSize);
}

// A database of two teachers, open as the program holds it, and a backup folder.
struct Fixture {
    Fixture() {
        database.open(db.path());
        folder = backups.filePath(QStringLiteral("pellomar/backups"));
    }
    TestDatabase db{twoTeachers};
    SqliteDatabase database;
    QTemporaryDir backups;
    QString folder;
};

} // namespace

class BackupsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void madeOnceADay();
    void tenNewestOfTheFileAreKept();
    void twoFilesOfOneNameKeepSeriesOfTheirOwn();
    void copyIsSoundAndHoldsTheRows();
    void folderThatCannotBeMadeIsReportedAndTheFileLeftAlone();
    void damagedFileIsNotCopiedAndTheGoodCopiesStay();
    void adviceNamesTheNewestSoundBackup();
    void filesNamedInBytesThatAreNotUtf8KeepSeriesOfTheirOwn();
};

void BackupsTest::madeOnceADay() {
    Fixture f;
    QVERIFY(Backups::makeDailyBackup(f.database, f.folder, at("2026-12-15T08:00:00")));
    QVERIFY(!Backups::makeDailyBackup(f.database, f.folder, at("2026-12-15T23:59:00")));
    QVERIFY(Backups::makeDailyBackup(f.database, f.folder, at("2026-12-16T00:01:00")));
    QVERIFY(!Backups::makeDailyBackup(f.database, f.folder, at("2026-12-16T12:00:00")));
    // Two days without a start: the next one makes a backup.
    QVERIFY(Backups::makeDailyBackup(f.database, f.folder, at("2026-12-19T09:00:00")));
    const QStringList made = Backups::series(f.folder, f.db.path());
    QCOMPARE(made.size(), 3);
    QVERIFY2(made.first().startsWith(QStringLiteral("studbs-")) &&
                 made.first().endsWith(QStringLiteral("-2026-12-19.db")),
             qPrintable(made.first()));
    // Nothing half-written is left beside them.
    QCOMPARE(QDir(f.folder).entryList(QDir::Files | QDir::Hidden),
             QStringList(made.crbegin(), made.crend()));
}

void BackupsTest::tenNewestOfTheFileAreKept() {
    Fixture f;
    // Another file's backup and a file of the user's own share the folder.
    QVERIFY(QDir().mkpath(f.folder));
    const QString otherFile = f.backups.filePath(QStringLiteral("studbs.db"));
    const QString others[] = {Backups::fileName(otherFile, QDate(2020, 1, 1)),
                              QStringLiteral("studbs-notes.db")};
    for (const QString& name : others) {
        QFile file(QDir(f.folder).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QDate first(2026, 12, 1);
    for (int day = 0; day < 11; ++day)
        QVERIFY(Backups::makeDailyBackup(f.database, f.folder,
                                         QDateTime(first.addDays(day), QTime(9, 0))));
    const QStringList kept = Backups::series(f.folder, f.db.path());
    QCOMPARE(kept.size(), Backups::kept);
    QCOMPARE(kept.first(), Backups::fileName(f.db.path(), first.addDays(10)));
    QCOMPARE(kept.last(), Backups::fileName(f.db.path(), first.addDays(1)));
    for (const QString& name : others)
        QVERIFY2(QFile::exists(QDir(f.folder).filePath(name)), qPrintable(name));
}

void BackupsTest::twoFilesOfOneNameKeepSeriesOfTheirOwn() {
    Fixture f;
    TestDatabase second(twoTeachers);
    SqliteDatabase secondDatabase;
    secondDatabase.open(second.path());
    const QDateTime now = at("2026-12-15T08:00:00");
    QVERIFY(Backups::makeDailyBackup(f.database, f.folder, now));
    // The same name in another folder is another file: its first backup is due.
    QVERIFY(Backups::makeDailyBackup(secondDatabase, f.folder, now));
    QCOMPARE(Backups::series(f.folder, f.db.path()).size(), 1);
    QCOMPARE(Backups::series(f.folder, second.path()).size(), 1);
    QVERIFY(Backups::series(f.folder, f.db.path()) != Backups::series(f.folder, second.path()));
    // A name of the same file through a link belongs to its series.
    const QString link = f.backups.filePath(QStringLiteral("link.db"));
    QVERIFY(QFile::link(f.db.path(), link));
    QCOMPARE(Backups::fileName(link, now.date()).mid(QStringLiteral("link").size()),
             Backups::fileName(f.db.path(), now.date()).mid(QStringLiteral("studbs").size()));
}

void BackupsTest::copyIsSoundAndHoldsTheRows() {
    Fixture f;
    QVERIFY(Backups::makeDailyBackup(f.database, f.folder, at("2026-12-15T08:00:00")));
    SqliteDatabase copy;
    copy.open(QDir(f.folder).filePath(Backups::series(f.folder, f.db.path()).first()));
    SqliteStatement check = copy.prepare(QStringLiteral("PRAGMA integrity_check"));
    QVERIFY(check.step());
    QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));
    SqliteStatement rows = copy.prepare(
        QStringLiteral("SELECT group_concat(name || '/' || ifnull(mymemo, '-')) FROM teacher"));
    QVERIFY(rows.step());
    QCOMPARE(rows.value(0).toString(), QStringLiteral("王丽华/班主任,张/-"));
}

void BackupsTest::folderThatCannotBeMadeIsReportedAndTheFileLeftAlone() {
    Fixture f;
    // A plain file where the folder's parent should be: no folder can be made there, not
    // even by root.
    QFile blocker(f.backups.filePath(QStringLiteral("pellomar")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString report;
    try {
        Backups::makeDailyBackup(f.database, f.folder, at("2026-12-15T08:00:00"));
    } catch (const DataError& error) {
        report = error.message();
    }
    QVERIFY2(report.contains(f.db.path()) && report.contains(f.folder) &&
                 report.contains(QStringLiteral("The records themselves are untouched")),
             qPrintable(report));
    QCOMPARE(f.db.count(QStringLiteral("teacher")), 2);
    QVERIFY(Backups::isDue(f.folder, f.db.path(), QDate(2026, 12, 15)));
}

void BackupsTest::damagedFileIsNotCopiedAndTheGoodCopiesStay() {
    TestDatabase db(manyTeachers);
    QTemporaryDir backups;
    const QString folder = backups.filePath(QStringLiteral("backups"));
    const QDate first(2026, 12, 1);
    {
        SqliteDatabase sound;
        sound.open(db.path());
        for (int day = 0; day < Backups::kept; ++day)
            QVERIFY(Backups::makeDailyBackup(sound, folder,
                                             QDateTime(first.addDays(day), QTime(9, 0))));
    }
    const QStringList good = Backups::series(folder, db.path());
    QCOMPARE(good.size(), Backups::kept);
    zeroLastPage(db.path());
    SqliteDatabase damaged;
    damaged.open(db.path());
    // Ten more days of starting on the damaged file.
    for (int day = Backups::kept; day < 2 * Backups::kept; ++day) {
        QString report;
        try {
            Backups::makeDailyBackup(damaged, folder, QDateTime(first.addDays(day), QTime(9, 0)));
        } catch (const DataError& error) {
            report = error.message();
        }
        QVERIFY2(report.contains(db.path()) && report.contains(QStringLiteral("integrity")) &&
                     report.contains(QDir(folder).filePath(good.first())),
                 qPrintable(report));
    }
    QCOMPARE(Backups::series(folder, db.path()), good);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), Backups::kept);
}

void BackupsTest::adviceNamesTheNewestSoundBackup() {
    TestDatabase db(manyTeachers);
    QTemporaryDir backups;
    const QString folder = backups.filePath(QStringLiteral("backups"));
    SqliteDatabase sound;
    sound.open(db.path());
    for (int day = 1; day <= 3; ++day)
        QVERIFY(Backups::makeDailyBackup(sound, folder, QDateTime(QDate(2026, 12, day), QTime())));
    const QStringList made = Backups::series(folder, db.path());
    // The newest copy was damaged after it was made, as one made by an older version may be.
    zeroLastPage(QDir(folder).filePath(made[0]));
    QCOMPARE(Backups::newestSound(folder, db.path()), QDir(folder).filePath(made[1]));
    QVERIFY(Backups::restoreAdvice(folder, db.path()).contains(QDir(folder).filePath(made[1])));
    // With none sound, the advice says so instead of naming one.
    zeroLastPage(QDir(folder).filePath(made[1]));
    zeroLastPage(QDir(folder).filePath(made[2]));
    QVERIFY(Backups::newestSound(folder, db.path()).isEmpty());
    const QString none = Backups::restoreAdvice(folder, db.path());
    QVERIFY2(none.contains(QStringLiteral("no backup")) && none.contains(folder), qPrintable(none));
    // A sound copy beyond the ten newest is kept when it is the newest sound one: here the
    // next copy is sound and newest, so the rotation leaves the damaged older ones to age out.
    QVERIFY(Backups::makeDailyBackup(sound, folder, QDateTime(QDate(2026, 12, 4), QTime())));
    QCOMPARE(Backups::newestSound(folder, db.path()),
             QDir(folder).filePath(Backups::fileName(db.path(), QDate(2026, 12, 4))));
}

void BackupsTest::filesNamedInBytesThatAreNotUtf8KeepSeriesOfTheirOwn() {
    Fixture f;
    // "été.db" and "ète.db" in Latin-1: both show as "\uFFFDt\uFFFD.db".
    const QByteArray folder = QFile::encodeName(f.db.folder());
    const QByteArray names[] = {folder + "/\xe9t\xe9.db", folder + "/\xe8t\xe8.db"};
    const auto removed = qScopeGuard([&] {
        for (const QByteArray& name : names)
            ::unlink(name.constData());
    });
    const QDateTime now = at("2026-12-15T08:00:00");
    for (const QByteArray& name : names) {
        QVERIFY(QFile::copy(f.db.path(), f.db.path() + QStringLiteral(".copy")));
        QCOMPARE(::rename(QFile::encodeName(f.db.path() + QStringLiteral(".copy")).constData(),
                          name.constData()),
                 0);
        SqliteDatabase database;
        database.open(FileName::fromBytes(name));
        QVERIFY(Backups::makeDailyBackup(database, f.folder, now));
        QVERIFY(!Backups::makeDailyBackup(database, f.folder, now.addSecs(60)));
    }
    QStringList made;
    for (const QByteArray& name : names) {
        const QStringList series = Backups::series(f.folder, FileName::fromBytes(name));
        QCOMPARE(series.size(), 1);
        QVERIFY2(series.first().startsWith(QStringLiteral("\uFFFDt\uFFFD-")),
                 qPrintable(series.first()));
        made << series;
    }
    QVERIFY(made.first() != made.last());
    // The copies carry names the folder's listing gives back as they are.
    made.sort();
    QCOMPARE(QDir(f.folder).entryList(QDir::Files | QDir::Hidden), made);
}

QTEST_GUILESS_MAIN(BackupsTest)
#include "BackupsTest.moc"
