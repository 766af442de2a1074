#include "SingleInstance.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

#include <memory>

namespace {

// The built program on a file, offscreen, with settings and backups in a folder of its own.
class Program {
public:
    explicit Program(const QString& database) {
        QFile readme(home_.filePath(QStringLiteral("readme.txt")));
        if (readme.open(QIODevice::WriteOnly))
            readme.write("readme");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (const char* place : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            environment.insert(QLatin1String(place), home_.path());
        process_.setProcessEnvironment(environment);
        process_.setWorkingDirectory(home_.path());
        process_.start(QStringLiteral(PELLOMAR_PROGRAM), {QStringLiteral("--database"), database});
    }
    ~Program() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    QProcess& process() { return process_; }
    // Ends it as a crash would, leaving its socket file behind.
    void kill() {
        process_.kill();
        process_.waitForFinished();
    }

private:
    QTemporaryDir home_;
    QProcess process_;
};

// Whether a program listens for starts on `path` (and, being called, comes forward).
bool listensFor(const QString& path) {
    QLocalSocket socket;
    socket.connectToServer(SingleInstance::nameFor(path));
    return socket.waitForConnected(1000);
}

bool ended(QProcess& process) {
    return process.state() == QProcess::NotRunning;
}

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void secondStartOnTheSameFileRaisesTheFirst_data();
    void secondStartOnTheSameFileRaisesTheFirst();
    void twoProgramsOnOneFileMakeOneWindow();
    void anotherFileGetsItsOwnWindow();
    void aKilledProgramNeverBlocksTheNextStart();
    void listeningMovesToAnotherFile();
    void bringToFrontRestoresAMinimisedWindow();
};

void SingleInstanceTest::secondStartOnTheSameFileRaisesTheFirst_data() {
    QTest::addColumn<QString>("secondName"); // how the second start names the file
    QTest::newRow("same name") << "studbs.db";
    QTest::newRow("through a link") << "link.db";
    QTest::newRow("by a longer way") << "sub/../studbs.db";
}

void SingleInstanceTest::secondStartOnTheSameFileRaisesTheFirst() {
    // This test is the first program; the built program is the second start.
    QFETCH(QString, secondName);
    TestDatabase db;
    QDir folder(db.folder());
    folder.mkdir(QStringLiteral("sub"));
    QFile::link(db.path(), folder.filePath(QStringLiteral("link.db")));
    SingleInstance first;
    QVERIFY(first.listenFor(db.path()));
    QSignalSpy raised(&first, &SingleInstance::activationRequested);

    Program second(folder.filePath(secondName));
    QTRY_VERIFY_WITH_TIMEOUT(ended(second.process()), 30000);
    QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process().exitCode(), 0);
    QTRY_COMPARE(raised.count(), 1);
}

void SingleInstanceTest::twoProgramsOnOneFileMakeOneWindow() {
    TestDatabase db;
    Program first(db.path());
    QTRY_VERIFY_WITH_TIMEOUT(listensFor(db.path()), 30000);
    Program second(db.path());
    QTRY_VERIFY_WITH_TIMEOUT(ended(second.process()), 30000);
    QCOMPARE(second.process().exitCode(), 0);
    QVERIFY(!ended(first.process()));
}

void SingleInstanceTest::anotherFileGetsItsOwnWindow() {
    TestDatabase one;
    TestDatabase other;
    SingleInstance first;
    QVERIFY(first.listenFor(one.path()));
    QSignalSpy raised(&first, &SingleInstance::activationRequested);
    Program second(other.path());
    QTRY_VERIFY_WITH_TIMEOUT(listensFor(other.path()), 30000);
    QVERIFY(!ended(second.process()));
    QCOMPARE(raised.count(), 0);
}

void SingleInstanceTest::aKilledProgramNeverBlocksTheNextStart() {
    TestDatabase db;
    {
        Program killed(db.path());
        QTRY_VERIFY_WITH_TIMEOUT(listensFor(db.path()), 30000);
        killed.kill();
    }
    QVERIFY(!listensFor(db.path()));
    SingleInstance next;
    QVERIFY(next.listenFor(db.path()));
    QSignalSpy raised(&next, &SingleInstance::activationRequested);
    QVERIFY(listensFor(db.path()));
    QTRY_COMPARE(raised.count(), 1);
}

void SingleInstanceTest::listeningMovesToAnotherFile() {
    TestDatabase one;
    TestDatabase other;
    SingleInstance window;
    QVERIFY(window.listenFor(one.path()));
    QVERIFY(window.listenFor(other.path()));
    QVERIFY(!listensFor(one.path()));
    QVERIFY(listensFor(other.path()));
    // A file another program has open brings that one forward instead.
    SingleInstance elsewhere;
    QVERIFY(!elsewhere.listenFor(other.path()));
}

void SingleInstanceTest::bringToFrontRestoresAMinimisedWindow() {
    QWidget window;
    QWidget other;
    window.show();
    other.show();
    window.showMinimized();
    QApplication::setActiveWindow(&other);
    bringToFront(window);
    QVERIFY(!window.isMinimized());
    QVERIFY(window.isVisible());
    QTRY_VERIFY(window.isActiveWindow());
}

PELLOMAR_TEST_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
