/*
 * Checks how errors reach the user: how a program path becomes a title, how a message gets its
 * closing stop, and how guarded turns an exception into one reported error and a false result. The
 * tests are table-driven, with rows from the slot of the same name plus _data. Where something is
 * reported, a RecordingDialogs object is created first, and the texts it collected are compared
 * afterwards.
 */
#include "ErrorReport.h"
#include "ApplicationTitle.h"
#include "DataError.h"
#include "RecordingDialogs.h"

#include <QtTest>

#include <stdexcept>

class ErrorReportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void applicationTitle_data();
    void applicationTitle();
    void period_data();
    void period();
    void guardedReportsAndEndsOnlyTheHandler_data();
    void guardedReportsAndEndsOnlyTheHandler();
};

void ErrorReportTest::applicationTitle_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("title");
    QTest::newRow("upper case with extension") << "SAMPLE.EXE"
                                               << "Sample";
    QTest::newRow("Linux path") << "/usr/bin/pellomar"
                                << "Pellomar";
    QTest::newRow("Windows path, cut at the first dot") << "C:\\x\\My.Prog.exe"
                                                        << "My";
    // The folder has to go before the cut at the first dot: cutting "./build/PelloMar" first would
    // leave nothing. The capital inside the name becomes small as well.
    QTest::newRow("relative") << "./build/PelloMar"
                              << "Pellomar";
    QTest::newRow("one letter") << "p"
                                << "P";
}

void ErrorReportTest::applicationTitle() {
    QFETCH(QString, program);
    QFETCH(QString, title);
    QCOMPARE(applicationTitleFor(program), title);
}

void ErrorReportTest::period_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Field 'email' not found"
                            << "Field 'email' not found.";
    QTest::newRow("digit") << "error 42"
                           << "error 42.";
    // A Chinese sentence takes a full-width stop.
    QTest::newRow("Chinese") << "无法打开"
                             << "无法打开。";
    QTest::newRow("Chinese stop") << "无法打开。"
                                  << "无法打开。";
    // From here on the message ends in something other than a letter or digit, even a space, and
    // must come back unchanged.
    QTest::newRow("period") << "Done."
                            << "Done.";
    QTest::newRow("exclamation mark") << "Stop!"
                                      << "Stop!";
    QTest::newRow("closing bracket") << "failed (disk)"
                                     << "failed (disk)";
    QTest::newRow("quotation mark") << "cannot open \"x\""
                                    << "cannot open \"x\"";
    QTest::newRow("space") << "trailing "
                           << "trailing ";
    // There is no last character to look at here, and no lone stop may appear.
    QTest::newRow("empty") << ""
                           << "";
}

void ErrorReportTest::period() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(withReportPeriod(message), shown);

    // The recorder must exist before the report is made. The message goes in without its added
    // stop, so this also shows that reportError adds it.
    RecordingDialogs dialogs;
    reportError(message);
    QCOMPARE(dialogs.errors, QStringList{shown});
    // The leading :: is needed because the test slot applicationTitle hides the free function of
    // that name inside this class.
    QCOMPARE(dialogs.captions, QStringList{::applicationTitle()});
}

void ErrorReportTest::guardedReportsAndEndsOnlyTheHandler_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    // The heading and the text are joined with a colon and a space, and the stop is added on
    // reporting.
    QTest::newRow("data layer") << 0
                                << "teachADOTable: Cannot perform this operation on a "
                                   "closed dataset.";
    QTest::newRow("standard library") << 1 << "bad value.";
    QTest::newRow("anything else") << 2 << "Unknown error.";
}

void ErrorReportTest::guardedReportsAndEndsOnlyTheHandler() {
    QFETCH(int, kind);
    QFETCH(QString, shown);
    RecordingDialogs dialogs;
    bool wentOn = false;
    const bool finished = guarded([&] {
        if (kind == 0)
            throw DataError::headed(QStringLiteral("teachADOTable"),
                                    QStringLiteral("Cannot perform this operation on a closed "
                                                   "dataset"));
        if (kind == 1)
            throw std::invalid_argument("bad value");
        // An int carries no text and is no std::exception, so only a handler for any type can
        // catch it.
        throw 1;
        wentOn = true;
    });
    QVERIFY(!finished);
    QVERIFY(!wentOn);
    QCOMPARE(dialogs.errors, QStringList{shown});
    // A handler that returns normally gives true and reports nothing, so the count stays at the
    // one error from before.
    QVERIFY(guarded([] {}));
    QCOMPARE(dialogs.errors.size(), 1);
}

QTEST_MAIN(ErrorReportTest)
#include "ErrorReportTest.moc"
