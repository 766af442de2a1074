/*
 * Starts the program as a user would, from command line to main window, in a home that holds no
 * database file, and checks whether the file is made or its absence reported. The outcome hangs on
 * two facts: whether a file was named with --database, and whether the setting
 * database/defaultOpened says the default file was opened before. Only a default file not yet
 * opened is made. A window built by start() lives in window_ until cleanup() or the case itself
 * drops it.
 */
#include "FirstStart.h"
#include "CommandLine.h"
#include "MainWindow.h"
#include "RecordingDialogs.h"
#include "RunProgram.h"
#include "SettingsFile.h"
#include "TestMain.h"

#include <QSettings>
#include <QtTest>

// Each case runs with its own home: XDG_DATA_HOME and XDG_CONFIG_HOME in a temporary
// folder, and a working folder holding a readme.txt so that only database reports count.
class FirstStartTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void startWithoutTheDatabaseFile_data();
    void startWithoutTheDatabaseFile();
    void aDefaultFileLostAfterItsFirstStartIsReported();

private:
    MainWindow* start(const QStringList& arguments);

    std::unique_ptr<QTemporaryDir> home_;
    QString previousFolder_;
    std::unique_ptr<QWidget> window_;
};

void FirstStartTest::init() {
    home_ = std::make_unique<QTemporaryDir>();
    // Set before a case opens the settings or builds a window, because the cases look for the
    // default file and the stored flag under this home.
    qputenv("XDG_DATA_HOME", home_->filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home_->filePath(QStringLiteral("config")).toUtf8());
    QFile readme(home_->filePath(QStringLiteral("readme.txt")));
    QVERIFY(readme.open(QIODevice::WriteOnly));
    readme.write("about");
    readme.close();
    previousFolder_ = QDir::currentPath();
    QDir::setCurrent(home_->path());
}

void FirstStartTest::cleanup() {
    // The window goes first, as its database lies in home_. The working folder is put back before
    // home_ is deleted, so the process does not stand in a removed folder.
    window_.reset();
    QDir::setCurrent(previousFolder_);
    home_.reset();
}

MainWindow* FirstStartTest::start(const QStringList& arguments) {
    // The program's name goes first, as it does in QCoreApplication::arguments().
    const CommandLine commandLine =
        parseCommandLine(QStringList{QStringLiteral("pellomar")} + arguments);
    // window_ keeps ownership; the caller borrows the pointer, which is null if the widget built
    // is not a MainWindow.
    window_ = buildMainWindow(commandLine.options);
    return qobject_cast<MainWindow*>(window_.get());
}

void FirstStartTest::startWithoutTheDatabaseFile_data() {
    QTest::addColumn<bool>("givenFile");
    QTest::addColumn<bool>("openedBefore");
    QTest::addColumn<bool>("made");
    QTest::newRow("very first start: made and opened") << false << false << true;
    QTest::newRow("default file opened before: reported") << false << true << false;
    QTest::newRow("--database never made") << true << false << false;
}

void FirstStartTest::startWithoutTheDatabaseFile() {
    QFETCH(bool, givenFile);
    QFETCH(bool, openedBefore);
    QFETCH(bool, made);
    if (openedBefore) {
        // The inner block ends the QSettings object, which writes its values out, before start()
        // builds the window.
        QSettings settings = SettingsFile::open();
        settings.setValue(QStringLiteral("database/defaultOpened"), true);
    }
    const QString path = givenFile ? home_->filePath(QStringLiteral("elsewhere/studbs.db"))
                                   : home_->filePath(QStringLiteral("data/pellomar/studbs.db"));
    // In place before start(), since the reports come while the window is being built.
    RecordingDialogs dialogs;
    MainWindow* window =
        start(givenFile ? QStringList{QStringLiteral("--database"), path} : QStringList());
    QVERIFY(window);
    QCOMPARE(QFile::exists(path), made);
    QCOMPARE(window->data().connection.isOpen(), made);
    if (made) {
        QCOMPARE(dialogs.errors, QStringList());
        QVERIFY(window->data().studyTable.isActive());
        QVERIFY(window->data().teachersTable.isActive());
        QVERIFY(window->data().classmatesTable.isActive());
        QCOMPARE(window->data().teachersTable.recordCount(), 0);
    } else {
        // The connection's report, then one for each table, each naming the file.
        QCOMPARE(dialogs.errors.size(), 4);
        for (const QString& text : std::as_const(dialogs.errors))
            QVERIFY2(text.contains(path), qPrintable(text));
    }
    // A file given on the command line never counts as the default one.
    QCOMPARE(SettingsFile::open().value(QStringLiteral("database/defaultOpened")).toBool(),
             !givenFile);
}

void FirstStartTest::aDefaultFileLostAfterItsFirstStartIsReported() {
    RecordingDialogs dialogs;
    QVERIFY(start({})->data().connection.isOpen());
    // Closes the connection, so that the file is no longer in use when it is removed.
    window_.reset();
    const QString path = home_->filePath(QStringLiteral("data/pellomar/studbs.db"));
    QVERIFY(QFile::remove(path));
    MainWindow* window = start({});
    QVERIFY(!window->data().connection.isOpen());
    QVERIFY(!QFile::exists(path));
    // These dialogs have listened to both starts, so a report from the first one would raise the
    // count above four.
    QCOMPARE(dialogs.errors.size(), 4);
}

PELLOMAR_TEST_MAIN(FirstStartTest)
#include "FirstStartTest.moc"
