#include "DataComponents.h"
#include "DataError.h"
#include "RecordStateName.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QtTest>

#include <cstdio>
#include <memory>

#include <pwd.h>
#include <unistd.h>

namespace {

// A teacher table as another tool may have made it: `id` declared as given, and rows of
// id, name and telephone.
QString teachers(const QString& id, const QString& rows) {
    return QStringLiteral("CREATE TABLE teacher (id %1, name VARCHAR(50), sex VARCHAR(2), "
                          "lecture VARCHAR(50), school VARCHAR(50), telephone VARCHAR(50), "
                          "address VARCHAR(50), email VARCHAR(50), mymemo TEXT);"
                          "INSERT INTO teacher (id, name, telephone, school) VALUES %2;")
        .arg(id, rows);
}

// Two rows whose key is NULL, and one with a key.
const QString nullKeys = teachers(QStringLiteral("TEXT PRIMARY KEY"),
                                  QStringLiteral("(NULL, 'A', '1', 'S'), (NULL, 'B', '1', 'S'), "
                                                 "('k', 'C', '1', 'S')"));
// Two equal rows in a table without a key.
const QString equalRows = teachers(QStringLiteral("INTEGER"),
                                   QStringLiteral("(NULL, 'A', '1', 'S'), (NULL, 'A', '1', 'S')"));
// Rows equal but for a column the narrow search does not read.
const QString equalButSchool = teachers(
    QStringLiteral("INTEGER"), QStringLiteral("(NULL, 'A', '1', 'S1'), (NULL, 'A', '1', 'S2')"));
// A key of name and school; the narrow search reads the name but not the school, so two
// rows share what it sees of the key.
const QString nameAndSchoolKey =
    QString(equalButSchool)
        .replace(QStringLiteral("mymemo TEXT)"),
                 QStringLiteral("mymemo TEXT, PRIMARY KEY (name, school))"));
// The same rows seen through a view, which has no rowids of its own.
const QString nullKeysInAView =
    QString(nullKeys).replace(QStringLiteral("teacher"), QStringLiteral("teacher_rows")) +
    QStringLiteral("CREATE VIEW teacher AS SELECT * FROM teacher_rows;");
// The program's own kind of table: the key is the rowid.
const QString ownKeys = teachers(QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"),
                                 QStringLiteral("(1, 'A', '1', 'S'), (2, 'B', '1', 'S'), "
                                                "(3, 'C', '1', 'S')"));

// The rows of `teacher` as id, name and telephone, in the order the file keeps them.
const QString storedRows =
    QStringLiteral("SELECT group_concat(coalesce(id, '-') || ' ' || name || ' ' || telephone, "
                   "', ') FROM teacher");

// The same, as a record set shows them.
QString shownRows(const RecordSet& set) {
    auto column = [&set](const QString& name) {
        for (std::size_t c = 0; c < set.columns().size(); ++c)
            if (set.columns()[c].name == name)
                return int(c);
        return -1;
    };
    QStringList rows;
    for (int row = 0; row < set.recordCount(); ++row) {
        const QVariant id = set.valueAt(row, column(QStringLiteral("id")));
        rows << QStringLiteral("%1 %2 %3")
                    .arg(id.isNull() ? QStringLiteral("-") : id.toString(),
                         set.valueAt(row, column(QStringLiteral("name"))).toString(),
                         set.valueAt(row, column(QStringLiteral("telephone"))).toString());
    }
    return rows.join(QStringLiteral(", "));
}

void search(Query& query, const QString& name) {
    query.close();
    query.setParameterText(QStringLiteral("name"), name);
    query.open();
}

enum class Reader { Table, NameSearch, NarrowSearch, TableEditing };

// Opens the teachers table and returns it, or the name search for "A" over it.
RecordSet& openFor(DataComponents& data, Reader reader) {
    data.teachersTable.open();
    if (reader != Reader::NameSearch)
        return data.teachersTable;
    search(data.teachersQuery, QStringLiteral("A"));
    return data.teachersQuery;
}
enum class Write { Update, Delete };
enum class Damage { ReadOnlyFolder, Deleted, Replaced, MovedAway, DeletedInWriteAheadMode };

// Takes away the right to write in `folder` while it lives. Root writes anywhere, so
// a test run as root acts as the user nobody meanwhile (only the effective user changes,
// and it is changed back).
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder) : folder_(folder) {
        QFile::setPermissions(folder_, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                           QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            actsAsNobody_ = nobody && seteuid(nobody->pw_uid) == 0;
        }
    }
    ~ReadOnlyFolder() {
        if (actsAsNobody_ && seteuid(0) != 0)
            qFatal("cannot become root again");
        QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool holds() const { return geteuid() != 0; }

private:
    QString folder_;
    bool actsAsNobody_ = false;
};

} // namespace

Q_DECLARE_METATYPE(Reader)
Q_DECLARE_METATYPE(Write)
Q_DECLARE_METATYPE(Damage)

class RowWriteTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writeChangesExactlyOneRow_data();
    void writeChangesExactlyOneRow();
    void refusedWriteToTheFileSaysWhatHappened_data();
    void refusedWriteToTheFileSaysWhatHappened();
    void textNotUtf8KeepsItsBytes_data();
    void textNotUtf8KeepsItsBytes();
    void staleDeleteNeverErasesASavedChange_data();
    void staleDeleteNeverErasesASavedChange();
};

void RowWriteTest::writeChangesExactlyOneRow_data() {
    QTest::addColumn<QString>("schema");
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<int>("row");            // of the record set, after the search
    QTest::addColumn<Write>("write");        // an update sets the telephone to 9
    QTest::addColumn<QString>("otherWrite"); // by another program, after the rows were read
    QTest::addColumn<QString>("refusal");    // part of the message; empty when written
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("storedAfterPostAgain"); // empty: not posted again

    const QString changedElsewhere = QStringLiteral("was changed elsewhere");
    const QString notDeleted = QStringLiteral("so it was not deleted");
    const QString toldApart = QStringLiteral("cannot be told apart here; nothing was changed");
    const auto update = Write::Update;
    const auto remove = Write::Delete;

    QTest::newRow("NULL keys, update the second") << nullKeys << Reader::Table << 1 << update << ""
                                                  << ""
                                                  << "- A 1, - B 9, k C 1"
                                                  << "";
    QTest::newRow("NULL keys, update the first") << nullKeys << Reader::Table << 0 << update << ""
                                                 << ""
                                                 << "- A 9, - B 1, k C 1"
                                                 << "";
    QTest::newRow("NULL keys, delete the second") << nullKeys << Reader::Table << 1 << remove << ""
                                                  << ""
                                                  << "- A 1, k C 1"
                                                  << "";
    QTest::newRow("NULL keys, update through the name search")
        << nullKeys << Reader::NameSearch << 1 << update << ""
        << ""
        << "- A 1, - B 9, k C 1"
        << "";
    QTest::newRow("NULL keys, delete through the name search")
        << nullKeys << Reader::NameSearch << 1 << remove << ""
        << ""
        << "- A 1, k C 1"
        << "";
    QTest::newRow("NULL keys, update the second through a view")
        << nullKeysInAView << Reader::Table << 1 << update << ""
        << ""
        << "- A 1, - B 9, k C 1"
        << "";
    QTest::newRow("equal rows without a key, update the second")
        << equalRows << Reader::Table << 1 << update << ""
        << ""
        << "- A 1, - A 9"
        << "";
    QTest::newRow("equal rows without a key, delete one")
        << equalRows << Reader::Table << 1 << remove << ""
        << ""
        << "- A 1"
        << "";
    // The search cannot tell which is which, and need not: they are alike.
    QTest::newRow("equal rows without a key, update one through the name search")
        << equalRows << Reader::NameSearch << 1 << update << ""
        << ""
        << "- A 9, - A 1"
        << "";
    QTest::newRow("rows that differ only in a column not read, update refused")
        << equalButSchool << Reader::NarrowSearch << 0 << update << "" << toldApart
        << "- A 1, - A 1"
        << "- A 1, - A 1";
    QTest::newRow("rows that differ only in a column not read, delete refused")
        << equalButSchool << Reader::NarrowSearch << 0 << remove << "" << toldApart
        << "- A 1, - A 1"
        << "";
    QTest::newRow("key partly read, two rows share it, update refused")
        << nameAndSchoolKey << Reader::NarrowSearch << 0 << update << "" << toldApart
        << "- A 1, - A 1"
        << "- A 1, - A 1";
    QTest::newRow("key partly read, two rows share it, delete refused")
        << nameAndSchoolKey << Reader::NarrowSearch << 0 << remove << "" << toldApart
        << "- A 1, - A 1"
        << "";
    QTest::newRow("key changed elsewhere, then saved over")
        << nullKeys << Reader::Table << 2 << update << "UPDATE teacher SET id = 'k2' WHERE id = 'k'"
        << changedElsewhere << "- A 1, - B 1, k2 C 1"
        << "- A 1, - B 1, k2 C 9";
    QTest::newRow("key changed elsewhere, integer primary key")
        << ownKeys << Reader::Table << 1 << update << "UPDATE teacher SET id = 7 WHERE id = 2"
        << "deleted elsewhere"
        << "1 A 1, 3 C 1, 7 B 1"
        << "1 A 1, 3 C 1, 7 B 1";
    QTest::newRow("NULL key, row deleted elsewhere, delete refused")
        << nullKeys << Reader::Table << 1 << remove << "DELETE FROM teacher WHERE name = 'B'"
        << notDeleted << "- A 1, k C 1"
        << "";
}

void RowWriteTest::writeChangesExactlyOneRow() {
    QFETCH(QString, schema);
    QFETCH(Reader, reader);
    QFETCH(int, row);
    QFETCH(Write, write);
    QFETCH(QString, otherWrite);
    QFETCH(QString, refusal);
    QFETCH(QString, storedAfterPostAgain);
    TestDatabase db(schema);
    DataComponents data(db.path());
    data.teachersTable.open();
    Query narrow(
        QStringLiteral("narrowQuery"), data.connection,
        {QStringLiteral("select name, telephone from teacher"), QStringLiteral("where name=:name")},
        {Parameter{QStringLiteral("name"), 510, QVariant()}});
    RecordSet* set = &data.teachersTable;
    if (reader == Reader::NameSearch) {
        search(data.teachersQuery, data.teachersTable.valueAt(row, 1).toString());
        set = &data.teachersQuery;
        row = 0;
    } else if (reader == Reader::NarrowSearch) {
        search(narrow, QStringLiteral("A"));
        set = &narrow;
    }
    set->moveTo(row);
    const int rowsShown = set->recordCount();
    Field* telephone = set->fieldByName(QStringLiteral("telephone"));
    if (write == Write::Update) {
        set->edit();
        telephone->setText(QStringLiteral("9"));
    }
    if (!otherWrite.isEmpty())
        db.exec(otherWrite);

    QString error;
    try {
        if (write == Write::Update)
            set->post();
        else
            set->remove();
    } catch (const DataError& e) {
        error = e.message();
    }
    if (refusal.isEmpty()) {
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(set->state(), RecordState::Browse);
        // The table's rows, written through it or heard of, show what the file holds.
        QCOMPARE(shownRows(data.teachersTable), db.scalar(storedRows).toString());
    } else {
        QVERIFY2(error.contains(refusal), qPrintable(error));
        // The typed value stays; a refused delete shows the rows as the file holds them.
        QCOMPARE(stateName(set->state()),
                 write == Write::Update ? QStringLiteral("edit") : QStringLiteral("browse"));
        if (write == Write::Update) {
            QCOMPARE(telephone->asString(), QStringLiteral("9"));
            // Read again on the refusal: a row gone stays in view beside the file's rows
            // while it is being edited.
            const bool gone = error.contains(QLatin1String("deleted elsewhere"));
            QCOMPARE(set->recordCount(),
                     gone ? int(db.count(QStringLiteral("teacher"))) + 1 : rowsShown);
        } else if (set == &data.teachersTable) {
            QCOMPARE(shownRows(*set), db.scalar(storedRows).toString());
        }
    }
    QTEST(db.scalar(storedRows).toString(), "stored");

    if (storedAfterPostAgain.isEmpty())
        return;
    try {
        set->post();
    } catch (const DataError&) {
    }
    QCOMPARE(db.scalar(storedRows).toString(), storedAfterPostAgain);
}

void RowWriteTest::refusedWriteToTheFileSaysWhatHappened_data() {
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("told");    // part of the message
    QTest::addColumn<bool>("savedAgain"); // a second post, once the folder is writable again

    const QString folder =
        QStringLiteral("does not allow writing, so the journal that a save keeps "
                       "beside the file cannot be written");
    const QString moved =
        QStringLiteral("was deleted, moved or replaced by another program after Pellomar opened "
                       "it; the change was not saved, and nothing was written to a file now at "
                       "that place");
    QTest::newRow("read-only folder") << Damage::ReadOnlyFolder << folder << true;
    QTest::newRow("file deleted") << Damage::Deleted << moved << false;
    QTest::newRow("file replaced") << Damage::Replaced << moved << false;
    QTest::newRow("file moved away") << Damage::MovedAway << moved << false;
    QTest::newRow("file deleted, write-ahead journal")
        << Damage::DeletedInWriteAheadMode << moved << false;
}

void RowWriteTest::refusedWriteToTheFileSaysWhatHappened() {
    QFETCH(Damage, damage);
    QFETCH(QString, told);
    QFETCH(bool, savedAgain);
    const QString rows = QStringLiteral("(1, 'A', '1', 'S'), (2, 'B', '1', 'S')");
    TestDatabase db(teachers(QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"), rows));
    if (damage == Damage::DeletedInWriteAheadMode) {
        // The journal mode changes outside a transaction only.
        SqliteDatabase file;
        file.open(db.path());
        file.execute(QStringLiteral("PRAGMA journal_mode=WAL"));
    }
    DataComponents data(db.path());
    RecordSet& set = data.teachersTable;
    set.open();
    set.next();
    set.edit();
    Field* telephone = set.fieldByName(QStringLiteral("telephone"));
    telephone->setText(QStringLiteral("9"));

    const QByteArray path = QFile::encodeName(db.path());
    const QString elsewhere = db.path() + QStringLiteral(".elsewhere");
    std::unique_ptr<ReadOnlyFolder> readOnly;
    switch (damage) {
    case Damage::ReadOnlyFolder:
        readOnly = std::make_unique<ReadOnlyFolder>(db.folder());
        if (!readOnly->holds())
            QSKIP("run as root, and the user nobody is not there to take its place");
        break;
    case Damage::Deleted:
    case Damage::DeletedInWriteAheadMode:
        QVERIFY(QFile::remove(db.path()));
        break;
    case Damage::Replaced:
        // As a restore of a copy does: the copy is renamed over the file.
        QVERIFY(QFile::copy(db.path(), elsewhere));
        QCOMPARE(std::rename(QFile::encodeName(elsewhere).constData(), path.constData()), 0);
        break;
    case Damage::MovedAway:
        QCOMPARE(std::rename(path.constData(), QFile::encodeName(elsewhere).constData()), 0);
        break;
    }

    try {
        set.post();
        QFAIL("the write must be refused");
    } catch (const DataError& e) {
        QVERIFY2(e.message().contains(told), qPrintable(e.message()));
        QVERIFY2(e.message().contains(db.path()), qPrintable(e.message()));
    }
    readOnly.reset();
    QCOMPARE(set.state(), RecordState::Edit);
    QCOMPARE(telephone->asString(), QStringLiteral("9"));
    // Neither the file now at that place nor the one moved away holds the change.
    for (const QString& file : {db.path(), elsewhere}) {
        if (!QFile::exists(file))
            continue;
        SqliteDatabase stored;
        stored.open(file);
        SqliteStatement phone =
            stored.prepare(QStringLiteral("SELECT telephone FROM teacher WHERE id = 2"));
        QVERIFY(phone.step());
        QCOMPARE(phone.value(0).toString(), QStringLiteral("1"));
    }
    if (damage == Damage::Deleted)
        QVERIFY(!QFile::exists(db.path()));

    QString again;
    try {
        set.post();
    } catch (const DataError& e) {
        again = e.message();
    }
    QCOMPARE(again.isEmpty(), savedAgain);
    if (savedAgain)
        QCOMPARE(db.scalar(QStringLiteral("SELECT telephone FROM teacher WHERE id = 2")).toString(),
                 QStringLiteral("9"));
}

namespace {

// Another program wrote the school and the remark in GBK (中学, 备注), bytes that are not
// UTF-8; the name and telephone are plain text.
QString gbkTeacher(const QString& id) {
    return teachers(id, QStringLiteral("(1, 'A', '1', CAST(X'D6D0D1A7' AS TEXT))")) +
           QStringLiteral("UPDATE teacher SET mymemo = CAST(X'B1B8D7A2' AS TEXT);");
}

// The row's bytes as the file holds them, and the type of the GBK columns.
const QString storedBytes =
    QStringLiteral("SELECT group_concat(hex(name) || ' ' || hex(telephone) || ' ' || hex(school) "
                   "|| ' ' || hex(mymemo) || ' ' || typeof(school) || ' ' || typeof(mymemo), "
                   "', ') FROM teacher");

} // namespace

void RowWriteTest::textNotUtf8KeepsItsBytes_data() {
    QTest::addColumn<QString>("schema");
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<Write>("write");
    QTest::addColumn<QString>("column");     // the column an update changes
    QTest::addColumn<QString>("otherWrite"); // by another program, after the rows were read
    QTest::addColumn<QString>("stored");     // after the write, and a second post if refused

    const QString key = QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    const QString noKey = QStringLiteral("INTEGER"); // found by all its values
    const QString telephone = QStringLiteral("telephone");
    const QString school = QStringLiteral("school");
    // 41 = A, 39 = 9, 31 = 1, E696B0 = 新 in UTF-8.
    const QString telephoneChanged = QStringLiteral("41 39 D6D0D1A7 B1B8D7A2 text text");
    const QString schoolChanged = QStringLiteral("41 31 E696B0 B1B8D7A2 text text");
    const QString none;

    for (const auto& [schema, keyName] : {std::pair{key, "key"}, std::pair{noKey, "no key"}}) {
        for (const auto& [reader, readerName] :
             {std::pair{Reader::Table, "table"}, std::pair{Reader::NameSearch, "name search"}}) {
            const QByteArray name = QByteArray(keyName) + ", " + readerName;
            QTest::newRow(name + ", another column changed")
                << gbkTeacher(schema) << reader << Write::Update << telephone << none
                << telephoneChanged;
            QTest::newRow(name + ", that column changed")
                << gbkTeacher(schema) << reader << Write::Update << school << none << schoolChanged;
            QTest::newRow(name + ", deleted")
                << gbkTeacher(schema) << reader << Write::Delete << none << none << none;
        }
        QTest::newRow(QByteArray(keyName) + ", changed elsewhere, then saved over")
            << gbkTeacher(schema) << Reader::Table << Write::Update << telephone
            << "UPDATE teacher SET telephone = '2'" << telephoneChanged;
    }
}

void RowWriteTest::textNotUtf8KeepsItsBytes() {
    QFETCH(QString, schema);
    QFETCH(Reader, reader);
    QFETCH(Write, write);
    QFETCH(QString, column);
    QFETCH(QString, otherWrite);
    TestDatabase db(schema);
    DataComponents data(db.path());
    RecordSet* set = &openFor(data, reader);
    QCOMPARE(set->recordCount(), 1);
    if (write == Write::Update) {
        set->edit();
        set->fieldByName(column)->setText(column == QLatin1String("school") ? QStringLiteral("新")
                                                                            : QStringLiteral("9"));
    }
    if (!otherWrite.isEmpty())
        db.exec(otherWrite);

    try {
        if (write == Write::Delete) {
            set->remove();
        } else {
            try {
                set->post();
            } catch (const DataError& e) {
                QVERIFY2(!otherWrite.isEmpty(), qPrintable(e.message()));
                // As the message says: 确定 again saves the typed value over the stored one.
                QVERIFY2(e.message().contains(QLatin1String("changed elsewhere")),
                         qPrintable(e.message()));
                set->post();
            }
        }
    } catch (const DataError& e) {
        QFAIL(qPrintable(e.message()));
    }
    QCOMPARE(set->state(), RecordState::Browse);
    QTEST(db.scalar(storedBytes).toString(), "stored");
    if (write == Write::Delete) {
        QCOMPARE(db.count(QStringLiteral("teacher")), 0);
        QCOMPARE(data.teachersTable.recordCount(), 0);
        return;
    }

    // The table's row, written through it or heard of, still writes as the file holds it.
    data.teachersTable.first();
    data.teachersTable.edit();
    data.teachersTable.fieldByName(QStringLiteral("name"))->setText(QStringLiteral("B"));
    try {
        data.teachersTable.post();
    } catch (const DataError& e) {
        QFAIL(qPrintable(e.message()));
    }
    QString expected;
    QFETCH(QString, stored);
    expected = stored;
    expected.replace(0, 2, QStringLiteral("42")); // B
    QCOMPARE(db.scalar(storedBytes).toString(), expected);
}

void RowWriteTest::staleDeleteNeverErasesASavedChange_data() {
    QTest::addColumn<QString>("schema");
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<QString>("otherWrite"); // by another program, after the rows were read
    QTest::addColumn<QString>("stored");     // id, name and telephone of the rows in the file
    QTest::addColumn<QString>("shown");      // the telephone shown after a refusal

    const QString unchanged;
    const QString telephoneSaved = QStringLiteral("UPDATE teacher SET telephone = '5'");
    const QString schoolSaved = QStringLiteral("UPDATE teacher SET school = 'S2'");
    const QString memoWritten = QStringLiteral("UPDATE teacher SET mymemo = 'note'");
    const QString deleted = QStringLiteral("DELETE FROM teacher");
    // One row: the program's own key, no key at all, and GBK bytes in school and remark.
    const QString key = teachers(QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"),
                                 QStringLiteral("(1, 'A', '1', 'S')"));
    const QString noKey =
        teachers(QStringLiteral("INTEGER"), QStringLiteral("(NULL, 'A', '1', NULL)"));
    const QString gbk = gbkTeacher(QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"));

    for (const auto& [reader, readerName] :
         {std::pair{Reader::Table, "table"}, std::pair{Reader::NameSearch, "name search"},
          std::pair{Reader::TableEditing, "table while editing"}}) {
        const QByteArray name = QByteArray(readerName) + ": ";
        QTest::newRow(name + "unchanged, deleted") << key << reader << unchanged << ""
                                                   << "";
        QTest::newRow(name + "telephone saved elsewhere, refused")
            << key << reader << telephoneSaved << "1 A 5"
            << "5";
        QTest::newRow(name + "school saved elsewhere, refused")
            << key << reader << schoolSaved << "1 A 1"
            << "1";
        QTest::newRow(name + "deleted elsewhere, refused") << key << reader << deleted << ""
                                                           << "";
        QTest::newRow(name + "NULLs, no key, unchanged, deleted")
            << noKey << reader << unchanged << ""
            << "";
        QTest::newRow(name + "NULLs, no key, telephone saved elsewhere, refused")
            << noKey << reader << telephoneSaved << "- A 5"
            << "5";
        QTest::newRow(name + "remark written where it was NULL, refused")
            << key << reader << memoWritten << "1 A 1"
            << "1";
        QTest::newRow(name + "GBK bytes, unchanged, deleted") << gbk << reader << unchanged << ""
                                                              << "";
        QTest::newRow(name + "GBK bytes, telephone saved elsewhere, refused")
            << gbk << reader << telephoneSaved << "1 A 5"
            << "5";
    }
}

void RowWriteTest::staleDeleteNeverErasesASavedChange() {
    // Window A saves a change while window B still shows the row as it was: B's delete
    // must not erase A's change, and B then shows the row as it is.
    QFETCH(QString, schema);
    QFETCH(Reader, reader);
    QFETCH(QString, otherWrite);
    QFETCH(QString, shown);
    TestDatabase db(schema);
    DataComponents data(db.path());
    RecordSet* set = &openFor(data, reader);
    if (reader == Reader::TableEditing) {
        set->edit();
        set->fieldByName(QStringLiteral("name"))->setText(QStringLiteral("typed"));
    }
    QCOMPARE(set->recordCount(), 1);
    if (!otherWrite.isEmpty()) {
        DataComponents other(db.path());
        other.teachersTable.open();
        if (otherWrite == QLatin1String("DELETE FROM teacher"))
            other.teachersTable.remove();
        else
            db.exec(otherWrite);
    }

    QString error;
    try {
        set->remove();
    } catch (const DataError& e) {
        error = e.message();
    }
    QTEST(db.scalar(storedRows).toString(), "stored");
    // An edit of a row still there stays, with what was typed.
    const bool editKept = reader == Reader::TableEditing && !shown.isEmpty();
    QCOMPARE(set->state(), editKept ? RecordState::Edit : RecordState::Browse);
    if (editKept)
        QCOMPARE(set->fieldByName(QStringLiteral("name"))->asString(), QStringLiteral("typed"));
    if (otherWrite.isEmpty()) {
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(set->recordCount(), 0);
    } else {
        QCOMPARE(error, QStringLiteral("The record was changed or deleted elsewhere (by another "
                                       "program, or through a name search) after it was read, so "
                                       "it was not deleted"));
        QCOMPARE(set->recordCount(), shown.isEmpty() ? 0 : 1);
        if (!shown.isEmpty())
            QCOMPARE(set->fieldByName(QStringLiteral("telephone"))->asString(), shown);
    }
    // The table shows what the file holds, whichever record set deleted.
    if (!editKept)
        QCOMPARE(shownRows(data.teachersTable), db.scalar(storedRows).toString());
}

PELLOMAR_GUILESS_TEST_MAIN(RowWriteTest)
#include "RowWriteTest.moc"
