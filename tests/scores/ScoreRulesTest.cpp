/*
 * Types scores into a table as a user would, and checks what is stored, what is refused and with
 * which words. Text is read when it is set on a field, where letters are refused at once; rules
 * about the record as a whole run when it is posted. Both refuse by throwing DataError. ScoreList
 * gives each run its own database, connection and table, and the check handed to it decides which
 * record rules are in force. Stored results are read back through TestDatabase, not from the
 * table's own records.
 */
#include "ScoreRules.h"
#include "Connection.h"
#include "DataError.h"
#include "DeclaredFields.h"
#include "Table.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QtTest>

#include <functional>

// The score table's refusals, on a record set with the scores grid's fields.
namespace {

// The score list with the scores grid's fields; `check` looks at each record before it is
// written, as the page sets it.
struct ScoreList {
    // The order of the members matters: the connection needs the database's path, and the table
    // needs the connection. They are built from top to bottom and destroyed in reverse, so a
    // member may only use those above it.
    TestDatabase db;
    Connection connection{QStringLiteral("stucon"), db.path()};
    Table scores{QStringLiteral("scoreADOQuery"), connection, QStringLiteral("score")};
    explicit ScoreList(std::function<void(RecordSet&)> check) {
        // Fields and check are set before open, so the table opens with them in place. An empty
        // check is allowed and leaves the record rules out.
        scores.setFieldDefs(DeclaredFields::scoreQuery());
        if (check)
            scores.setRecordCheck(std::move(check));
        scores.open();
    }
};

// The checks of every score list.
void checkScore(RecordSet& set) {
    ScoreRules::check(set);
}

// The score list of a page showing 2025 第二: its new records take that term.
void takeChosenTerm(RecordSet& set) {
    // Stands where checkScore does in the other lists, so a record is filled just before it is
    // written. checkScore itself does not run in these lists.
    ScoreRules::takeTerm(set, {2025, QStringLiteral("第二")});
}

} // namespace

class ScoreRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An empty score, fullmarks or ranking means that the field is not set at all. A refusal is
    // matched by its beginning, so a row may give just the first part of the message.
    void refusals_data() {
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("fullmarks");
        QTest::addColumn<QString>("ranking");
        QTest::addColumn<QString>("refusal"); // empty: stored
        QTest::newRow("95 of 100") << "95"
                                   << "100"
                                   << "3"
                                   << "";
        QTest::newRow("full marks exactly") << "150"
                                            << "150"
                                            << ""
                                            << "";
        QTest::newRow("0") << "0"
                           << ""
                           << "1"
                           << "";
        QTest::newRow("nothing but a subject") << ""
                                               << ""
                                               << ""
                                               << "";
        // As Chinese input methods type them: full-width digits and point, and 分.
        QTest::newRow("full-width") << "９５．５"
                                    << "１００"
                                    << "３"
                                    << "";
        // The unit may also follow a space: １５０ 分 is taken as 150, so 95 is within the full marks.
        QTest::newRow("with 分") << "95分"
                                 << "１５０ 分"
                                 << ""
                                 << "";
        QTest::newRow("below 0") << "-1"
                                 << "100"
                                 << ""
                                 << "Score cannot be below 0";
        QTest::newRow("above the full marks") << "100.5"
                                              << "100"
                                              << ""
                                              << "Score cannot be more than the full marks (100)";
        // With no full marks typed, the score is measured against 100, so 120 is too much.
        QTest::newRow("above the default full marks")
            << "120"
            << ""
            << ""
            << "Score cannot be more than the full marks (100)";
        QTest::newRow("above smaller full marks")
            << "31"
            << "30"
            << ""
            << "Score cannot be more than the full marks (30)";
        QTest::newRow("full marks 0") << ""
                                      << "0"
                                      << ""
                                      << "Full marks must be more than 0";
        // A score of 5 is also more than -10, but the message must be about the full marks, since
        // no score could fit them.
        QTest::newRow("full marks below 0") << "5"
                                            << "-10"
                                            << ""
                                            << "Full marks must be more than 0, not -10";
        QTest::newRow("ranking 0") << "90"
                                   << "100"
                                   << "0"
                                   << "Ranking must be 1 or more";
        QTest::newRow("ranking below 0") << ""
                                         << ""
                                         << "-3"
                                         << "Ranking must be 1 or more";
    }
    void refusals() {
        QFETCH(QString, score);
        QFETCH(QString, fullmarks);
        QFETCH(QString, ranking);
        QFETCH(QString, refusal);
        ScoreList list(checkScore);
        Table& scores = list.scores;
        const TestDatabase& db = list.db;

        scores.insert();
        // Year and term are filled in for every row because checkScore refuses a record without
        // them, and then even the rows meant to be stored would fail.
        scores.fieldByName(QStringLiteral("myyear"))->setText(QStringLiteral("2025"));
        scores.fieldByName(QStringLiteral("term"))->setText(QStringLiteral("第一"));
        scores.fieldByName(QStringLiteral("subject"))->setText(QStringLiteral("数学"));
        const QList<QPair<QString, QString>> typed{
            {"score", score}, {"fullmarks", fullmarks}, {"ranking", ranking}};
        for (const auto& [name, text] : typed)
            if (!text.isEmpty())
                scores.fieldByName(name)->setText(text);

        // A row meant to be stored is posted outside the try, so an unexpected DataError is not
        // caught here and fails the test.
        if (refusal.isEmpty()) {
            scores.post();
            QCOMPARE(db.count(QStringLiteral("score")), 1);
            return;
        }
        try {
            scores.post();
            QFAIL("stored");
        } catch (const DataError& error) {
            QVERIFY2(error.message().startsWith(refusal), qPrintable(error.message()));
        }
        // Nothing typed is lost: the record waits, as typed, to be corrected.
        QCOMPARE(scores.state(), RecordState::Insert);
        QCOMPARE(scores.fieldByName(QStringLiteral("subject"))->displayText(),
                 QStringLiteral("数学"));
        // A field that was not set gives empty edit text, so the blank columns compare equal too.
        for (const auto& [name, text] : typed)
            QCOMPARE(scores.fieldByName(name)->editText(), text);
        QCOMPARE(db.count(QStringLiteral("score")), 0);
    }

    void typedNumbersAreRead_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::addColumn<QString>("refusal");
        QTest::newRow("full-width") << "score"
                                    << "９５"
                                    << "95"
                                    << "";
        // Full-width digits and point become plain ones and the unit is dropped, so ８８．５分 is
        // stored as 88.5.
        QTest::newRow("full-width point and 分") << "score"
                                                 << "８８．５分"
                                                 << "88.5"
                                                 << "";
        QTest::newRow("full-width ranking") << "ranking"
                                            << "１２"
                                            << "12"
                                            << "";
        // The example fits the field: points, not an amount of money.
        QTest::newRow("letters in a score")
            << "score"
            << "95x"
            << ""
            << "'95x' is not a number for field 'Score'. Type a number such as 95 or 88.5";
        // A ranking must be a whole number, so its message and examples differ from the score's. A
        // 分 after a score is dropped, but 第 before a ranking is refused.
        QTest::newRow("letters in a ranking")
            << "ranking"
            << "第3"
            << ""
            << "'第3' is not a whole number for field 'Ranking'. Type a number such as 1 or 12";
    }
    void typedNumbersAreRead() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, refusal);
        // Without a check, a record that has no year or term can be posted, so the reading of the
        // number is tested alone.
        ScoreList list({});
        Table& scores = list.scores;
        const TestDatabase& db = list.db;
        scores.insert();
        try {
            // The refusal has to come from setText, before any post. The whole message is
            // compared, and it names the field by its label, such as 'Score', not by its column,
            // score.
            scores.fieldByName(field)->setText(typed);
            QVERIFY2(refusal.isEmpty(), "taken");
        } catch (const DataError& error) {
            QCOMPARE(error.message(), refusal);
            return;
        }
        scores.post();
        QCOMPARE(db.scalar(QStringLiteral("SELECT %1 FROM score").arg(field)).toString(), stored);
    }

    void everyScoreHasItsTerm_data() {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("refusal"); // empty: stored
        QTest::newRow("both") << "2025"
                              << "第一"
                              << "";
        QTest::newRow("no year") << ""
                                 << "第一"
                                 << "A score needs its year and term; Year is empty";
        QTest::newRow("no term") << "2025"
                                 << ""
                                 << "A score needs its year and term; Term is empty";
        // Two spaces count as empty, the same as no text at all.
        QTest::newRow("blank term") << "2025"
                                    << "  "
                                    << "A score needs its year and term; Term is empty";
    }
    void everyScoreHasItsTerm() {
        QFETCH(QString, year);
        QFETCH(QString, term);
        QFETCH(QString, refusal);
        ScoreList list(checkScore);
        Table& scores = list.scores;
        const TestDatabase& db = list.db;
        scores.insert();
        // Empty text is accepted by the field, and these lines stand outside the try: it is post
        // that has to refuse the record.
        scores.fieldByName(QStringLiteral("myyear"))->setText(year);
        scores.fieldByName(QStringLiteral("term"))->setText(term);
        scores.fieldByName(QStringLiteral("score"))->setText(QStringLiteral("95"));
        try {
            scores.post();
            QVERIFY2(refusal.isEmpty(), "stored");
            QCOMPARE(db.count(QStringLiteral("score")), 1);
        } catch (const DataError& error) {
            QVERIFY2(error.message().startsWith(refusal), qPrintable(error.message()));
            QCOMPARE(scores.state(), RecordState::Insert);
            QCOMPARE(db.count(QStringLiteral("score")), 0);
        }
    }

    // A year typed into a new score stays; only what is empty takes the chosen term's.
    void aTypedYearStays() {
        ScoreList chosen(takeChosenTerm);
        Table& scores = chosen.scores;
        const TestDatabase& db = chosen.db;
        scores.insert();
        scores.fieldByName(QStringLiteral("myyear"))->setText(QStringLiteral("2024"));
        // Year and term are filled one by one: the typed 2024 stays while the empty term becomes
        // 第二, although the chosen 第二 is that of 2025.
        scores.post();
        QCOMPARE(db.scalar(QStringLiteral("SELECT myyear || ' ' || term FROM score")).toString(),
                 QStringLiteral("2024 第二"));
    }

    void aNewRecordTakesTheChosenTerm() {
        ScoreList chosen(takeChosenTerm);
        Table& scores = chosen.scores;
        const TestDatabase& db = chosen.db;
        scores.insert();
        scores.fieldByName(QStringLiteral("score"))->setText(QStringLiteral("95"));
        scores.post();
        // An edit keeps the term it has.
        scores.edit();
        // The first post leaves the new record current, so the edit changes that one. The year
        // typed here must not be set back to the chosen 2025.
        scores.fieldByName(QStringLiteral("myyear"))->setText(QStringLiteral("2024"));
        scores.post();
        // In SQL, joining text with a null gives null, so a missing year or term would come back
        // as empty text and fail the comparison.
        QCOMPARE(db.scalar(QStringLiteral("SELECT myyear || ' ' || term FROM score")).toString(),
                 QStringLiteral("2024 第二"));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included after it;
// without that the test does not link.
PELLOMAR_GUILESS_TEST_MAIN(ScoreRulesTest)
#include "ScoreRulesTest.moc"
