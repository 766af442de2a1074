/*
 * Exercises ScoreUpgrade::addWhenMissing, which gives an older database the score table once a
 * backup exists and otherwise leaves the file as it was. Its cases build a database from SQL text,
 * call it with a fixed time and a backup folder, then compare the file with a dump or the bytes
 * taken before the call. A separate case pins down the columns of the score table in a new file.
 */
#include "ScoreUpgrade.h"
#include "Backups.h"
#include "DataError.h"
#include "Schema.h"
#include "ScoreHistory.h"
#include "TableDump.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QDir>
#include <QtTest>

namespace {

// A file as made before the score table came: the three tables, with awkward rows.
QString olderFile() {
    QString sql = Schema::createTables();
    // remove() needs scoreTable() to stand word for word inside createTables(); if the two
    // differed by a space, nothing would be cut and the older file would already hold the table.
    sql.remove(ScoreUpgrade::scoreTable());
    // Keeps the sample text before the first score insert, as score rows would have no table to go
    // to. The added rows hold a blob, text with a trailing zero and bare numbers, which a
    // conversion could change.
    return sql + Schema::sampleRecords().section(QStringLiteral("INSERT INTO score"), 0, 0) +
           QStringLiteral("INSERT INTO teacher (name, mymemo) VALUES (X'E78E8B', '1.50');"
                          "INSERT INTO mystudents (name, birthday) VALUES (12, 2.5);");
}

// The order matters: dumps() answers in it, so at(1) in a result is the teacher table.
const QStringList programTables{QStringLiteral("student"), QStringLiteral("teacher"),
                                QStringLiteral("mystudents")};

QList<QStringList> dumps(const QString& path) {
    QList<QStringList> all;
    for (const QString& table : programTables)
        all << tableDump(path, table);
    return all;
}

const QDateTime now(QDate(2026, 12, 15), QTime(9, 30));

} // namespace

class ScoreUpgradeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void newFilesHoldTheScoreTableAsNamed() {
        TestDatabase db;
        QCOMPARE(db.scalar(QStringLiteral("SELECT group_concat(name || ':' || type, ',') FROM "
                                          "pragma_table_info('score')"))
                     .toString(),
                 QStringLiteral("id:INTEGER,myyear:SMALLINT,term:VARCHAR(10),subject:VARCHAR(20),"
                                "exam:VARCHAR(20),score:DECIMAL(6,2),fullmarks:DECIMAL(6,2),"
                                "ranking:INTEGER,examdate:DATE,mymemo:TEXT"));
        db.exec(QStringLiteral("INSERT INTO score (subject) VALUES ('数学')"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT fullmarks FROM score")).toInt(), 100);
    }

    void olderFileGetsTheTableAfterItsBackup() {
        TestDatabase db(olderFile());
        QTemporaryDir backups;
        const QList<QStringList> before = dumps(db.path());
        // A dump starts with the CREATE statement, followed by the rows: here four teachers, among
        // them the one olderFile() adds.
        QCOMPARE(before.at(1).size(), 1 + 4);

        QVERIFY(ScoreUpgrade::addWhenMissing(db.path(), backups.path(), now));

        QCOMPARE(dumps(db.path()), before);
        QCOMPARE(db.count(QStringLiteral("score")), 0);
        // SQLite keeps the CREATE text without its closing semicolon. simplified() strips the
        // white space at the end first, so chopped(1) takes off just that semicolon.
        QCOMPARE(tableDump(db.path(), QStringLiteral("score")).first().simplified(),
                 ScoreUpgrade::scoreTable().simplified().chopped(1));
        // The backup holds the file as it was, without the new table.
        const QStringList series = Backups::series(backups.path(), db.path());
        QCOMPARE(series.size(), 1);
        const QString copy = QDir(backups.path()).filePath(series.first());
        QCOMPARE(dumps(copy), before);
        SqliteDatabase copied;
        copied.open(copy, SqliteDatabase::OpenMode::ReadOnly);
        QVERIFY(!ScoreHistory::hasScoreTable(copied));

        // Once there, the table is never made again, nor another backup.
        QVERIFY(!ScoreUpgrade::addWhenMissing(db.path(), backups.path(), now.addDays(1)));
        QCOMPARE(Backups::series(backups.path(), db.path()).size(), 1);
    }

    void filesLeftAlone_data() {
        QTest::addColumn<QString>("sql");
        QTest::newRow("a new file") << Schema::createTables();
        QTest::newRow("not a Pellomar database") << QStringLiteral("CREATE TABLE notes (t TEXT);");
        QTest::newRow("one of the three tables missing")
            << olderFile() + QStringLiteral("DROP TABLE mystudents;");
        QTest::newRow("an empty file") << QString();
        // SQLite ignores case in table names, so creating score beside Score would fail; the check
        // has to match names the same way, whatever the columns.
        QTest::newRow("Score in capitals")
            << olderFile() + QStringLiteral("CREATE TABLE Score (x INTEGER);");
    }
    void filesLeftAlone() {
        QFETCH(QString, sql);
        TestDatabase db(sql);
        QTemporaryDir backups;
        QFile file(db.path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.close();

        QVERIFY(!ScoreUpgrade::addWhenMissing(db.path(), backups.path(), now));

        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
        QCOMPARE(Backups::series(backups.path(), db.path()).size(), 0);
    }

    void missingFileIsLeftToTheWindow() {
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("gone.db"));
        QVERIFY(!ScoreUpgrade::addWhenMissing(missing, dir.path(), now));
        // SQLite by default creates a missing file on opening it, so the absence has to be noticed
        // before that.
        QVERIFY(!QFile::exists(missing));
    }

    void noBackupNoTable() {
        TestDatabase db(olderFile());
        const QByteArray before = [&] {
            QFile f(db.path());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // A plain file where the backup folder should be.
        QTemporaryDir dir;
        const QString blocked = dir.filePath(QStringLiteral("file"));
        QFile blocker(blocked);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        // No folder can be made beneath a plain file, so the backup fails. The error must reach
        // the caller, and the unchanged bytes below show that no table was added ahead of the
        // backup.
        QVERIFY_THROWS_EXCEPTION(DataError, ScoreUpgrade::addWhenMissing(
                                                db.path(), blocked + QStringLiteral("/b"), now));

        QFile f(db.path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }
};

PELLOMAR_GUILESS_TEST_MAIN(ScoreUpgradeTest)
#include "ScoreUpgradeTest.moc"
