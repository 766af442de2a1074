/*
 * Tests how Field turns typed text into stored values and stored values into shown text. Tables
 * come from Schema::createTables() or from kinds, a student table with columns of many declared
 * types; DataComponents opens the file, and the editing tests set a field, post and mostly read
 * the file back through TestDatabase. Dates go through ShortDate, which follows the process-wide
 * default QLocale, so those tests set a locale first and cleanup() resets it. A refused text
 * raises DataError and leaves the old value in place.
 */
#include "DataComponents.h"
#include "DataError.h"
#include "ShortDate.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QtTest>

namespace {

// A student table whose columns cover the kinds a default field can take.
const QString kinds = QStringLiteral(R"(
CREATE TABLE student (id INTEGER PRIMARY KEY AUTOINCREMENT, myyear SMALLINT, age INTEGER,
  big BIGINT, small TINYINT, tuition DECIMAL(10,2), ratio REAL, name VARCHAR(10),
  born DATE, done BOOLEAN, schedual TEXT, at TIME, stamp DATETIME);
INSERT INTO student (myyear, schedual) VALUES (2025, NULL);
)");

// One classmate born on `birthday` (ISO), with the classmates' table open.
struct OneClassmate {
    explicit OneClassmate(const QString& birthday)
        : db(Schema::createTables() +
             QStringLiteral("INSERT INTO mystudents (name, birthday) VALUES ('陈', '%1');")
                 .arg(birthday)),
          data(db.path()) {
        data.classmatesTable.open();
    }
    Field* birthday() const { return data.classmatesTable.fieldByName(QStringLiteral("birthday")); }

    // Members are built in declaration order and destroyed in reverse: db has to stand before
    // data, which takes its path and must be gone before the file is.
    TestDatabase db;
    DataComponents data;
};

} // namespace

class FieldConversionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function and data row, also after a failed or early-ended
    // one, so a locale set by one test doesn't reach the next.
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void columnTypesGiveKinds_data();
    void columnTypesGiveKinds();
    void typedTextIsConverted_data();
    void typedTextIsConverted();
    void datesFollowTheShortFormat_data();
    void datesFollowTheShortFormat();
    void cLocaleUsesIsoDates();
    void storedDatesSurviveTheShortFormat_data();
    void storedDatesSurviveTheShortFormat();
    void twoDigitYearsLieWithinFiftyYears_data();
    void twoDigitYearsLieWithinFiftyYears();
    void longTextIsCutToTheFieldSize();
    void textIsCutBetweenCharacters_data();
    void textIsCutBetweenCharacters();
    void memoShowsItsKindName();
    void displayNameIsTheLabelElseTheFieldName();
};

void FieldConversionTest::columnTypesGiveKinds_data() {
    QTest::addColumn<QString>("declared");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("size");
    QTest::newRow("varchar") << "VARCHAR(50)"
                             << "WideString" << 50;
    // Type names are matched without regard to case, and blanks inside the parentheses are
    // ignored.
    QTest::newRow("nvarchar") << "nvarchar( 7 )"
                              << "WideString" << 7;
    // A length makes TEXT a sized string; the plain TEXT of the next row becomes a Memo with size
    // 0.
    QTest::newRow("sized text") << "TEXT(20)"
                                << "WideString" << 20;
    QTest::newRow("text") << "TEXT"
                          << "Memo" << 0;
    QTest::newRow("memo") << "MEMO"
                          << "Memo" << 0;
    QTest::newRow("date") << "DATE"
                          << "Date" << 0;
    QTest::newRow("datetime") << "DATETIME"
                              << "DateTime" << 0;
    QTest::newRow("smallint") << "SMALLINT"
                              << "SmallInt" << 0;
    QTest::newRow("integer") << "INTEGER"
                             << "Integer" << 0;
    QTest::newRow("bigint") << "BIGINT"
                            << "LargeInt" << 0;
    // BYTE gets the kind Word, whose range is 0 to 65535 and not 0 to 255; typedTextIsConverted
    // expects that same range for a TINYINT column.
    QTest::newRow("byte") << "BYTE"
                          << "Word" << 0;
    // The 10 and 2 aren't taken as a size, which stays 0 for numbers.
    QTest::newRow("decimal") << "DECIMAL(10,2)"
                             << "BCD" << 0;
    QTest::newRow("double") << "DOUBLE"
                            << "Float" << 0;
    QTest::newRow("boolean") << "BOOLEAN"
                             << "Boolean" << 0;
    QTest::newRow("blob") << "BLOB"
                          << "Blob" << 0;
    QTest::newRow("none") << ""
                          << "Variant" << 0;
}

void FieldConversionTest::columnTypesGiveKinds() {
    QFETCH(QString, declared);
    const ColumnType type = columnTypeFromDeclared(declared, false);
    QTEST(fieldKindName(type.kind), "kind");
    QTEST(type.size, "size");
}

void FieldConversionTest::typedTextIsConverted_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    // For a refused text this is the value from before: 2025 for myyear, as inserted by kinds, and
    // nothing for the other columns, which are NULL.
    QTest::addColumn<QString>("shown"); // display text afterwards
    QTest::addColumn<QString>("error");
    QTest::newRow("year") << "myyear"
                          << "2026"
                          << "2026"
                          << "";
    // What's shown is made from the number, not from the typed text, so the plus sign goes.
    QTest::newRow("year with sign") << "myyear"
                                    << "+12"
                                    << "12"
                                    << "";
    QTest::newRow("year emptied") << "myyear"
                                  << ""
                                  << ""
                                  << "";
    // Chinese input methods often type full-width digits, point and signs.
    QTest::newRow("year full-width") << "myyear"
                                     << "２０２６"
                                     << "2026"
                                     << "";
    QTest::newRow("year full-width sign") << "myyear"
                                          << "＋１２"
                                          << "12"
                                          << "";
    // Full-width digits are accepted, but these are numerals written as characters, which aren't
    // digits.
    QTest::newRow("year letters") << "myyear"
                                  << "二〇二六"
                                  << "2025"
                                  << "'二〇二六' is not a valid integer value for field 'myyear'";
    // 40000 is a number but beyond 16 bits, so the message names the range rather than calling the
    // text invalid.
    QTest::newRow("year out of range")
        << "myyear"
        << "40000"
        << "2025"
        << "40000 is not a valid value for field 'myyear'. The allowed range is -32768 to 32767";
    QTest::newRow("integer out of range") << "age"
                                          << "3000000000"
                                          << ""
                                          << "3000000000 is not a valid value for field 'age'. The "
                                             "allowed range is -2147483648 to 2147483647";
    QTest::newRow("byte negative")
        << "small"
        << "-1"
        << ""
        << "-1 is not a valid value for field 'small'. The allowed range is 0 to 65535";
    // Too large for a 64-bit integer, the text can't become a number at all, so there is no value
    // to hold against a range and the message is the one for invalid text.
    QTest::newRow("bigint beyond 64 bits")
        << "big"
        << "99999999999999999999"
        << ""
        << "'99999999999999999999' is not a valid integer value for field 'big'";
    // Each whole-number kind takes its lowest and highest value, and not one beyond.
    const struct {
        const char* kind;
        const char* column;
        const char* before; // shown before the refused text
        QString low;
        QString high;
    } kinds[] = {
        {"SmallInt", "myyear", "2025", QStringLiteral("-32768"), QStringLiteral("32767")},
        {"Word", "small", "", QStringLiteral("0"), QStringLiteral("65535")},
        {"Integer", "age", "", QStringLiteral("-2147483648"), QStringLiteral("2147483647")},
    };
    // kinds is the local array here and hides the SQL string of that name. LargeInt isn't in it:
    // one step past its limits doesn't fit the 64-bit numbers used below, so its rows are spelled
    // out after the loop.
    for (const auto& k : kinds) {
        const QString name = QLatin1String(k.kind);
        // The four arguments are put in at once, so the literal %1 given as the first survives as
        // a place for the refused number, filled in by refused.arg() below.
        const QString refused =
            QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3 to %4")
                .arg(QStringLiteral("%1"), QLatin1String(k.column), k.low, k.high);
        // Worked out in 64 bits, where even the Integer limits have room: -2147483648 gives
        // -2147483649.
        const QString belowLow = QString::number(k.low.toLongLong() - 1);
        const QString aboveHigh = QString::number(k.high.toLongLong() + 1);
        QTest::newRow(qPrintable(name + QStringLiteral(" lowest")))
            << k.column << k.low << k.low << "";
        QTest::newRow(qPrintable(name + QStringLiteral(" below the lowest")))
            << k.column << belowLow << k.before << refused.arg(belowLow);
        QTest::newRow(qPrintable(name + QStringLiteral(" highest")))
            << k.column << k.high << k.high << "";
        QTest::newRow(qPrintable(name + QStringLiteral(" above the highest")))
            << k.column << aboveHigh << k.before << refused.arg(aboveHigh);
    }
    QTest::newRow("LargeInt lowest") << "big"
                                     << "-9223372036854775808"
                                     << "-9223372036854775808"
                                     << "";
    QTest::newRow("LargeInt highest") << "big"
                                      << "9223372036854775807"
                                      << "9223372036854775807"
                                      << "";
    QTest::newRow("LargeInt below the lowest")
        << "big"
        << "-9223372036854775809"
        << ""
        << "'-9223372036854775809' is not a valid integer value for field 'big'";
    QTest::newRow("LargeInt above the highest")
        << "big"
        << "9223372036854775808"
        << ""
        << "'9223372036854775808' is not a valid integer value for field 'big'";
    // The declared two decimals don't pad the text: 1200.5 stays as it is.
    QTest::newRow("decimal") << "tuition"
                             << "1200.5"
                             << "1200.5"
                             << "";
    QTest::newRow("decimal full-width") << "tuition"
                                        << "１２００．５"
                                        << "1200.5"
                                        << "";
    // A unit belongs to the fields that declare one (分 for points), not to an amount.
    QTest::newRow("decimal with a unit") << "tuition"
                                         << "1200分"
                                         << ""
                                         << "'1200分' is not a valid floating point value for "
                                            "field 'tuition'";
    QTest::newRow("exponent") << "ratio"
                              << "1e3"
                              << "1000"
                              << "";
    QTest::newRow("decimal letters")
        << "tuition"
        << "12元"
        << ""
        << "'12元' is not a valid floating point value for field 'tuition'";
    // The locale reads these as numbers; no amount of money is one.
    for (const char* notANumber : {"inf", "-inf", "nan"})
        QTest::addRow("decimal %s", notANumber)
            << "tuition" << notANumber << ""
            << QStringLiteral("'%1' is not a valid floating point value for field 'tuition'")
                   .arg(QLatin1String(notANumber));
    // Blanks aren't the same as empty: an empty text clears the field, a blank one is refused,
    // with the message quoting it as typed.
    QTest::newRow("date of blanks") << "born"
                                    << " "
                                    << ""
                                    << "' ' is not a valid date";
    QTest::newRow("date emptied") << "born"
                                  << ""
                                  << ""
                                  << "";
    QTest::newRow("time") << "at"
                          << "8:05"
                          << "08:05:00"
                          << "";
    QTest::newRow("time of blanks") << "at"
                                    << "  "
                                    << ""
                                    << "'  ' is not a valid time";
    QTest::newRow("date and time of blanks") << "stamp"
                                             << "\t"
                                             << ""
                                             << "'\t' is not a valid date and time";
    QTest::newRow("date and time emptied") << "stamp"
                                           << ""
                                           << ""
                                           << "";
    QTest::newRow("boolean") << "done"
                             << "true"
                             << "True"
                             << "";
    QTest::newRow("boolean bad") << "done"
                                 << "maybe"
                                 << ""
                                 << "'maybe' is not a valid boolean value for field 'done'";
}

void FieldConversionTest::typedTextIsConverted() {
    QFETCH(QString, column);
    QFETCH(QString, text);
    TestDatabase db(kinds);
    DataComponents data(db.path());
    data.studyTable.open();
    data.studyTable.edit();
    Field* field = data.studyTable.fieldByName(column);
    QString error;
    // An accepted text leaves error empty, so the same comparison covers rows that expect success
    // and rows that expect a refusal.
    try {
        field->setText(text);
    } catch (const DataError& e) {
        error = e.message();
    }
    QTEST(error, "error");
    QTEST(field->displayText(), "shown");
    // Posting must also work after a refusal: the bad text was never taken over, so the record
    // still holds its old value.
    data.studyTable.post();
    QCOMPARE(data.studyTable.state(), RecordState::Browse);
}

void FieldConversionTest::datesFollowTheShortFormat_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored"); // empty: no value; "error": refused
    QTest::newRow("date") << "2015/3/12"
                          << "2015-03-12";
    QTest::newRow("padded") << "2015/03/02"
                            << "2015-03-02";
    QTest::newRow("other separator") << "2015-3-12"
                                     << "2015-03-12";
    QTest::newRow("two-digit year") << "15/3/12"
                                    << "2015-03-12";
    QTest::newRow("empty clears") << ""
                                  << "";
    QTest::newRow("blanks") << "  "
                            << "error";
    QTest::newRow("31 February") << "2026/2/31"
                                 << "error";
    QTest::newRow("letters") << "abc"
                             << "error";
    QTest::newRow("month 13") << "13/13/13"
                              << "error";
    QTest::newRow("two parts") << "2015/3"
                               << "error";
    QTest::newRow("Chinese") << "2015年3月8日"
                             << "2015-03-08";
    // Spaces around the numbers are allowed and the closing 日 may be left out, but the day itself
    // may not, as the last row shows.
    QTest::newRow("Chinese spaced, no 日") << " 2015 年 3 月 8 "
                                           << "2015-03-08";
    QTest::newRow("dots") << "2015.3.8"
                          << "2015-03-08";
    // Without separators, eight digits are read as four for the year and two each for month and
    // day; the seven digits below are refused.
    QTest::newRow("eight digits") << "20150308"
                                  << "2015-03-08";
    QTest::newRow("eight digits, no such day") << "20150230"
                                               << "error";
    QTest::newRow("Chinese, no such day") << "2015年2月30日"
                                          << "error";
    QTest::newRow("seven digits") << "2015038"
                                  << "error";
    QTest::newRow("Chinese without day") << "2015年3月"
                                         << "error";
}

void FieldConversionTest::datesFollowTheShortFormat() {
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    // The expected texts rest on this format, so locale data with another one fails here, with a
    // clear cause, and not in the checks further down.
    QCOMPARE(ShortDate::format(), QStringLiteral("yyyy/M/d"));
    OneClassmate classmate(QStringLiteral("2014-11-02"));
    const TestDatabase& db = classmate.db;
    DataComponents& data = classmate.data;
    Field* birthday = classmate.birthday();
    QCOMPARE(birthday->displayText(), QStringLiteral("2014/11/2"));
    data.classmatesTable.edit();
    try {
        birthday->setText(text);
        QVERIFY(stored != QLatin1String("error"));
    } catch (const DataError& e) {
        QCOMPARE(stored, QStringLiteral("error"));
        QCOMPARE(e.message(), QStringLiteral("'%1' is not a valid date").arg(text));
        // A refusal leaves the old date in the field. The return below then skips post() and the
        // look into the file, which concern accepted texts.
        QCOMPARE(birthday->displayText(), QStringLiteral("2014/11/2"));
        return;
    }
    data.classmatesTable.post();
    const QVariant inFile = db.scalar(QStringLiteral("SELECT birthday FROM mystudents"));
    // A NULL in the file is taken as empty text; QCOMPARE treats a null and an empty QString as
    // equal, so this matches rows that expect no value.
    QCOMPARE(inFile.isNull() ? QString() : inFile.toString(), stored);
}

void FieldConversionTest::cLocaleUsesIsoDates() {
    QLocale::setDefault(QLocale::c());
    QCOMPARE(ShortDate::format(), QStringLiteral("yyyy-MM-dd"));
    QCOMPARE(ShortDate::toText(QDate(2026, 1, 5)), QStringLiteral("2026-01-05"));
    QCOMPARE(ShortDate::parse(QStringLiteral("2026-01-05")),
             std::optional<QDate>(QDate(2026, 1, 5)));
    // Year-first forms are read whatever the locale's order.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(ShortDate::parse(QStringLiteral("2015年3月8日")),
             std::optional<QDate>(QDate(2015, 3, 8)));
    // In German order the day comes first, so this is 8 March and not 3 August.
    QCOMPARE(ShortDate::parse(QStringLiteral("8.3.2015")), std::optional<QDate>(QDate(2015, 3, 8)));
}

void FieldConversionTest::storedDatesSurviveTheShortFormat_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("shown");     // 1960-05-01
    QTest::addColumn<QString>("typed");     // two year digits
    QTest::addColumn<QString>("typedDate"); // as stored
    // The year is shown with four digits even where the locale's short format has two. Shown as
    // 60, it would be read back in 2026 as 2060, just 34 years ahead, and saving an untouched date
    // would change it.
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << "5/1/1960"
                           << "5/1/20"
                           << "2020-05-01";
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << "01.05.1960"
                           << "1.5.20"
                           << "2020-05-01";
    QTest::newRow("zh_CN") << QLocale(QLocale::Chinese, QLocale::China) << "1960/5/1"
                           << "20/5/1"
                           << "2020-05-01";
}

void FieldConversionTest::storedDatesSurviveTheShortFormat() {
    QFETCH(QLocale, locale);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QLocale::setDefault(locale);
    OneClassmate classmate(QStringLiteral("1960-05-01"));
    const TestDatabase& db = classmate.db;
    DataComponents& data = classmate.data;
    Field* birthday = classmate.birthday();
    QCOMPARE(birthday->displayText(), shown);
    // Written back as shown, the date stays what it was.
    data.classmatesTable.edit();
    // Feeds the field its own edit text: writing and reading a date have to be exact inverses,
    // even for a year more than fifty years back.
    birthday->setText(birthday->editText());
    data.classmatesTable.post();
    QCOMPARE(db.scalar(QStringLiteral("SELECT birthday FROM mystudents")).toString(),
             QStringLiteral("1960-05-01"));
    // Two typed year digits still name a year within fifty years of today.
    data.classmatesTable.edit();
    birthday->setText(typed);
    data.classmatesTable.post();
    QTEST(db.scalar(QStringLiteral("SELECT birthday FROM mystudents")).toString(), "typedDate");
}

void FieldConversionTest::twoDigitYearsLieWithinFiftyYears_data() {
    QTest::addColumn<int>("thisYear");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("this year") << 2026 << "26/3/1" << QDate(2026, 3, 1);
    // 76 lies fifty years from 2026 either way, as 1976 or 2076; the year in the current century
    // wins.
    QTest::newRow("fifty years ahead") << 2026 << "76/3/1" << QDate(2076, 3, 1);
    // 2077 would be 51 years ahead, so a century is taken off.
    QTest::newRow("fifty-one years ahead is past") << 2026 << "77/3/1" << QDate(1977, 3, 1);
    QTest::newRow("start of the century") << 2026 << "00/3/1" << QDate(2000, 3, 1);
    // The same tie from the other side: of 2010 and 2110, the one in the century of 2060 wins.
    QTest::newRow("fifty years back") << 2060 << "10/3/1" << QDate(2010, 3, 1);
    // 2009 would be 51 years back, so a century is added.
    QTest::newRow("fifty-one years back is ahead") << 2060 << "09/3/1" << QDate(2109, 3, 1);
    QTest::newRow("four digits stay") << 2026 << "1977/3/1" << QDate(1977, 3, 1);
}

void FieldConversionTest::twoDigitYearsLieWithinFiftyYears() {
    QFETCH(int, thisYear);
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    // thisYear is passed in so that the result doesn't depend on the clock. A refused text becomes
    // an invalid QDate, which equals none of the expected dates.
    QTEST(ShortDate::parse(text, thisYear).value_or(QDate()), "date");
}

void FieldConversionTest::longTextIsCutToTheFieldSize() {
    // SQLite doesn't enforce a declared length, so the INSERT can store 60 characters in a column
    // whose field cuts typed text to 50.
    TestDatabase db(
        Schema::createTables() +
        QStringLiteral("CREATE TABLE t2 (x INT); INSERT INTO teacher (name, address) VALUES "
                       "('A', '%1');")
            .arg(QString(60, QLatin1Char('s'))));
    DataComponents data(db.path());
    data.teachersTable.open();
    Field* address = data.teachersTable.fieldByName(QStringLiteral("address"));
    QCOMPARE(address->asString().size(), 60); // stored text shows in full
    data.teachersTable.edit();
    address->setText(QString(60, QChar(u'路')));
    data.teachersTable.post();
    QCOMPARE(db.scalar(QStringLiteral("SELECT address FROM teacher")).toString(),
             QString(50, QChar(u'路')));
}

void FieldConversionTest::textIsCutBetweenCharacters_data() {
    // The column name holds 10 UTF-16 units.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // Nine letters and an emoji of two units make 11. A cut at 10 would keep half a surrogate
    // pair, so the emoji goes whole.
    QTest::newRow("emoji over the size")
        << QStringLiteral("aaaaaaaaa😀") << QStringLiteral("aaaaaaaaa");
    // Eight letters and two units are exactly 10, so nothing is cut.
    QTest::newRow("emoji up to the size")
        << QStringLiteral("aaaaaaaa😀") << QStringLiteral("aaaaaaaa😀");
    // Seven letters, two units for the hand and two for its tone make 11. The hand alone would
    // fit, but it forms one visible character with the tone and goes with it.
    QTest::newRow("emoji with a skin tone")
        << QStringLiteral("aaaaaaa👍🏽") << QStringLiteral("aaaaaaa");
    // Three emoji of two units and two joiners of one make 8, with the letters 11; the group is
    // dropped as one.
    QTest::newRow("family of joined emoji")
        << QStringLiteral("aaa👨‍👩‍👧") << QStringLiteral("aaa");
    // A flag is two regional indicators of two units each, 13 units with the letters.
    QTest::newRow("flag") << QStringLiteral("aaaaaaaaa🇨🇳") << QStringLiteral("aaaaaaaaa");
    // Eight letters, the e and two accents make 11. Cutting off one accent would fit but change
    // the character, so the e goes too.
    QTest::newRow("combining marks")
        << QStringLiteral("aaaaaaaae\u0301\u0301") << QStringLiteral("aaaaaaaa");
    QTest::newRow("Chinese") << QStringLiteral("一二三四五六七八九十百千")
                             << QStringLiteral("一二三四五六七八九十");
    // This character lies outside the BMP and takes two units, so nine plus two exceed the size,
    // unlike the ten one-unit characters kept in the row above.
    QTest::newRow("rare Chinese beyond the BMP")
        << QStringLiteral("一二三四五六七八九𠀀") << QStringLiteral("一二三四五六七八九");
}

void FieldConversionTest::textIsCutBetweenCharacters() {
    QFETCH(QString, typed);
    TestDatabase db(kinds);
    DataComponents data(db.path());
    data.studyTable.open();
    data.studyTable.edit();
    data.studyTable.fieldByName(QStringLiteral("name"))->setText(typed);
    data.studyTable.post();
    QTEST(db.scalar(QStringLiteral("SELECT name FROM student")).toString(), "stored");
}

void FieldConversionTest::memoShowsItsKindName() {
    TestDatabase db(
        Schema::createTables() +
        QStringLiteral("INSERT INTO teacher (name, mymemo) VALUES ('A', NULL), ('B', '班主任');"));
    DataComponents data(db.path());
    data.teachersTable.open();
    Field* memo = data.teachersTable.fieldByName(QStringLiteral("mymemo"));
    // displayTextAt() takes a row index, so both rows are read while the table stays on the first.
    // The capitals mark the row that holds a text; the NULL one reads (Memo).
    QCOMPARE(memo->displayTextAt(0), QStringLiteral("(Memo)"));
    QCOMPARE(memo->displayTextAt(1), QStringLiteral("(MEMO)"));
    data.teachersTable.next();
    QCOMPARE(memo->asString(), QStringLiteral("班主任"));
}

// The table is never opened here, so labels, widths and visibility are there as soon as
// DataComponents exists.
void FieldConversionTest::displayNameIsTheLabelElseTheFieldName() {
    TestDatabase db;
    DataComponents data(db.path());
    // NAME finds the field name: the lookup ignores case.
    QCOMPARE(data.teachersTable.fieldByName(QStringLiteral("NAME"))->displayName(),
             QStringLiteral("姓名"));
    // No label is set for email, so its field name stands in.
    QCOMPARE(data.teachersTable.fieldByName(QStringLiteral("email"))->displayName(),
             QStringLiteral("email"));
    QCOMPARE(data.teachersTable.fieldByName(QStringLiteral("sex"))->displayWidth(), 2);
    QVERIFY(!data.teachersTable.fieldByName(QStringLiteral("mymemo"))->isVisible());
    QCOMPARE(data.teachersTable.fieldByName(QStringLiteral("name"))->objectName(),
             QStringLiteral("teachADOTablename"));
}

PELLOMAR_GUILESS_TEST_MAIN(FieldConversionTest)
#include "FieldConversionTest.moc"
