/*
 * Checks that a database file is served by one running program and that a later start on it brings
 * that program forward and ends. Some tests hold a SingleInstance themselves and play the first
 * program; others launch the built program as a child process and watch it from outside. Both
 * sides meet at a socket file whose name is derived from the database path. Asking whether a
 * program listens is itself a call to come forward, so where a test counts activation signals, its
 * own questions count as well.
 */
#include "SingleInstance.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QWidget>
#include <QtTest>

#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The built program on a file, offscreen, with settings and backups in a folder of its own.
class Program {
public:
    // Returns as soon as the process is launched, long before it listens, so the tests poll for
    // its state. The readme in the working directory gives the program its About text.
    explicit Program(const QString& database) {
        QFile readme(home_.filePath(QStringLiteral("readme.txt")));
        if (readme.open(QIODevice::WriteOnly))
            readme.write("readme");
        // Starts from the test's own environment and replaces only the places for data, settings
        // and cache. The runtime folder stays the common one; otherwise the test and the program
        // would look for the socket in different places.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (const char* place : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            environment.insert(QLatin1String(place), home_.path());
        process_.setProcessEnvironment(environment);
        process_.setWorkingDirectory(home_.path());
        process_.start(QStringLiteral(PELLOMAR_PROGRAM), {QStringLiteral("--database"), database});
    }
    // Stops a program that is still running, also when a failed check leaves the test early, and
    // waits so that no process outlives the test.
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
        // On Unix this sends SIGKILL, which the program cannot handle, so none of its own clean-up
        // runs.
        process_.kill();
        process_.waitForFinished();
    }

private:
    // Declared before the process so that it is destroyed after it: the folder goes only when the
    // program using it is gone.
    QTemporaryDir home_;
    QProcess process_;
};

// Whether a program listens for starts on `path` (and, being called, comes forward).
bool listensFor(const QString& path) {
    // A true result has a side effect: the listening program receives a request to come forward,
    // which a signal spy on it will count.
    return SingleInstance::askToComeForward(path);
}

// The socket file the programs on `path` meet at.
QByteArray socketPathFor(const QString& path) {
    // Built by the same naming function the program uses, and encoded to bytes because the system
    // calls below take raw paths.
    return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
                             QLatin1Char('/') + SingleInstance::nameFor(path));
}

// A socket the way a stopped program leaves its own: listening at `socketPath`, taking no
// calls, its queue full.
class DeafListener {
public:
    explicit DeafListener(const QByteArray& socketPath) {
        // The structure is zeroed, so the copied path ends in a zero byte as long as it is shorter
        // than sun_path.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
        const auto* where = reinterpret_cast<const sockaddr*>(&address);
        // Any file left at the path is unlinked before binding, since bind() fails on a name that
        // already exists.
        listening_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ::unlink(socketPath.constData());
        ::bind(listening_, where, sizeof address);
        ::listen(listening_, 0);
        // A queue of none still holds one caller; this one fills it.
        waiting_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        // The caller's socket is non-blocking, so this connect succeeds at once or fails, but
        // never hangs. It can only succeed if socket, bind and listen did, so this one flag
        // vouches for the whole setup.
        connected_ = ::connect(waiting_, where, sizeof address) == 0;
    }
    // Closes the descriptors only; the socket file is not removed here.
    ~DeafListener() {
        ::close(waiting_);
        ::close(listening_);
    }
    DeafListener(const DeafListener&) = delete;
    DeafListener& operator=(const DeafListener&) = delete;

    bool isDeaf() const { return connected_; }

private:
    int listening_ = -1;
    int waiting_ = -1;
    bool connected_ = false;
};

// The state changes as Qt handles events, so a waiting test has to use QTRY_VERIFY, which keeps
// the event loop running.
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
    void aProgramThatTakesNoCallsIsTakenOver();
    void theMeetingPlaceIsTheUsersAlone();
    void listeningMovesToAnotherFile();
    void bringToFrontRestoresAMinimisedWindow();
};

void SingleInstanceTest::secondStartOnTheSameFileRaisesTheFirst_data() {
    QTest::addColumn<QString>("secondName"); // how the second start names the file
    QTest::newRow("same name") << "studbs.db";
    QTest::newRow("through a link") << "link.db";
    // The folder "sub" has to exist for this path to resolve, which is why the test makes it. All
    // three rows must lead to the same meeting place.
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
    // The spy is in place before the second start, so a request cannot arrive unseen.
    QSignalSpy raised(&first, &SingleInstance::activationRequested);

    Program second(folder.filePath(secondName));
    QTRY_VERIFY_WITH_TIMEOUT(ended(second.process()), 30000);
    // Checked before the exit code, which says nothing useful after a crash.
    QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process().exitCode(), 0);
    // The signal may come after the second program has already ended, so the count is waited for.
    QTRY_COMPARE(raised.count(), 1);
}

void SingleInstanceTest::twoProgramsOnOneFileMakeOneWindow() {
    TestDatabase db;
    Program first(db.path());
    // The second start must wait until the first one listens; started together, either could
    // become the one that stays.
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
    // Listening on the other file shows that the second program came up by itself. The polling
    // calls go to that file's socket, so the count for the first stays at 0.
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
    // The dead program's socket file may still lie there, but nobody answers at it, and it must
    // not be taken for a running program.
    QVERIFY(!listensFor(db.path()));
    SingleInstance next;
    QVERIFY(next.listenFor(db.path()));
    QSignalSpy raised(&next, &SingleInstance::activationRequested);
    QVERIFY(listensFor(db.path()));
    // Exactly one: the question asked before `next` was listening reached nobody.
    QTRY_COMPARE(raised.count(), 1);
}

void SingleInstanceTest::aProgramThatTakesNoCallsIsTakenOver() {
    TestDatabase db;
    const QByteArray socketPath = socketPathFor(db.path());
    DeafListener stopped(socketPath);
    // Makes sure the obstacle is really there; without it the takeover below would prove nothing.
    QVERIFY(stopped.isDeaf());
    SingleInstance next;
    QVERIFY(next.listenFor(db.path())); // after the few seconds it waits for an answer
    // A successful listenFor() alone could still leave callers at the old socket, so one call is
    // sent and must arrive at the new listener.
    QSignalSpy raised(&next, &SingleInstance::activationRequested);
    QVERIFY(listensFor(db.path()));
    QTRY_COMPARE(raised.count(), 1);
}

void SingleInstanceTest::theMeetingPlaceIsTheUsersAlone() {
    TestDatabase db;
    SingleInstance program;
    QVERIFY(program.listenFor(db.path()));
    const QByteArray socketPath = socketPathFor(db.path());
    struct stat socketFile {};
    // lstat() looks at the entry itself, so a symbolic link to a socket would not pass the next
    // check.
    QCOMPARE(::lstat(socketPath.constData(), &socketFile), 0);
    QVERIFY(S_ISSOCK(socketFile.st_mode));
    QCOMPARE(socketFile.st_uid, ::getuid());
    // The mask 077 keeps the bits for group and others: mode 0700 gives 0, while 0755 would give
    // 055 and fail.
    QCOMPARE(socketFile.st_mode & 077, 0u);
    struct stat folder {};
    // The folder is checked too, since its permissions decide who can reach or replace the socket
    // file: the path is cut at its last slash.
    QCOMPARE(::stat(socketPath.left(socketPath.lastIndexOf('/')).constData(), &folder), 0);
    QCOMPARE(folder.st_uid, ::getuid());
    QCOMPARE(folder.st_mode & 077, 0u);
}

void SingleInstanceTest::listeningMovesToAnotherFile() {
    TestDatabase one;
    TestDatabase other;
    SingleInstance window;
    QVERIFY(window.listenFor(one.path()));
    QVERIFY(window.listenFor(other.path()));
    // Moving to the second file has to give up the first, or a start on the first file would be
    // sent to a window that no longer shows it.
    QVERIFY(!listensFor(one.path()));
    QVERIFY(listensFor(other.path()));
    // A file another program has open brings that one forward instead.
    SingleInstance elsewhere;
    // False means that the file is already served, here by `window` in the same process.
    QVERIFY(!elsewhere.listenFor(other.path()));
}

void SingleInstanceTest::bringToFrontRestoresAMinimisedWindow() {
    QWidget window;
    QWidget other;
    window.show();
    other.show();
    window.showMinimized();
    // Another window is made the active one, so the last check can only pass if bringToFront()
    // activates the window as well as restoring it.
    QApplication::setActiveWindow(&other);
    bringToFront(window);
    QVERIFY(!window.isMinimized());
    QVERIFY(window.isVisible());
    // Activation is delivered through the event loop and may come late, so it is waited for.
    QTRY_VERIFY(window.isActiveWindow());
}

PELLOMAR_TEST_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
