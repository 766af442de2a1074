/*
 * Checks the import of Access files into a new SQLite database, and the reader beneath it, against
 * fixtures with known contents. Both school files are imported once before the tests; the tests of
 * values, long text and keys then read those databases and their reports. Tests that need other
 * input change the bytes of a copy in memory, write it to a folder of their own and import that.
 * The failure tests expect a DataError with a telling message and then look at what is left in the
 * target folder.
 */
#include "AccessImport.h"
#include "AccessFile.h"
#include "AccessTable.h"
#include "DataError.h"
#include "FolderContents.h"
#include "SqliteDatabase.h"
#include "TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <map>

namespace {

QString dataFile(const QString& name) {
    return QStringLiteral(IMPORT_DATA "/") + name;
}

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Renames a table or column where a page of the file names it (the same length, as UTF-16).
void rename(QByteArray& file, int page, const QString& from, const QString& to) {
    // A name of another length would shift the bytes behind it, while the pages are found here at
    // fixed offsets of 4,096 bytes.
    QCOMPARE(from.size(), to.size());
    // The size is given in bytes, two for each UTF-16 unit, because ASCII letters carry zero bytes
    // that would end a plain C string: "class" gives 10 bytes.
    const QByteArray old(reinterpret_cast<const char*>(from.utf16()), from.size() * 2);
    const QByteArray now(reinterpret_cast<const char*>(to.utf16()), to.size() * 2);
    // The search starts at the page and takes the first match. Page 14, for example, covers bytes
    // 57,344 to 61,439; a match beyond that belongs to another page and fails the check.
    const qsizetype at = file.indexOf(old, page * 4096);
    QVERIFY2(at >= 0 && at < (page + 1) * 4096, qPrintable(from));
    file.replace(at, now.size(), now);
}

// The value stored in `column` of the row `id` (an invalid QVariant for NULL).
QVariant stored(const QString& database, const QString& table, int id, const QString& column) {
    SqliteDatabase db;
    db.open(database);
    SqliteStatement statement =
        db.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE id = ?")
                       .arg(quoteIdentifier(column), quoteIdentifier(table)));
    statement.bind(1, id);
    // A missing row gets a text of its own, so that a test can tell it from a row whose value is
    // NULL.
    return statement.step() ? statement.value(0) : QVariant(QStringLiteral("(no such row)"));
}

// student.endsumrize of row 1: 3,000 numbered lines with CR LF, 46,890 characters.
QString longSummary() {
    QString text;
    // A line has 12 characters besides its number, CR and LF included. The numbers 0 to 2999 add
    // 10 + 180 + 2,700 + 8,000 = 10,890 digits, so the sum is 36,000 + 10,890 = 46,890.
    for (int line = 0; line < 3000; ++line)
        text += QStringLiteral("第%1行：语文数学英语。\r\n").arg(line);
    return text;
}

// Spoils a copy of an Access file.
using Spoil = std::function<void(QByteArray&)>;

const QStringList jet4Files{QStringLiteral("school-v2000.mdb"), QStringLiteral("school-v2003.mdb")};

} // namespace

// Lets a Spoil be a column of a test's data table. The macro specializes a template of Qt, so it
// stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Spoil)

class AccessImportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        for (const QString& name : jet4Files) {
            const QString target = folder_.filePath(name + QStringLiteral(".db"));
            reports_[name] = importAccessFile(dataFile(name), target, QStringLiteral("GBK"));
            imported_[name] = target;
        }
    }

    // Expected values as `mdb-export` shows them, which writes an empty text and no value
    // alike; the file tells them apart.
    void copiesEveryValue_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        // An invalid QVariant stands for NULL, while `empty` is a QVariant of type QString; the
        // type check in copiesEveryValue() keeps the two apart.
        const QVariant none;
        const QVariant empty = QStringLiteral("");
        for (const QString& file : jet4Files) {
            const auto row = [&](const char* table, int id, const char* column, QVariant value) {
                QTest::addRow("%s %s %d %s", qPrintable(file), table, id, column)
                    << file << table << id << column << value;
            };
            row("teacher", 1, "name", QStringLiteral("王丽华"));
            // Teachers 1 and 4 share a name, so the next row shows that they are told apart by id.
            row("teacher", 4, "name", QStringLiteral("王丽华"));
            row("teacher", 4, "lecture", QStringLiteral("音乐"));
            row("teacher", 3, "school", empty);
            row("teacher", 3, "address", none);
            row("teacher", 3, "telephone", QStringLiteral("0"));
            row("teacher", 3, "mymemo", QStringLiteral("说\"好\"\n第二行"));
            row("teacher", 2, "mymemo", none);
            row("teacher", 1, "mymemo", QStringLiteral("班主任，周三下午可以约谈。"));
            row("mystudents", 1, "birthday", QStringLiteral("2015-03-12"));
            row("mystudents", 2, "birthday", QStringLiteral("2016-02-29"));
            row("mystudents", 4, "birthday", QStringLiteral("1969-12-31"));
            row("mystudents", 3, "birthday", none);
            row("mystudents", 1, "class", QStringLiteral("四(2)班"));
            row("mystudents", 3, "telephone", empty);
            row("mystudents", 4, "mymemo", QStringLiteral("一九六九年出生的家长"));
            row("student", 1, "myyear", qint64(2024));
            row("student", 3, "myyear", none);
            row("student", 1, "tuition", 1200.5);
            // A whole amount is expected as an integer, an amount with a fraction such as 1200.5
            // as a double.
            row("student", 3, "tuition", qint64(0));
            row("student", 2, "tuition", none);
            row("student", 3, "name", QStringLiteral("O'Brien, 张"));
            row("student", 1, "schedual",
                QStringLiteral("周一：语文 数学\r\n周二：英语 \"体育\", 音乐"));
            row("student", 2, "schedual", empty);
            row("student", 2, "vocationplan", QStringLiteral("去外婆家"));
            row("student", 1, "vocationplan", none);
        }
    }
    void copiesEveryValue() {
        QFETCH(QString, file);
        QFETCH(QString, table);
        QFETCH(int, id);
        QFETCH(QString, column);
        QFETCH(QVariant, value);

        const QVariant got = stored(imported_[file], table, id, column);

        // QVariant compares numbers across types, so an integer 0 would equal 0.0; the types are
        // therefore compared as well.
        QCOMPARE(got.typeId(), value.typeId());
        QCOMPARE(got, value);
    }

    void copiesLongTextWhole_data() {
        QTest::addColumn<QString>("file");
        for (const QString& file : jet4Files)
            QTest::newRow(qPrintable(file)) << file;
    }
    void copiesLongTextWhole() {
        QFETCH(QString, file);
        const QString text = stored(imported_[file], "student", 1, "endsumrize").toString();
        // Checked first because a failed QCOMPARE ends the test: a text cut off somewhere is then
        // reported by its length.
        QCOMPARE(text.size(), 46890);
        QCOMPARE(text, longSummary());
    }

    void reportsRowsAndKeepsKeys_data() { copiesLongTextWhole_data(); }
    void reportsRowsAndKeepsKeys() {
        QFETCH(QString, file);
        const ImportReport& report = reports_[file];
        QCOMPARE(int(report.tables.size()), 3);
        const std::map<QString, QString> keys{
            {"student", "1,2,3"}, {"teacher", "1,2,3,4"}, {"mystudents", "1,2,3,4"}};
        for (const ImportedTable& table : report.tables) {
            QVERIFY(table.found);
            // The row count is derived from the keys: "1,2,3" has two commas and so three rows.
            QCOMPARE(table.rows, qint64(keys.at(table.name).count(',') + 1));
            QCOMPARE(table.skipped, QStringList());
            QCOMPARE(table.leftEmpty, QStringList());
            SqliteDatabase db;
            db.open(imported_[file]);
            // The inner SELECT sorts the ids before they are joined, as group_concat() alone
            // promises no order.
            SqliteStatement ids = db.prepare(
                QStringLiteral("SELECT group_concat(id) FROM (SELECT id FROM %1 ORDER BY id)")
                    .arg(table.name));
            QVERIFY(ids.step());
            QCOMPARE(ids.value(0).toString(), keys.at(table.name));
        }
        QCOMPARE(report.otherTables, QStringList());
    }

    // Ids with a gap, as deletions in Access leave them: made by giving the second student
    // of a copy of a fixture the id 5 where its row stores the id.
    void keepsIdsWithGaps_data() { copiesLongTextWhole_data(); }
    void keepsIdsWithGaps() {
        QFETCH(QString, file);
        QByteArray access = contents(dataFile(file));
        // A student row starts with its column count (12) and then its id.
        const QByteArray second("\x0c\x00\x02\x00\x00\x00", 6);
        // The six bytes looked for are little-endian: 0c 00 is the count 12 in two bytes, 02 00 00
        // 00 the id 2 in four.
        const qsizetype at = access.indexOf(second);
        QVERIFY(at >= 0);
        // The pattern has to be unique, or the edit could hit bytes other than the row meant.
        QCOMPARE(access.indexOf(second, at + 1), qsizetype(-1));
        access.replace(at, 6, QByteArray("\x0c\x00\x05\x00\x00\x00", 6));
        QTemporaryDir folder;
        const QString source = folder.filePath("gaps.mdb");
        const QString target = folder.filePath("studbs.db");
        write(source, access);

        importAccessFile(source, target, "GBK");

        SqliteDatabase db;
        db.open(target);
        SqliteStatement ids = db.prepare(
            QStringLiteral("SELECT group_concat(id) FROM (SELECT id FROM student ORDER BY id)"));
        QVERIFY(ids.step());
        QCOMPARE(ids.value(0).toString(), QStringLiteral("1,3,5"));
        // The text of the former row 2 is found under id 5, so the row was not renumbered.
        QCOMPARE(stored(target, "student", 5, "vocationplan"),
                 QVariant(QStringLiteral("去外婆家")));
    }

    // Names in another case or order, a column Pellomar lacks, a column the Access table
    // lacks and a missing table: made by renaming them in a copy of a fixture.
    void matchesTablesAndColumnsByName() {
        QByteArray access = contents(dataFile("school-v2000.mdb"));
        // Goes before the rename of "student": the search is case-sensitive, so "MyStudents" no
        // longer contains a match for that name.
        rename(access, 14, "mystudents", "MyStudents");
        rename(access, 14, "student", "pupils!");
        rename(access, 53, "lecture", "LECTURE");
        rename(access, 53, "mymemo", "remark");
        // Swaps the names of two columns through a spare one. Renaming "class" straight to "email"
        // would leave two columns called "email", and the next rename would take whichever comes
        // first.
        rename(access, 58, "class", "zzzzz");
        rename(access, 58, "email", "class");
        rename(access, 58, "zzzzz", "email");
        QTemporaryDir folder;
        const QString source = folder.filePath("renamed.mdb");
        const QString target = folder.filePath("studbs.db");
        write(source, access);

        const ImportReport report = importAccessFile(source, target, "GBK");

        // Index 0 is student, 1 is teacher and 2 is mystudents. The renamed student table counts
        // as not found and turns up in otherTables under its new name.
        QVERIFY(!report.tables[0].found);
        QCOMPARE(report.tables[1].rows, qint64(4));
        QCOMPARE(report.tables[1].skipped, QStringList{"remark (no such column in Pellomar)"});
        QCOMPARE(report.tables[1].leftEmpty, QStringList{"mymemo"});
        QCOMPARE(report.tables[2].rows, qint64(4));
        QCOMPARE(report.otherTables, QStringList{"pupils!"});
        QCOMPARE(stored(target, "teacher", 1, "lecture"), QVariant(QStringLiteral("语文")));
        QCOMPARE(stored(target, "teacher", 1, "mymemo"), QVariant());
        // After the swap, the data under the name "class" is what the fixture keeps as email, so
        // columns are matched by name and not by position.
        QCOMPARE(stored(target, "mystudents", 1, "class"),
                 QVariant(QStringLiteral("xiaoyu@example.cn")));
        QCOMPARE(stored(target, "mystudents", 1, "email"), QVariant(QStringLiteral("四(2)班")));
        // No row was imported for the missing table; stored() answers with its text for an absent
        // row.
        QCOMPARE(stored(target, "student", 1, "name"), QVariant(QStringLiteral("(no such row)")));
    }

    void existingNewFileIsLeftUnchanged() {
        QTemporaryDir folder;
        const QString target = folder.filePath("studbs.db");
        write(target, "notes\n");

        try {
            importAccessFile(dataFile("school-v2000.mdb"), target, "GBK");
            QFAIL("imported over an existing file");
        } catch (const DataError& error) {
            QVERIFY2(error.message().contains(target), qPrintable(error.message()));
        }
        QCOMPARE(contents(target), QByteArray("notes\n"));
        // The old file is alone in the folder, so the refused import left no temporary file beside
        // it.
        QCOMPARE(filesIn(folder.path()), QStringList{"studbs.db"});
    }

    void badInputLeavesNoNewFile_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<Spoil>("spoil");
        QTest::addColumn<QString>("message");
        const QString school = QStringLiteral("school-v2000.mdb");
        // 100,000 bytes are 24 pages of 4,096 and a remainder of 1,696.
        QTest::newRow("cut short") << school << Spoil([](QByteArray& f) { f.truncate(100000); })
                                   << "is damaged: it is not a whole number of pages";
        // Eight whole pages pass the size check, but page 14, where
        // matchesTablesAndColumnsByName() finds the table names, is cut off.
        QTest::newRow("cut after the list of tables")
            << school << Spoil([](QByteArray& f) { f.truncate(8 * 4096); })
            << "is damaged: its list of tables cannot be read";
        // Pages 0 to 31 keep the list of tables and the row count of student, which the message
        // quotes, but not its first row.
        QTest::newRow("cut before the rows")
            << school << Spoil([](QByteArray& f) { f.truncate(32 * 4096); })
            << "is damaged: row 1 of 3 of table \"student\" cannot be read";
        QTest::newRow("text file") << school << Spoil([](QByteArray& f) { f = "notes\r\n"; })
                                   << "is not an Access database file";
        QTest::newRow("missing file") << "" << Spoil([](QByteArray&) {}) << "does not exist";
        // Any byte of the password field changed gives the file a password.
        QTest::newRow("password") << school << Spoil([](QByteArray& f) { f[0x44] = char(0x55); })
                                  << "is protected by a password";
        QTest::newRow("encoded") << school << Spoil([](QByteArray& f) { f[0x3f] = char(0x11); })
                                 << "is encoded or encrypted";
        QTest::newRow("none of the tables")
            << "testV1997.mdb" << Spoil([](QByteArray&) {})
            << "holds none of the tables student, teacher and mystudents";
    }
    void badInputLeavesNoNewFile() {
        QFETCH(QString, fixture);
        QFETCH(Spoil, spoil);
        QFETCH(QString, message);
        // Input and output get separate folders, so the listing at the end shows what the import
        // left and not the source.
        QTemporaryDir inputs, outputs;
        const QString source = inputs.filePath("school.mdb");
        // An empty fixture name leaves the source unwritten, so the import gets a path where no
        // file is.
        if (!fixture.isEmpty()) {
            QByteArray access = contents(dataFile(fixture));
            spoil(access);
            write(source, access);
        }
        const QString target = outputs.filePath("studbs.db");

        try {
            importAccessFile(source, target, "GBK");
            QFAIL("imported");
        } catch (const DataError& error) {
            QVERIFY2(error.message().contains(message), qPrintable(error.message()));
            QVERIFY2(error.message().contains(source), qPrintable(error.message()));
            QVERIFY(!error.message().contains('\n'));
        }
        QCOMPARE(filesIn(outputs.path()), QStringList());
    }

    // Access 97: text in the code page, the other kinds of value.
    void readsJet3Table() {
        const AccessFile file(dataFile("testV1997.mdb"), "GBK");
        QVERIFY(readAccessHeader(dataFile("testV1997.mdb")).jet3);
        QCOMPARE(file.tableNames(), (QStringList{"Table1", "Table2", "Table3", "Table4"}));
        // The file calls this table Table1: the lookup ignores case.
        const auto table = file.openTable("table1");
        QVERIFY(table);
        QStringList names;
        for (const AccessColumn& column : table->columns())
            names << column.name;
        QCOMPARE(names, (QStringList{"A", "B", "C", "D", "E", "F", "G", "H", "I"}));

        // The types matter as much as the values: 0.0 is a double among integer zeros, the dates
        // are texts, column H gives an integer for 0 but a double for 3.5, and the last column is
        // a bool.
        const std::vector<std::vector<QVariant>> rows{
            {"a", "b", qint64(0), qint64(0), qint64(0), 0.0, "1981-12-12", qint64(0), false},
            {"abcdefg", "hijklmnop", qint64(2), qint64(222), qint64(333333333), 444.555,
             "1974-09-21", 3.5, true}};
        std::vector<QVariant> values;
        for (const std::vector<QVariant>& row : rows) {
            QVERIFY(table->readRow(values));
            QCOMPARE(values.size(), row.size());
            for (size_t i = 0; i < row.size(); ++i) {
                QCOMPARE(values[i].typeId(), row[i].typeId());
                QCOMPARE(values[i], row[i]);
            }
        }
        // Two rows are expected, so the third call has to report the end.
        QVERIFY(!table->readRow(values));
        QCOMPARE(table->undecodableTexts(), 0);
        file.checkReadWhole();
    }

private:
    QTemporaryDir folder_;
    // This map and imported_ are keyed by the fixture's file name, the same text the data rows
    // pass as `file`.
    std::map<QString, ImportReport> reports_;
    std::map<QString, QString> imported_;
};

PELLOMAR_GUILESS_TEST_MAIN(AccessImportTest)
#include "AccessImportTest.moc"
