/*
 * Checks where the application's window is placed, first by plain rectangle arithmetic and then
 * with real windows. The two table-driven tests hand rectangles to grownInPlace and
 * restoredPlacement and compare the answers, so they need no window. The last test saves one
 * window's place, opens a second window from the settings and compares the two. The configuration
 * directory is redirected before the first test and put back after the last.
 */
#include "WindowGeometry.h"
#include "SettingsFile.h"
#include "TestMain.h"
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <QtTest>

// Where the window lies on the screen: its frame (title bar and borders) always within the
// available area, at the first showing, as it grows and when it comes back.
class WindowGeometryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void growthKeepsTheFrameOnTheScreen_data();
    void growthKeepsTheFrameOnTheScreen();
    void comesBackOnAScreenThatIsThere_data();
    void comesBackOnAScreenThatIsThere();
    void keptFromOneStartToTheNext_data();
    void keptFromOneStartToTheNext();

private:
    // Stands in for the configuration directory during the run; QTemporaryDir deletes it when the
    // test object goes.
    QTemporaryDir config_;
    QByteArray previousConfig_;
};

void WindowGeometryTest::initTestCase() {
    // Qt Test calls this before the first test, so no test touches the settings until the variable
    // points to the temporary directory.
    previousConfig_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
}

void WindowGeometryTest::cleanupTestCase() {
    // A variable that was unset and one that was empty both read as an empty array, and both end
    // up unset.
    if (previousConfig_.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", previousConfig_);
}

void WindowGeometryTest::growthKeepsTheFrameOnTheScreen_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("client");
    QTest::addColumn<QSize>("by");
    QTest::addColumn<QRect>("grown");
    // Logical pixels: a 1280 x 800 screen at scale 2 is 640 x 400, and openbox's title
    // bar of 24 pixels is 12.
    const QMargins scaled(2, 12, 2, 2);
    // Margins run left, top, right, bottom: this frame takes 8 pixels of the width and 28 of the
    // height.
    const QMargins plain(4, 24, 4, 4);
    QTest::newRow("room enough: about the centre")
        << QRect(0, 0, 1280, 1024) << plain << QRect(345, 290, 590, 470) << QSize(20, 40)
        << QRect(335, 270, 610, 510);
    // The wanted height is 384 + 60 = 444, but 400 less the frame's 12 and 2 leaves 386, so the
    // client area starts at 12, right below the title bar.
    QTest::newRow("scale 2 on 1280 x 800: no higher than the screen")
        << QRect(0, 0, 640, 400) << scaled << QRect(25, 14, 590, 384) << QSize(0, 60)
        << QRect(25, 12, 590, 386);
    QTest::newRow("scale 2, a panel of 12 on top")
        << QRect(0, 12, 640, 388) << scaled << QRect(25, 30, 590, 360) << QSize(40, 40)
        << QRect(5, 24, 630, 374);
    // Growing by 40 about the centre would put the left edge at 660 and the right one at 1290. The
    // frame leaves room up to 1276, so the left edge becomes 1276 - 630 = 646.
    QTest::newRow("near the right edge: moved left")
        << QRect(0, 0, 1280, 1024) << plain << QRect(680, 290, 590, 470) << QSize(40, 0)
        << QRect(646, 290, 630, 470);
    QTest::newRow("second screen at scale 1.5")
        << QRect(1280, 0, 853, 533) << QMargins(3, 16, 3, 3) << QRect(1400, 40, 590, 470)
        << QSize(10, 60) << QRect(1395, 16, 600, 514);
}

void WindowGeometryTest::growthKeepsTheFrameOnTheScreen() {
    QFETCH(QRect, available);
    QFETCH(QMargins, frame);
    QFETCH(QRect, client);
    QFETCH(QSize, by);
    QFETCH(QRect, grown);
    const QRect placed = grownInPlace(client, by, frame, available);
    QCOMPARE(placed, grown);
    // The client area alone could fit while its title bar sticks out, so the frame is added back
    // before the check.
    QVERIFY(available.contains(placed.marginsAdded(frame)));
}

void WindowGeometryTest::comesBackOnAScreenThatIsThere_data() {
    QTest::addColumn<QRect>("kept");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QRect>("placed"); // empty: centred on the primary screen instead
    const QList<QRect> two{QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1080)};
    QTest::newRow("where it was") << QRect(100, 80, 700, 500) << two << QRect(100, 80, 700, 500);
    QTest::newRow("on the second screen")
        << QRect(1500, 100, 700, 500) << two << QRect(1500, 100, 700, 500);
    // Of its 700 pixels of width 280 lie on the first screen and 420 on the second, whose left
    // edge 1280 plus the frame's 4 gives 1284.
    QTest::newRow("across both: on the one it covers most")
        << QRect(1000, 100, 700, 500) << two << QRect(1284, 100, 700, 500);
    QTest::newRow("partly below the screen: moved up")
        << QRect(100, 800, 700, 500) << two << QRect(100, 520, 700, 500);
    // The frame leaves 1280 - 8 = 1272 by 1024 - 28 = 996 for the client area, starting at (4,
    // 24).
    QTest::newRow("larger than the screen now: made smaller")
        << QRect(0, 20, 1900, 1040) << QList<QRect>{QRect(0, 0, 1280, 1024)}
        << QRect(4, 24, 1272, 996);
    QTest::newRow("on a screen that is gone")
        << QRect(1500, 100, 700, 500) << QList<QRect>{QRect(0, 0, 1280, 1024)} << QRect();
}

void WindowGeometryTest::comesBackOnAScreenThatIsThere() {
    QFETCH(QRect, kept);
    QFETCH(QList<QRect>, screens);
    QFETCH(QRect, placed);
    const QMargins frame(4, 24, 4, 4);
    const std::optional<QRect> restored = restoredPlacement(kept, frame, screens);
    // No placement turns into an empty QRect here, which is what the row for the missing screen
    // expects.
    QCOMPARE(restored.value_or(QRect()), placed);
}

void WindowGeometryTest::keptFromOneStartToTheNext_data() {
    QTest::addColumn<bool>("maximised");
    QTest::newRow("normal") << false;
    QTest::newRow("maximised") << true;
}

// Closed in one place, opened there again; kept on a screen that is gone, it opens centred
// on the primary one.
void WindowGeometryTest::keptFromOneStartToTheNext() {
    QFETCH(bool, maximised);
    SettingsFile::open().clear();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect moved(available.left() + 60, available.top() + 70, 500, 300);
    {
        QWidget window;
        WindowGeometry::restoreAndShow(window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.setGeometry(moved);
        if (maximised)
            window.showMaximized();
        // The window manager may answer a moment later, so the state is polled until it holds and
        // only then saved.
        QTRY_COMPARE(window.isMaximized(), maximised);
        WindowGeometry::save(window);
    }
    {
        QWidget window;
        WindowGeometry::restoreAndShow(window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.isMaximized(), maximised);
        // The normal geometry is the place a maximised window goes back to, so the moved rectangle
        // has to survive in both rows.
        QCOMPARE(window.normalGeometry(), moved);
        if (!maximised)
            QCOMPARE(window.geometry(), moved);
    }
    // A screen to the right that is gone.
    SettingsFile::open().setValue(QStringLiteral("window/geometry"),
                                  QRect(available.right() + 400, available.top() + 50, 500, 300));
    QWidget window;
    window.resize(500, 300);
    WindowGeometry::restoreAndShow(window);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(available.contains(window.frameGeometry()));
    // Only the horizontal centre is compared, with 8 pixels of play; vertically the frame just has
    // to lie within the available area.
    QVERIFY(std::abs(window.frameGeometry().center().x() - available.center().x()) <= 8);
}

PELLOMAR_TEST_MAIN(WindowGeometryTest)
#include "WindowGeometryTest.moc"
