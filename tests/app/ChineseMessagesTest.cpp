/*
 * Provokes messages from many places in the program and checks that each comes out in Chinese. The
 * data table pairs a Source with a piece of the expected text; textsOf() sets up a fresh database,
 * causes that one failure or question and returns what the dialogs recorded. The catalogue is
 * installed once for the whole run, before the first message is made, since texts are translated
 * at the moment they are built.
 */
#include "Backups.h"
#include "DataComponents.h"
#include "DataError.h"
#include "DatabaseCheck.h"
#include "ErrorReport.h"
#include "LatinWords.h"
#include "NewDatabase.h"
#include "ReadmeText.h"
#include "RecordCommand.h"
#include "RecordingDialogs.h"
#include "SqliteError.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QTranslator>
#include <QtTest>

// Each source of a message speaks under the Chinese catalogue, with no Latin word outside
// the names that stay: a text that escaped translation shows up here.
class ChineseMessagesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void speaksChinese_data();
    void speaksChinese();

private:
    // A member, because the application keeps only a pointer to an installed translator and it has
    // to live through all the tests.
    QTranslator catalogue_;
};

namespace {

// Each value needs a case in textsOf() and a row in speaksChinese_data(); a value without a row is
// never tried.
enum class Source {
    DeleteTerm,
    DeleteClassmate,
    MissingReadme,
    BadDate,
    BadNumber,
    FieldInBrowse,
    ClosedTable,
    LockedFile,
    MissingFile,
    NotADatabase,
    ChangedElsewhere,
    UnknownError,
    NotPellomarDatabase,
    NewFileExists,
    UnsoundBackup,
};

// A database of another program beside `db`, for the checks to refuse.
QString foreignDatabase(const TestDatabase& db) {
    const QString path = db.folder() + QStringLiteral("/notes.db");
    QFile file(path);
    // Creates the file empty, because opening a path that does not exist is an error, as the
    // MissingFile case shows. SQLite accepts an empty file as a database without tables.
    if (file.open(QIODevice::WriteOnly))
        file.close();
    SqliteDatabase notes;
    notes.open(path);
    notes.execute(QStringLiteral("CREATE TABLE notes (text TEXT)"));
    return path;
}

// The texts a parent reads when `source` speaks: captions and messages.
QStringList textsOf(Source source) {
    // One term and one classmate are enough: the delete questions quote the year 2015 and the name
    // 陈, and the tables opened below stand on these rows.
    const TestDatabase db(
        Schema::createTables() +
        QStringLiteral("INSERT INTO student (myyear, name) VALUES (2015, '王丽华');"
                       "INSERT INTO mystudents (name, birthday) "
                       "VALUES ('陈', '2014-11-02');"));
    DataComponents data(db.path());
    // Has to exist before the switch, since the questions and errors are read from it.
    RecordingDialogs dialogs;
    try {
        switch (source) {
        case Source::DeleteTerm:
            data.studyTable.open();
            confirmDelete(data.studyTable);
            return dialogs.questions;
        case Source::DeleteClassmate:
            data.classmatesTable.open();
            confirmDelete(data.classmatesTable);
            return dialogs.questions;
        case Source::MissingReadme:
            ReadmeText::load(db.folder() + QStringLiteral("/readme.txt"));
            break;
        case Source::BadDate:
            data.classmatesTable.open();
            data.classmatesTable.edit();
            // February has no day 30, so the text looks like a date and still is none.
            data.classmatesTable.fieldByName(QStringLiteral("birthday"))
                ->setText(QStringLiteral("2015-02-30"));
            break;
        case Source::BadNumber:
            data.studyTable.open();
            data.studyTable.edit();
            data.studyTable.fieldByName(QStringLiteral("myyear"))->setText(QStringLiteral("abc"));
            break;
        case Source::FieldInBrowse:
            data.studyTable.open();
            // There is no edit() before this, unlike in the two cases above, so the field refuses
            // the text.
            data.studyTable.fieldByName(QStringLiteral("myyear"))->setText(QStringLiteral("2016"));
            break;
        case Source::ClosedTable:
            // The table has not been opened, so moving to the next record is the failure.
            data.studyTable.next();
            break;
        case Source::LockedFile:
            // Thrown directly, so the case needs no second connection that holds a real lock and
            // no wait for it to time out.
            throw FileLockedError(db.path(), 5);
        case Source::MissingFile: {
            SqliteDatabase missing;
            missing.open(db.folder() + QStringLiteral("/gone.db"));
            break;
        }
        case Source::NotADatabase: {
            QFile file(db.folder() + QStringLiteral("/text.db"));
            // 4096 bytes of text have no SQLite header. If the file cannot be written, the English
            // text returned fails the row and says why.
            if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(4096, 'x')) != 4096)
                return {QStringLiteral("cannot write the file")};
            file.close();
            SqliteDatabase foreign;
            foreign.open(file.fileName());
            break;
        }
        case Source::ChangedElsewhere:
            data.studyTable.open();
            data.studyTable.edit();
            data.studyTable.fieldByName(QStringLiteral("name"))->setText(QStringLiteral("李"));
            // Has to come between edit() and post(): the record was read as 王丽华, another
            // connection makes it 张, and post() then finds the row no longer as it was.
            db.exec(QStringLiteral("UPDATE student SET name = '张'"));
            data.studyTable.post();
            break;
        case Source::UnknownError:
            // An int is no std::exception and carries no text of its own, so the report has to
            // fall back on its general wording.
            reportException(std::make_exception_ptr(42));
            return dialogs.errors;
        case Source::NotPellomarDatabase: {
            SqliteDatabase notes;
            // This file is a proper database, so opening it succeeds and the refusal comes from
            // the check for the program's tables.
            notes.open(foreignDatabase(db));
            DatabaseCheck::requireProgramTables(notes);
            break;
        }
        case Source::NewFileExists:
            // The path is that of the test's own database, which already exists.
            createNewDatabase(db.path(), Schema::createTables());
            break;
        case Source::UnsoundBackup:
            // The foreign file stands in for a backup copy; the copy itself is refused, whatever
            // the target.
            Backups::restore(foreignDatabase(db), db.folder() + QStringLiteral("/restored.db"));
            break;
        }
    } catch (const ReadmeText::FileError& error) {
        // The readme error is taken by its own text and does not go through reportException(), so
        // the dialogs have no part in this case.
        return {QString::fromStdString(error.what())};
    } catch (...) {
        reportException(std::current_exception());
        return dialogs.errors;
    }
    // Reached when a case that should fail did not. The English words cannot match the expected
    // Chinese, so the row fails instead of passing unnoticed.
    return {QStringLiteral("no message")};
}

} // namespace

void ChineseMessagesTest::initTestCase() {
    QVERIFY(catalogue_.load(QStringLiteral(":/i18n/pellomar_zh_CN.qm")));
    QVERIFY(QCoreApplication::installTranslator(&catalogue_));
}

void ChineseMessagesTest::cleanupTestCase() {
    // Undoes initTestCase() while the catalogue still exists.
    QCoreApplication::removeTranslator(&catalogue_);
}

void ChineseMessagesTest::speaksChinese_data() {
    QTest::addColumn<Source>("source");
    // A piece of the message and not all of it, chosen so that it appears only in translation: a
    // sample date for the bad date, the field's caption for the bad number.
    QTest::addColumn<QString>("says");
    QTest::newRow("delete a term") << Source::DeleteTerm << "删除这条记录吗？（2015）";
    QTest::newRow("delete a classmate") << Source::DeleteClassmate << "删除这条记录吗？（陈）";
    QTest::newRow("missing readme") << Source::MissingReadme << "无法打开文件";
    QTest::newRow("bad date") << Source::BadDate << "2015年3月8日";
    QTest::newRow("bad number") << Source::BadNumber << "年份";
    QTest::newRow("field in browse") << Source::FieldInBrowse << "学习记录：";
    QTest::newRow("closed table") << Source::ClosedTable << "学习记录：";
    QTest::newRow("locked file") << Source::LockedFile << "锁定";
    QTest::newRow("missing file") << Source::MissingFile << "不存在";
    QTest::newRow("not a database") << Source::NotADatabase << "不是数据库文件";
    QTest::newRow("changed elsewhere") << Source::ChangedElsewhere << "确定";
    QTest::newRow("unknown error") << Source::UnknownError << "未知错误";
    QTest::newRow("not a Pellomar database")
        << Source::NotPellomarDatabase << "不是 Pellomar 数据库";
    QTest::newRow("new file over an existing one") << Source::NewFileExists << "已经存在";
    QTest::newRow("backup that fails the check") << Source::UnsoundBackup << "没有通过数据库检查";
}

void ChineseMessagesTest::speaksChinese() {
    QFETCH(Source, source);
    QFETCH(QString, says);
    const QStringList texts = textsOf(source);
    // One failure has to give one text; a second message for the same event fails here too.
    QCOMPARE(texts.size(), 1);
    const QString& text = texts.first();
    QVERIFY2(text.contains(says), qPrintable(text));
    // Catches a message that is translated in part: it may contain the expected piece and still
    // carry an English word, which is then listed before the full text.
    const QStringList stray = strayLatinWords(text);
    QVERIFY2(stray.isEmpty(), qPrintable(stray.join(u' ') + QLatin1Char('\n') + text));
}

PELLOMAR_TEST_MAIN(ChineseMessagesTest)
#include "ChineseMessagesTest.moc"
