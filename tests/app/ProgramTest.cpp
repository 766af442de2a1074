/*
 * Checks how the program starts, answers its command line and reports failures, partly inside this
 * process and partly by running the built program file. The in-process tests hand runProgram the
 * shared application object and compare its return value with what a RecordingDialogs, created
 * beforehand, has collected. The others start the program as a child process and compare its exit
 * code and its two output streams. The current directory and the XDG folders are redirected once
 * before the first test, and both kinds of run depend on that.
 */
#include "Appearance.h"
#include "CommandLine.h"
#include "DataError.h"
#include "DatabaseLocation.h"
#include "DatabaseMessages.h"
#include "LastChanceReport.h"
#include "LatinWords.h"
#include "MainWindow.h"
#include "PellomarApplication.h"
#include "RecordingDialogs.h"
#include "RunProgram.h"
#include "TestDatabase.h"
#include "ToolRun.h"
#include "Version.h"

#include <QProcess>
#include <QTabWidget>
#include <QtTest>

#include <new>

namespace {

// The program file's name, as the last-chance report names it.
QString moduleName() {
    // Inside these tests the running file is the test executable, so the expected module name is
    // that file's name and cannot be a fixed string.
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

// Throws from inside Qt's event delivery.
class ThrowingObject : public QObject {
public:
    bool event(QEvent* event) override {
        // Only the User event throws. Other events take the normal path, so Qt can still deliver
        // its own events to the object.
        if (event->type() == QEvent::User)
            throw DataError(QStringLiteral("thrown from an event"));
        return QObject::event(event);
    }
};

// The program's answer to `arguments` with no display at all, so that it must answer before
// the window system starts; `environment` adds to the user's.
Outcome answerWithoutADisplay(const QStringList& arguments,
                              const QList<QPair<QString, QString>>& environment = {}) {
    // This is a copy for the child process; the test's own environment stays as it is.
    QProcessEnvironment settings = QProcessEnvironment::systemEnvironment();
    settings.remove(QStringLiteral("DISPLAY"));
    settings.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // The xcb platform cannot start without a display, so an answer proves that the arguments were
    // handled first. An inherited value such as offscreen would let the window system start and
    // hide a late answer.
    settings.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Inserted last, so a caller's value replaces an inherited one of the same name.
    for (const auto& [name, value] : environment)
        settings.insert(name, value);
    return runProgramFile(QStringLiteral(PELLOMAR_PROGRAM), arguments, QString(), settings);
}

} // namespace

// Qt Test runs initTestCase first, and a slot named like a test with _data added fills the table
// whose rows that test then runs through, one call for each row.
class ProgramTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void failedBuildEndsWithTheLastChanceReport_data();
    void failedBuildEndsWithTheLastChanceReport();
    void halfBuiltWindowIsDestroyedAndNeverShown();
    void lastChancePeriod_data();
    void lastChancePeriod();
    void normalRunShowsTheWindowCentredAndEndsWithZero();
    void commandLine_data();
    void commandLine();
    void commandLineIsAnsweredWithoutADisplay_data();
    void commandLineIsAnsweredWithoutADisplay();
    void commandLineSpeaksChineseUnderAChineseDesktop_data();
    void commandLineSpeaksChineseUnderAChineseDesktop();
    void errorThatReachesQtIsReported();

private:
    // The directory and its contents are removed with the test object, so it outlasts the tests
    // that work in it.
    QTemporaryDir workingDir_;
};

void ProgramTest::initTestCase() {
    QFile readme(workingDir_.filePath(QStringLiteral("readme.txt")));
    QVERIFY(readme.open(QIODevice::WriteOnly));
    readme.close();
    QDir::setCurrent(workingDir_.path());
    // The daily backup of a normal run goes here, not into the user's own folder.
    qputenv("XDG_DATA_HOME", workingDir_.filePath(QStringLiteral("data")).toUtf8());
    // And the window's place at its close, so each run opens centred.
    qputenv("XDG_CONFIG_HOME", workingDir_.filePath(QStringLiteral("config")).toUtf8());
}

// The kind picks what the window factory throws, and %1 stands for the module name, filled in by
// the test. The first row's message ends in a bracket and gains a period; the second already has
// one and gains none.
void ProgramTest::failedBuildEndsWithTheLastChanceReport_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("engine") << 0
                            << "Exception Exception in module %1 at 00000000.\n"
                               "The SQLite database engine could not be started (out of memory).";
    QTest::newRow("data layer") << 1
                                << "Exception EDatabaseError in module %1 at 00000000.\n"
                                   "stucon: cannot build.";
    QTest::newRow("out of memory") << 2
                                   << "Exception std::bad_alloc in module %1 at 00000000.\n"
                                      "std::bad_alloc.";
    // A thrown int carries neither a class name nor a message, so the report falls back to general
    // words for both.
    QTest::newRow("anything else") << 3
                                   << "Exception Exception in module %1 at 00000000.\n"
                                      "Unknown error.";
}

void ProgramTest::failedBuildEndsWithTheLastChanceReport() {
    QFETCH(int, kind);
    QFETCH(QString, text);
    RecordingDialogs dialogs;
    // The return type is spelled out because every path throws; without it the lambda would be
    // deduced to return void and would not fit WindowFactory.
    const WindowFactory failing = [kind](const Options&) -> std::unique_ptr<QWidget> {
        switch (kind) {
        case 0:
            // The second argument is the class name the report shows. The next case leaves it out
            // and is reported as EDatabaseError.
            throw DataError(QStringLiteral("The SQLite database engine could not be started "
                                           "(out of memory)"),
                            "Exception");
        case 1:
            throw DataError(QStringLiteral("stucon: cannot build."));
        case 2:
            throw std::bad_alloc();
        default:
            // Not derived from std::exception, so only a catch-all handler can stop it.
            throw 42;
        }
    };
    QCOMPARE(runProgram(*qApp, Options{}, failing), 1);
    QCOMPARE(dialogs.captions, QStringList{QStringLiteral("Application Error")});
    // Comparing whole lists also proves that exactly one error was shown, not merely that this one
    // was among them.
    QCOMPARE(dialogs.errors, QStringList{text.arg(moduleName())});
}

void ProgramTest::halfBuiltWindowIsDestroyedAndNeverShown() {
    RecordingDialogs dialogs;
    TestDatabase db;
    // A QPointer turns null when its object is destroyed, so it can be checked after the run,
    // where a plain pointer would dangle.
    QPointer<QWidget> built;
    bool everShown = false;
    const WindowFactory failing = [&](const Options& options) -> std::unique_ptr<QWidget> {
        auto window = std::make_unique<MainWindow>(options.databasePath);
        built = window.get();
        // Read just before the throw. The unwinding then destroys the window through its
        // unique_ptr, so there is no later moment at which it could appear.
        everShown = window->isVisible();
        throw DataError(QStringLiteral("building failed"));
    };
    QCOMPARE(runProgram(*qApp, Options{db.path()}, failing), 1);
    QVERIFY(built.isNull());
    QVERIFY(!everShown);
    QCOMPARE(dialogs.captions, QStringList{QStringLiteral("Application Error")});
}

// A period is added unless the message already ends in one or is empty. A trailing space counts as
// an ordinary last character, so "failed " becomes "failed ." with the space kept.
void ProgramTest::lastChancePeriod_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "failed"
                            << "failed.";
    QTest::newRow("period") << "failed."
                            << "failed.";
    QTest::newRow("bracket") << "failed (3)"
                             << "failed (3).";
    QTest::newRow("space") << "failed "
                           << "failed .";
    QTest::newRow("empty") << ""
                           << "";
}

void ProgramTest::lastChancePeriod() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(
        LastChanceReport::text(QStringLiteral("Exception"), QStringLiteral("pellomar"), message),
        QStringLiteral("Exception Exception in module pellomar at 00000000.\n") + shown);
}

void ProgramTest::normalRunShowsTheWindowCentredAndEndsWithZero() {
    RecordingDialogs dialogs;
    TestDatabase db;
    // After the run this is only tested for null, since the window may be gone by then. Whatever
    // else is needed from it is copied out while it is still open.
    QWidget* shown = nullptr;
    QPoint position;
    int currentPage = -1;
    int client = 0; // the designed 470 pixels and the menu bar above them
    // runProgram blocks until the event loop ends, so the inspection is queued beforehand and runs
    // once the loop is turning.
    QTimer::singleShot(0, this, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == QLatin1String("stumagfrm"))
                shown = w;
        if (shown) {
            // pos() includes the window frame while height() leaves it out, which is why the
            // vertical check below needs a tolerance for the title bar.
            position = shown->pos();
            client = shown->height();
            currentPage =
                shown->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->currentIndex();
            // Closing the last window ends the event loop with zero, the result expected below.
            shown->close();
        } else {
            // Without a window nothing would end the loop. Leaving with 3 makes the comparison
            // fail instead of letting the test hang.
            QCoreApplication::exit(3);
        }
    });
    QCOMPARE(runProgram(*qApp, Options{db.path()}), 0);
    QVERIFY(shown);
    QCOMPARE(currentPage, 0);
    // On a screen 1024 pixels wide the expected x is (1024 - 598) / 2 = 213.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The frame is centred: 598 pixels wide outside, as designed; the title bar's height is
    // the desktop's, so the top lies between centring the client and a tall title bar.
    QCOMPARE(position.x(), (screen.width() - 598) / 2);
    QVERIFY(client > 470);
    // The range allows for a title bar of 0 to 48 pixels. With a client height of 500 on a screen
    // 768 high, y must lie between 110 and 134.
    QVERIFY2(position.y() <= (screen.height() - client) / 2 &&
                 position.y() >= (screen.height() - client - 48) / 2,
             qPrintable(QString::number(position.y())));
    QCOMPARE(dialogs.errors, QStringList());
}

// Rows that end the program expect an empty database path. The output and error columns hold
// fragments to look for, and an empty one demands that nothing at all was written.
void ProgramTest::commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode"); // -1: runs
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("error");
    const QString program = QStringLiteral("/usr/bin/pellomar");
    QTest::newRow("nothing") << QStringList{program} << -1 << defaultDatabasePath() << ""
                             << "";
    QTest::newRow("database") << QStringList{program, "--database", "/tmp/x.db"} << -1
                              << "/tmp/x.db"
                              << ""
                              << "";
    QTest::newRow("database=") << QStringList{program, "--database=/tmp/y.db"} << -1 << "/tmp/y.db"
                               << ""
                               << "";
    QTest::newRow("help") << QStringList{program, "--help"} << 0 << ""
                          << "--database <file>"
                          << "";
    QTest::newRow("-h") << QStringList{program, "-h"} << 0 << ""
                        << "-v, --version"
                        << "";
    QTest::newRow("version") << QStringList{program, "--version"} << 0 << ""
                             << "pellomar " PELLOMAR_VERSION "\n"
                             << "";
    QTest::newRow("unknown option") << QStringList{program, "--colour"} << 2 << ""
                                    << ""
                                    << "Unknown option 'colour'";
    QTest::newRow("database without a file") << QStringList{program, "--database"} << 2 << ""
                                             << ""
                                             << "Missing value after '--database'";
    QTest::newRow("stray argument") << QStringList{program, "studbs.db"} << 2 << ""
                                    << ""
                                    << "Unexpected argument 'studbs.db'";
    // The window system's own options are left to it, with their values.
    QTest::newRow("window system options")
        << QStringList{program,    "-platform",      "offscreen",  "--style",   "fusion",
                       "-reverse", "-style=Windows", "--database", "/tmp/z.db", "-display",
                       ":7"}
        << -1 << "/tmp/z.db"
        << ""
        << "";
    QTest::newRow("window system options and an unknown one")
        << QStringList{program, "-platform", "offscreen", "--bogus"} << 2 << ""
        << ""
        << "Unknown option 'bogus'";
    // The option takes the next argument as its value, so "--database" is a window title here. The
    // default path stays and no missing value is reported.
    QTest::newRow("window system option naming the database")
        << QStringList{program, "-qwindowtitle", "--database"} << -1 << defaultDatabasePath() << ""
        << "";
}

void ProgramTest::commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, database);
    QFETCH(QString, output);
    QFETCH(QString, error);
    // The window system's options must go first, or the parser would reject them as unknown and
    // take their values for stray arguments.
    const CommandLine result = parseCommandLine(withoutWindowSystemOptions(arguments));
    // No exit code means that the program should go on and run, which the table writes as -1.
    QCOMPARE(result.exitCode.value_or(-1), exitCode);
    QCOMPARE(result.options.databasePath, database);
    // Every string contains the empty string, so an expected empty output needs an exact
    // comparison.
    if (output.isEmpty())
        QCOMPARE(result.output, QString());
    else
        QVERIFY2(result.output.contains(output), qPrintable(result.output));
    if (error.isEmpty())
        QCOMPARE(result.error, QString());
    else
        QVERIFY2(result.error.contains(error), qPrintable(result.error));
}

void ProgramTest::commandLineIsAnsweredWithoutADisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << ""
                                    << "pellomar: Unknown option 'bogus'.\n"
                                       "Try 'pellomar --help' for more information.\n";
    // The platform option is dropped together with its value, leaving "a.db" as the one argument
    // to complain about.
    QTest::newRow("stray argument")
        << QStringList{"-platform", "xcb", "a.db"} << 2 << ""
        << "pellomar: Unexpected argument 'a.db'.\nTry 'pellomar --help' for more information.\n";
    QTest::newRow("version") << QStringList{"--version"} << 0 << "pellomar " PELLOMAR_VERSION "\n"
                             << "";
}

void ProgramTest::commandLineIsAnsweredWithoutADisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, error);
    const Outcome answer = answerWithoutADisplay(arguments);
    // Both streams are compared whole, so a stray warning from Qt would fail the test as well.
    QCOMPARE(answer.exitCode, exitCode);
    QCOMPARE(answer.out, output);
    QCOMPARE(answer.err, error);
}

void ProgramTest::commandLineSpeaksChineseUnderAChineseDesktop_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("says");
    QTest::newRow("help") << QStringList{"--help"} << 0 << "要打开的数据库文件";
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << "未知选项";
    QTest::newRow("stray argument") << QStringList{"a.db"} << 2 << "多余的参数“a.db”";
}

void ProgramTest::commandLineSpeaksChineseUnderAChineseDesktop() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, says);
    // LANGUAGE usually outranks LANG when a message language is chosen, so both are set and an
    // inherited one cannot win.
    const Outcome answer =
        answerWithoutADisplay(arguments, {{QStringLiteral("LANGUAGE"), QStringLiteral("zh_CN")},
                                          {QStringLiteral("LANG"), QStringLiteral("zh_CN.UTF-8")}});
    QCOMPARE(answer.exitCode, exitCode);
    // Help and errors go to different streams; joining them lets one column serve both kinds of
    // row.
    const QString text = answer.out + answer.err;
    QVERIFY2(text.contains(says), qPrintable(text));
    // The option names are the only Latin words besides paths.
    const QStringList stray = strayLatinWords(
        text, {QStringLiteral("h"), QStringLiteral("v"), QStringLiteral("version")});
    QVERIFY2(stray.isEmpty(), qPrintable(stray.join(u' ') + QLatin1Char('\n') + text));
}

void ProgramTest::errorThatReachesQtIsReported() {
    RecordingDialogs dialogs;
    ThrowingObject object;
    QEvent event(QEvent::User);
    // The exception must be caught during delivery: sendEvent then returns false, and one dialog
    // holds the message with its period added. If it escaped, this line would not return.
    QCOMPARE(QCoreApplication::sendEvent(&object, &event), false);
    QCOMPARE(dialogs.errors, QStringList{QStringLiteral("thrown from an event.")});
}

// The program's own application object, so that its last backstop is tested too.
int main(int argc, char** argv) {
    DatabaseMessages::install();
    PellomarApplication application(argc, argv);
    // The program's fonts, so its window has the designed look.
    Appearance::installSubstitutes();
    // Created after the application object and so destroyed before it.
    ProgramTest test;
    // The result is the number of failed tests, so zero means that all passed.
    return QTest::qExec(&test, argc, argv);
}

#include "ProgramTest.moc"
