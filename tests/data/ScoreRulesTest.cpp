/*
 * Posts score records through a Table and checks which are stored and which are refused, then
 * checks how a new record gets its year and term. Both tests build a Table on their own
 * TestDatabase, declare its fields and set the rule as the record check before opening it, so the
 * rule is reached through post() and not by a direct call. The refusals are driven by data rows
 * that hold the typed texts and the start of the expected message.
 */
#include "ScoreRules.h"
#include "Connection.h"
#include "DataError.h"
#include "DeclaredFields.h"
#include "Table.h"
#include "TestDatabase.h"

#include <QtTest>

// The score table's refusals, on a record set with the scores grid's fields.
class ScoreRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void refusals_data() {
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("fullmarks");
        QTest::addColumn<QString>("ranking");
        QTest::addColumn<QString>("refusal"); // empty: stored
        QTest::newRow("95 of 100") << "95"
                                   << "100"
                                   << "3"
                                   << "";
        // The limit is inclusive: a score equal to the full marks is stored.
        QTest::newRow("full marks exactly") << "150"
                                            << "150"
                                            << ""
                                            << "";
        // 0 is the lowest score stored, here with the full marks left out.
        QTest::newRow("0") << "0"
                           << ""
                           << "1"
                           << "";
        // The subject comes from refusals(), which sets it for every row.
        QTest::newRow("nothing but a subject") << ""
                                               << ""
                                               << ""
                                               << "";
        QTest::newRow("below 0") << "-1"
                                 << "100"
                                 << ""
                                 << "Score cannot be below 0";
        // The half mark matters: cut to a whole number, 100.5 would pass as 100.
        QTest::newRow("above the full marks") << "100.5"
                                              << "100"
                                              << ""
                                              << "Score cannot be more than the full marks (100)";
        // With no full marks typed, the score is held against 100, so 120 is refused.
        QTest::newRow("above the default full marks")
            << "120"
            << ""
            << ""
            << "Score cannot be more than the full marks (100)";
        // 31 would pass under the default of 100, so this shows that typed full marks take its
        // place.
        QTest::newRow("above smaller full marks")
            << "31"
            << "30"
            << ""
            << "Score cannot be more than the full marks (30)";
        // The full marks are checked even when there is no score to compare with them.
        QTest::newRow("full marks 0") << ""
                                      << "0"
                                      << ""
                                      << "Full marks must be more than 0";
        // The score of 5 is also above -10, yet the message expected is the one about the full
        // marks.
        QTest::newRow("full marks below 0") << "5"
                                            << "-10"
                                            << ""
                                            << "Full marks must be more than 0, not -10";
        QTest::newRow("ranking 0") << "90"
                                   << "100"
                                   << "0"
                                   << "Ranking must be 1 or more";
        // A ranking is checked without a score or full marks beside it.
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
        TestDatabase db;
        Connection connection(QStringLiteral("stucon"), db.path());
        Table scores(QStringLiteral("scoreADOQuery"), connection, QStringLiteral("score"));
        scores.setFieldDefs(DeclaredFields::scoreQuery());
        scores.setRecordCheck([](RecordSet& set) { ScoreRules::check(set); });
        scores.open();

        scores.insert();
        scores.fieldByName(QStringLiteral("subject"))->setText(QStringLiteral("数学"));
        const QList<QPair<QString, QString>> typed{
            {"score", score}, {"fullmarks", fullmarks}, {"ranking", ranking}};
        // An empty text is skipped, so that field stays as insert() left it instead of being set.
        for (const auto& [name, text] : typed)
            if (!text.isEmpty())
                scores.fieldByName(name)->setText(text);

        if (refusal.isEmpty()) {
            scores.post();
            QCOMPARE(db.count(QStringLiteral("score")), 1);
            return;
        }
        // QFAIL ends the test if post() returns without throwing.
        try {
            scores.post();
            QFAIL("stored");
        } catch (const DataError& error) {
            // Just the start is compared, so a message may say more after the expected words.
            QVERIFY2(error.message().startsWith(refusal), qPrintable(error.message()));
        }
        // Nothing typed is lost: the record waits, as typed, to be corrected.
        QCOMPARE(scores.state(), RecordState::Insert);
        QCOMPARE(scores.fieldByName(QStringLiteral("subject"))->displayText(),
                 QStringLiteral("数学"));
        // Fields that were not typed must still be empty: the default of 100 must not show up in
        // the full marks after a refusal.
        for (const auto& [name, text] : typed)
            QCOMPARE(scores.fieldByName(name)->editText(), text);
        QCOMPARE(db.count(QStringLiteral("score")), 0);
    }

    void aNewRecordTakesTheChosenTerm() {
        TestDatabase db;
        Connection connection(QStringLiteral("stucon"), db.path());
        Table scores(QStringLiteral("scoreADOQuery"), connection, QStringLiteral("score"));
        scores.setFieldDefs(DeclaredFields::scoreQuery());
        scores.setRecordCheck([](RecordSet& set) {
            // The rule gets a fixed year and term, so the values a new record should take are
            // known.
            ScoreRules::takeTerm(set, {2025, QStringLiteral("第二")});
        });
        scores.open();
        scores.insert();
        scores.fieldByName(QStringLiteral("score"))->setText(QStringLiteral("95"));
        scores.post();
        // An edit keeps the term it has.
        scores.edit();
        // The check is still set for this second post. If it filled in the term on edits too, the
        // year would go back from 2024 to 2025.
        scores.fieldByName(QStringLiteral("myyear"))->setText(QStringLiteral("2024"));
        scores.post();
        // Year and term are joined into one text, so a single comparison covers both; in SQL a
        // null in either would make the whole null.
        QCOMPARE(db.scalar(QStringLiteral("SELECT myyear || ' ' || term FROM score")).toString(),
                 QStringLiteral("2024 第二"));
    }
};

QTEST_GUILESS_MAIN(ScoreRulesTest)
#include "ScoreRulesTest.moc"
