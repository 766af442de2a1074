/*
 * Runs the Backups functions on real SQLite files in temporary folders: when a daily copy is due,
 * which copies the rotation keeps, which one is offered for restoring, and what a restore does to
 * the file it replaces. The time is passed in with each backup, so weeks go by in one run, and
 * results are read back through series, copies, soundCopies and newestSound or by listing the
 * folder. Damage is staged by zeroing a page, either of the program's file or of a copy.
 * Connections sit in blocks of their own where the file must be closed before the next step.
 */
#include "Backups.h"
#include "DataError.h"
#include "FileName.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QtTest>

#include <cstdio>
#include <unistd.h>

namespace {

// The second teacher has a NULL memo, so a copy can be checked for keeping NULL apart from text.
// The table definitions stand first in the string: manyTeachers appends rows to it, and
// offeredCopyAndTodaysCopy cuts the definitions off again by their length.
const QString twoTeachers =
    Schema::createTables() +
    QStringLiteral("INSERT INTO teacher (name, mymemo) VALUES ('王丽华', '班主任'), ('张', NULL);");

// A time written without a zone is read as local time, the same as QDateTime(date, time) gives, so
// values from both can be compared. A malformed string gives an invalid QDateTime and no error.
QDateTime at(const QString& when) {
    return QDateTime::fromString(when, Qt::ISODate);
}

// A day's work as the parent typed it: 3 terms, 3 teachers, 2 classmates, 20 scores.
const QString daysWork = QStringLiteral(
    "INSERT INTO student (myyear, term) VALUES (2024, '第一'), (2024, '第二'), (2025, '第一');"
    "INSERT INTO teacher (name) VALUES ('王'), ('李'), ('张');"
    "INSERT INTO mystudents (name) VALUES ('小明'), ('小红');"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
    "INSERT INTO score (myyear, term, subject, score) SELECT 2024, '第一', '语文', 90 FROM n;");

// Sets the time the file `path` was last changed, as it was when the parent last saved.
void setLastChanged(const QString& path, const QDateTime& when) {
    QFile file(path);
    // setFileTime needs an open file. ReadWrite keeps the contents, where WriteOnly alone would
    // empty the database.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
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
    // With three pages of 4096 bytes the zeros start at offset 8192. The first page, which holds
    // SQLite's file header and schema table, stays whole, so the file can still be opened and the
    // damage is found only by a check of its contents.
    QVERIFY(file.size() >= 3 * pageSize);
    QVERIFY(file.seek(file.size() - pageSize));
    QCOMPARE(file.write(QByteArray(pageSize, '\0')), pageSize);
}

// A database of two teachers, open as the program holds it, and a backup folder.
struct Fixture {
    Fixture() {
        database.open(db.path());
        // Only a path: neither pellomar nor backups exists yet, and makeDailyBackup has to create
        // both. One test blocks this by putting a plain file at pellomar.
        folder = backups.filePath(QStringLiteral("pellomar/backups"));
    }
    // Members are built in this order and destroyed in reverse, so the connection in database is
    // gone before the TestDatabase whose file it has open. Keep db above database.
    TestDatabase db{twoTeachers};
    SqliteDatabase database;
    QTemporaryDir backups;
    QString folder;
};

} // namespace

// QtTest runs the private slots as tests, except that a slot ending in _data supplies the rows for
// the slot it is named after. Each test builds its own database and backup folder, so none depends
// on what an earlier one left.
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
    void offeredCopyAndTodaysCopy_data();
    void offeredCopyAndTodaysCopy();
    void eachDayKeepsItsFirstAndLastCopy();
    void restoreOverKeepsTheCurrentFileFirst();
    void copiesOfAWalFileLeaveNoLogBehind();
};

void BackupsTest::madeOnceADay() {
    Fixture f;
    QVERIFY(Backups::makeDailyBackup(f.database, f.folder, at("2026-12-15T08:00:00")));
    // A copy is due by calendar day, not after 24 hours: 23:59 on the 15th is refused, and 00:01
    // on the 16th, two minutes later, is accepted.
    QVERIFY(!Backups::makeDailyBackup(f.database, f.folder, at("2026-12-15T23:59:00")));
    QVERIFY(Backups::makeDailyBackup(f.database, f.folder, at("2026-12-16T00:01:00")));
    QVERIFY(!Backups::makeDailyBackup(f.database, f.folder, at("2026-12-16T12:00:00")));
    // Two days without a start: the next one makes a backup.
    QVERIFY(Backups::makeDailyBackup(f.database, f.folder, at("2026-12-19T09:00:00")));
    // The series comes newest first, while the folder listing below sorts by name, which puts
    // dates written year first in the order oldest to newest. That is why the list is reversed
    // before the two are compared.
    const QStringList made = Backups::series(f.folder, f.db.path(), at("2026-12-19T09:00:00"));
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
    // Both names begin like a copy of the fixture's studbs.db. The first is a real copy name for a
    // file of that name in another folder, dated before all the others, so a rotation that looked
    // only at the base name and date would delete it first. The second has no date at all.
    const QString others[] = {Backups::fileName(otherFile, QDate(2020, 1, 1)),
                              QStringLiteral("studbs-notes.db")};
    for (const QString& name : others) {
        QFile file(QDir(f.folder).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QDate first(2026, 12, 1);
    // Eleven daily copies, 1 to 11 December, are one more than the rotation keeps. The copy of the
    // 1st has to go, so the oldest left is that of the 2nd, first.addDays(1).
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
    // Sizes of one each would also come out if both calls returned the same entry, so the names
    // themselves must differ.
    QVERIFY(Backups::series(f.folder, f.db.path()) != Backups::series(f.folder, second.path()));
    // A name of the same file through a link belongs to its series.
    const QString link = f.backups.filePath(QStringLiteral("link.db"));
    QVERIFY(QFile::link(f.db.path(), link));
    // The copy's name starts with the base name of the path as given, so that part is cut off, 4
    // characters for link and 6 for studbs. What remains must match, which it does only if the
    // link is followed to the file behind it.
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
    // Joining text with NULL gives NULL in SQL, and group_concat skips NULLs, so without ifnull
    // the teacher without a memo would vanish from the result instead of showing as "张/-".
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
    // Stays empty if nothing is thrown, so the checks on its text also fail when the error is
    // missing.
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
    // A failed attempt does not count as the day's backup: the same day is still due, and a later
    // start can try again.
    QVERIFY(Backups::isDue(f.folder, f.db.path(), QDate(2026, 12, 15)));
}

void BackupsTest::damagedFileIsNotCopiedAndTheGoodCopiesStay() {
    TestDatabase db(manyTeachers);
    QTemporaryDir backups;
    const QString folder = backups.filePath(QStringLiteral("backups"));
    const QDate first(2026, 12, 1);
    {
        // This connection closes at the end of the block, before the page is zeroed, so the
        // damaged file is read afresh by a new connection and not from pages cached by this one.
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
    // Opening must succeed in spite of the damage. The refusal is expected from makeDailyBackup,
    // which has to check the file before it adds a copy.
    damaged.open(db.path());
    // Ten more days of starting on the damaged file.
    for (int day = Backups::kept; day < 2 * Backups::kept; ++day) {
        QString report;
        try {
            Backups::makeDailyBackup(damaged, folder, QDateTime(first.addDays(day), QTime(9, 0)));
        } catch (const DataError& error) {
            report = error.message();
        }
        // The message must name the damaged file, say that the integrity check failed it, and give
        // the full path of the newest good copy, so that the user knows what to restore.
        QVERIFY2(report.contains(db.path()) && report.contains(QStringLiteral("integrity")) &&
                     report.contains(QDir(folder).filePath(good.first())),
                 qPrintable(report));
    }
    // If a refused copy still triggered the rotation, ten bad days would have pushed out all ten
    // good copies. The same list as before shows that none was removed, and the file count shows
    // that no partial copy was left.
    QCOMPARE(Backups::series(folder, db.path()), good);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), Backups::kept);
}

void BackupsTest::adviceNamesTheNewestSoundBackup() {
    TestDatabase db(manyTeachers);
    QTemporaryDir backups;
    const QString folder = backups.filePath(QStringLiteral("backups"));
    SqliteDatabase sound;
    sound.open(db.path());
    // A null QTime counts as midnight, so the copies are made at the start of 1, 2 and 3 December.
    // In the series below, made[0] is that of the 3rd and made[2] that of the 1st.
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
    // An empty string is the answer when no copy passes the check, so callers must test for it
    // before using the path.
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
    // The files are removed by their raw bytes, since these names do not survive conversion to an
    // ordinary QString and back. The guard also runs when a failed QVERIFY leaves the test early.
    const auto removed = qScopeGuard([&] {
        for (const QByteArray& name : names)
            ::unlink(name.constData());
    });
    const QDateTime now = at("2026-12-15T08:00:00");
    for (const QByteArray& name : names) {
        // QFile::copy cannot be given the raw name, so the file is copied under a plain name and
        // then renamed by bytes. The rename also frees the plain name for the second round, as
        // QFile::copy does not overwrite an existing file.
        QVERIFY(QFile::copy(f.db.path(), f.db.path() + QStringLiteral(".copy")));
        QCOMPARE(::rename(QFile::encodeName(f.db.path() + QStringLiteral(".copy")).constData(),
                          name.constData()),
                 0);
        SqliteDatabase database;
        database.open(FileName::fromBytes(name));
        QVERIFY(Backups::makeDailyBackup(database, f.folder, now));
        // The refusal a minute later shows that the copy just made is found again for this file,
        // even though its name cannot be shown faithfully.
        QVERIFY(!Backups::makeDailyBackup(database, f.folder, now.addSecs(60)));
    }
    QStringList made;
    for (const QByteArray& name : names) {
        const QStringList series = Backups::series(f.folder, FileName::fromBytes(name));
        QCOMPARE(series.size(), 1);
        // Both series start with the same visible text, so only the rest of the copy's name can
        // tell the two files apart.
        QVERIFY2(series.first().startsWith(QStringLiteral("\uFFFDt\uFFFD-")),
                 qPrintable(series.first()));
        made << series;
    }
    QVERIFY(made.first() != made.last());
    // The copies carry names the folder's listing gives back as they are.
    made.sort();
    QCOMPARE(QDir(f.folder).entryList(QDir::Files | QDir::Hidden), made);
}

void BackupsTest::offeredCopyAndTodaysCopy_data() {
    // The test compares this word with fixed strings to choose its setup, so a new row with a new
    // word gets no setup of its own and runs like "no work".
    QTest::addColumn<QString>("story");
    QTest::addColumn<QString>("offeredHolds"); // what the newest sound copy holds
    QTest::addColumn<int>("copiesThatDay");     // of the file, the day of the story
    // Two copies that day: the morning one of the still empty file, and the one made at close,
    // which holds the work and is the one offered.
    QTest::newRow("a day's work on a new file, then close")
        << "work" << "3 terms, 3 teachers, 2 classmates, 20 scores" << 2;
    QTest::newRow("closed without work: the first copy stands, empty")
        << "no work" << "no records at all" << 1;
    QTest::newRow("a copy dated in the future stops nothing")
        << "future" << "no records at all" << 1;
    // The 105 teachers are 3 from daysWork, 2 from twoTeachers and 100 generated by manyTeachers.
    QTest::newRow("a damaged newest copy is passed over")
        << "damaged newest" << "3 terms, 105 teachers, 2 classmates, 20 scores" << 1;
}

void BackupsTest::offeredCopyAndTodaysCopy() {
    QFETCH(QString, story);
    QFETCH(QString, offeredHolds);
    QFETCH(int, copiesThatDay);
    TestDatabase db;
    QTemporaryDir backups;
    const QString folder = backups.filePath(QStringLiteral("backups"));
    const QDateTime morning = at("2026-11-10T08:00:00");
    const QDateTime evening = at("2026-11-10T18:00:00");
    if (story == QLatin1String("future")) {
        // Made while the clock stood a month ahead.
        QVERIFY(QDir().mkpath(folder));
        // The copy is dated 10 December, 30 days after the story's morning. It is a readable
        // database, so only its date can keep it from being offered as the newest one.
        QVERIFY(QFile::copy(db.path(), QDir(folder).filePath(Backups::fileName(
                                           db.path(), morning.date().addDays(30)))));
    }
    if (story == QLatin1String("damaged newest")) {
        // The tables already exist in this database, so their definitions are cut from the front
        // of manyTeachers and only its inserts run.
        db.exec(daysWork + manyTeachers.mid(Schema::createTables().size()));
        SqliteDatabase before;
        before.open(db.path());
        QVERIFY(Backups::makeDailyBackup(before, folder, morning.addDays(-2)));
        QVERIFY(Backups::makeDailyBackup(before, folder, morning.addDays(-1)));
        // Copies now exist for 8 and 9 November, and the later one is damaged. The newest sound
        // copy must therefore be that of the 8th.
        zeroLastPage(QDir(folder).filePath(Backups::fileName(db.path(), morning.date().addDays(-1))));
        QCOMPARE(Backups::newestSound(folder, db.path(), morning),
                 QDir(folder).filePath(Backups::fileName(db.path(), morning.date().addDays(-2))));
    }
    {
        // The first start of the day, then the day's work (or none), then close.
        SqliteDatabase program;
        program.open(db.path());
        // A copy is due in every story, also where one dated a month ahead already lies in the
        // folder.
        QVERIFY(Backups::makeDailyBackup(program, folder, morning));
        // Without work the file's time is set to 07:00, an hour before the morning copy, so the
        // file counts as unchanged since then and the copy at close must be skipped.
        if (story == QLatin1String("work"))
            program.execute(daysWork);
        else
            setLastChanged(db.path(), morning.addSecs(-3600));
        QCOMPARE(Backups::makeCloseCopy(program, folder, evening), story == QLatin1String("work"));
    }

    const QList<Backups::BackupCopy> offered = Backups::soundCopies(folder, db.path(), evening);
    QVERIFY(!offered.isEmpty());
    QCOMPARE(offered.first().contents, offeredHolds);
    // With work the copy made at close comes first. In the other stories none was made at close,
    // so the morning copy is still the newest sound one, ahead of any older copies.
    QCOMPARE(offered.first().madeAt, story == QLatin1String("work") ? evening : morning);
    QCOMPARE(Backups::newestSound(folder, db.path(), evening), offered.first().path);
    qsizetype thatDay = 0;
    // copies also returns damaged copies and those dated in the future, unlike soundCopies, so the
    // future ones are left out of the count here.
    for (const Backups::BackupCopy& copy : Backups::copies(folder, db.path(), evening))
        thatDay += !copy.future && copy.madeAt.date() == morning.date();
    QCOMPARE(thatDay, copiesThatDay);
    // A copy from the future is told as such, last, and never offered.
    const QList<Backups::BackupCopy> all = Backups::copies(folder, db.path(), evening);
    QCOMPARE(all.last().future, story == QLatin1String("future"));
    for (const Backups::BackupCopy& copy : offered)
        QVERIFY(!copy.future && copy.sound);
    // The next day's first start makes its copy.
    QVERIFY(Backups::isDue(folder, db.path(), morning.addDays(1)));
}

void BackupsTest::eachDayKeepsItsFirstAndLastCopy() {
    Fixture f;
    const QDate first(2026, 10, 1);
    // Twelve days, 1 to 12 October, each with a morning copy at 8:00 and closes at 12:00, 15:00
    // and 18:00. That is two days more than are kept, so whole days have to drop out as well.
    for (int day = 0; day < Backups::kept + 2; ++day) {
        QVERIFY(Backups::makeDailyBackup(f.database, f.folder,
                                         QDateTime(first.addDays(day), QTime(8, 0))));
        // Three closes in one day: the last of them stays.
        for (int hour = 12; hour <= 18; hour += 3) {
            f.database.execute(QStringLiteral("INSERT INTO teacher (name) VALUES ('t')"));
            // The file's time is put one minute before the close, for example 11:59 for the close
            // at 12:00. This is later than the copy before it, at 8:00, so the file counts as
            // changed and a copy is made.
            setLastChanged(f.db.path(), QDateTime(first.addDays(day), QTime(hour, 0)).addSecs(-60));
            QVERIFY(Backups::makeCloseCopy(f.database, f.folder,
                                           QDateTime(first.addDays(day), QTime(hour, 0))));
        }
    }
    // Midnight at the start of 13 October, after the last copy, so none of them counts as being
    // from the future.
    const QDateTime now(first.addDays(Backups::kept + 2), QTime(0, 0));
    const QList<Backups::BackupCopy> kept = Backups::copies(f.folder, f.db.path(), now);
    // Ten days with two copies each make 20. The limit therefore counts days, not files, once a
    // day has a copy from its close.
    QCOMPARE(kept.size(), 2 * Backups::kept);
    for (qsizetype i = 0; i < kept.size(); i += 2) {
        // Each day takes two places in the list, the 18:00 copy before the 8:00 one. For i = 0
        // this gives 12 October and for i = 18 it gives 3 October, so the 1st and 2nd are gone.
        const QDate day = first.addDays(Backups::kept + 1 - i / 2);
        QCOMPARE(kept[i].madeAt, QDateTime(day, QTime(18, 0)));
        QCOMPARE(kept[i + 1].madeAt, QDateTime(day, QTime(8, 0)));
    }
}

void BackupsTest::restoreOverKeepsTheCurrentFileFirst() {
    TestDatabase db;
    QTemporaryDir backups;
    const QString folder = backups.filePath(QStringLiteral("backups"));
    {
        // The connection must be closed before the rows are deleted and the file is replaced
        // further down.
        SqliteDatabase program;
        program.open(db.path());
        program.execute(daysWork);
        QVERIFY(Backups::makeDailyBackup(program, folder, at("2026-11-10T08:00:00")));
    }
    // Later the records were lost from the file.
    db.exec(QStringLiteral("DELETE FROM teacher; DELETE FROM score;"));
    // The only copy so far is the one of 10 November, made while all the day's rows were still
    // there.
    const QString chosen = Backups::soundCopies(folder, db.path(), at("2026-11-11T09:00:00"))
                               .first()
                               .path;

    // The time given here becomes the time of the copy that is made of the current file before it
    // is replaced, so a restore from the wrong backup can itself be undone.
    Backups::restoreOver(chosen, db.path(), folder, at("2026-11-11T09:00:00"));

    QCOMPARE(db.count(QStringLiteral("teacher")), 3);
    QCOMPARE(db.count(QStringLiteral("score")), 20);
    // The file as it was before is the newest copy of the series.
    const QList<Backups::BackupCopy> copies =
        Backups::soundCopies(folder, db.path(), at("2026-11-11T09:00:00"));
    QCOMPARE(copies.size(), 2);
    QCOMPARE(copies.first().madeAt, at("2026-11-11T09:00:00"));
    // Only teachers and scores were deleted. Zero counts for those two beside the untouched 3
    // terms and 2 classmates show that this copy was taken before the restore brought the rows
    // back.
    QCOMPARE(copies.first().contents, QStringLiteral("3 terms, 0 teachers, 2 classmates, 0 scores"));
    QCOMPARE(QDir(db.folder()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("studbs.db")});
    // A backup that fails the check is refused, and the file stays as it is.
    zeroLastPage(chosen);
    // Read before the refused restore, for a comparison byte by byte afterwards. If the file
    // cannot be opened the result is empty, and the comparison then fails against the file's real
    // contents.
    const QByteArray before = [&] {
        QFile file(db.path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QVERIFY_THROWS_EXCEPTION(
        DataError, Backups::restoreOver(chosen, db.path(), folder, at("2026-11-11T10:00:00")));
    QFile after(db.path());
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);
}

void BackupsTest::copiesOfAWalFileLeaveNoLogBehind() {
    TestDatabase db(manyTeachers);
    db.exec(QString());
    {
        SqliteDatabase wal;
        wal.open(db.path());
        // WAL mode is stored in the database file itself and outlasts this connection, so the file
        // is still in that mode when it is opened again below, and a plain copy of it would be
        // too.
        wal.execute(QStringLiteral("PRAGMA journal_mode = WAL"));
    }
    QTemporaryDir backups;
    const QString folder = backups.filePath(QStringLiteral("backups"));
    {
        SqliteDatabase program;
        // A backup must also work from a connection that cannot write to the file.
        program.open(db.path(), SqliteDatabase::OpenMode::ReadOnly);
        QVERIFY(Backups::makeDailyBackup(program, folder, at("2026-11-10T08:00:00")));
    }
    const QString copy = Backups::newestSound(folder, db.path(), at("2026-11-10T09:00:00"));
    QVERIFY(!copy.isEmpty());
    // No file of this name exists yet: restore writes a new file, while restoreOver below replaces
    // the one in use. Both ways are tried on the same copy.
    const QString restored = db.folder() + QStringLiteral("/restored.db");
    Backups::restore(copy, restored);
    Backups::restoreOver(copy, db.path(), folder, at("2026-11-10T10:00:00"));
    // The two are the daily copy of 8:00 and the copy that restoreOver made of the current file at
    // 10:00. Reading them for this check must not leave logs either, so the folders are listed
    // only afterwards.
    QCOMPARE(Backups::soundCopies(folder, db.path(), at("2026-11-10T11:00:00")).size(), 2);
    for (const QString& dir : {folder, db.folder()})
        for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden))
            QVERIFY2(!name.endsWith(QLatin1String("-wal")) && !name.endsWith(QLatin1String("-shm")),
                     qPrintable(name));
}

PELLOMAR_GUILESS_TEST_MAIN(BackupsTest)
#include "BackupsTest.moc"
