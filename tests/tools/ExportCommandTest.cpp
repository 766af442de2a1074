#include "SqliteDatabase.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "ToolRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

Outcome exportTo(const QStringList& args) {
    return runTool(QStringList{QStringLiteral("export")} + args);
}

} // namespace

class ExportCommandTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void exportWritesEveryTable() {
        TestDatabase db;
        db.exec(
            QStringLiteral("INSERT INTO teacher (name, mymemo) VALUES ('王丽华', '甲, \"乙\"')"));
        const QByteArray before = contents(db.path());
        QTemporaryDir target;
        const QString folder = target.filePath(QStringLiteral("名单"));

        const Outcome outcome = exportTo({db.path(), folder});

        QCOMPARE(outcome.exitCode, 0);
        QVERIFY2(outcome.out.contains(folder + QStringLiteral("/teacher.csv (1 rows)")),
                 qPrintable(outcome.out));
        QCOMPARE(filesIn(folder),
                 (QStringList{"mystudents.csv", "score.csv", "student.csv", "teacher.csv"}));
        QVERIFY(contents(folder + QStringLiteral("/teacher.csv"))
                    .endsWith(QStringLiteral("1,王丽华,,,,,,,\"甲, \"\"乙\"\"\"\r\n").toUtf8()));
        QCOMPARE(contents(db.path()), before);
    }

    void refusals_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("locked"); // another program holds FILE locked
        QTest::newRow("a file already there")
            << QStringList{"DB", "FOLDER"} << 1 << "\"FOLDER\" already holds student.csv;" << false;
        QTest::newRow("FILE locked: run the command again, not Pellomar")
            << QStringList{"DB", "FOLDER/new"} << 1
            << "\"DB\" is locked by another program; try again once that program has finished "
               "with it"
            << true;
        QTest::newRow("missing FILE") << QStringList{"DB-missing.db", "FOLDER/new"} << 1
                                      << "\"DB-missing.db\" does not exist" << false;
        QTest::newRow("no FOLDER")
            << QStringList{"DB"} << 2 << "export needs the database FILE" << false;
        QTest::newRow("too many") << QStringList{"DB", "FOLDER", "more"} << 2
                                  << "export needs the database FILE" << false;
    }
    void refusals() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QFETCH(bool, locked);
        TestDatabase db;
        SqliteDatabase holder;
        if (locked) {
            holder.open(db.path());
            holder.execute(QStringLiteral("BEGIN EXCLUSIVE"));
        }
        QTemporaryDir target;
        QFile present(target.filePath(QStringLiteral("student.csv")));
        QVERIFY(present.open(QIODevice::WriteOnly));
        present.write("kept\n");
        present.close();
        const auto fill = [&](QString& text) {
            text.replace(QStringLiteral("DB"), db.path());
            text.replace(QStringLiteral("FOLDER"), target.path());
        };
        fill(message);
        for (QString& arg : args)
            fill(arg);

        const Outcome outcome = exportTo(args);

        QCOMPARE(outcome.exitCode, exitCode);
        QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
        QVERIFY2(!outcome.err.contains(QStringLiteral("start Pellomar")), qPrintable(outcome.err));
        QCOMPARE(filesIn(target.path()), QStringList{QStringLiteral("student.csv")});
        QCOMPARE(contents(present.fileName()), QByteArray("kept\n"));
    }
};

PELLOMAR_GUILESS_TEST_MAIN(ExportCommandTest)
#include "ExportCommandTest.moc"
