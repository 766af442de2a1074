/*
 * Measures how readable the main window's text is on dark and light palettes: each widget's text
 * colour is compared with the colour behind it, and a pair with too low a ratio fails the test. A
 * test sets the application palette, builds a MainWindow on a database of its own, waits until it
 * is exposed and hands it to poorContrasts(), whose empty list means success. One test changes the
 * palette under a window already open. The palette is shared by the whole application, so
 * initTestCase() keeps the first one in light_ and cleanup() puts it back after each test.
 */
#include "Appearance.h"
#include "MainWindow.h"
#include "RecordingDialogs.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QStyleFactory>
#include <QtTest>

namespace {

// A dark desktop's colours, as a dark style sets them.
QPalette darkPalette() {
    QPalette dark;
    const QColor face(0x31, 0x36, 0x3b);
    // Without a group, setColor() fills Active, Inactive and Disabled alike, so both groups that
    // poorContrasts() reads are dark.
    dark.setColor(QPalette::Window, face);
    dark.setColor(QPalette::Button, face);
    dark.setColor(QPalette::Base, QColor(0x23, 0x26, 0x29));
    dark.setColor(QPalette::AlternateBase, QColor(0x2a, 0x2e, 0x32));
    for (const QPalette::ColorRole text :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(text, QColor(0xef, 0xf0, 0xf1));
    dark.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    dark.setColor(QPalette::HighlightedText, QColor(0xfc, 0xfc, 0xfc));
    return dark;
}

// Holds roles and not colours, so that the same three pairs can be looked up in each widget's own
// palette.
struct Pair {
    QPalette::ColorRole text;
    QPalette::ColorRole background;
};
const Pair pairs[] = {{QPalette::WindowText, QPalette::Window},
                      {QPalette::Text, QPalette::Base},
                      {QPalette::ButtonText, QPalette::Button}};

// Every widget's text colours against what they stand on, where below `least`; large text
// (24 pixels and more, the banner's 29) needs 3:1, as the guidelines allow.
QStringList poorContrasts(QWidget& window, double leastForText, double leastForLarge = 3.0) {
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    // findChildren() returns descendants only, so the window itself is added by hand.
    widgets << &window;
    // The choice boxes' lists are windows of their own.
    for (QComboBox* box : window.findChildren<QComboBox*>())
        widgets << box->view();
    QStringList poor;
    for (QWidget* widget : widgets) {
        // pixelSize() is -1 for a font sized in points, so such a widget is held to leastForText,
        // however large it looks.
        const double least = widget->font().pixelSize() >= 24 ? leastForLarge : leastForText;
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            for (const Pair& pair : pairs) {
                const QPalette palette = widget->palette();
                const double ratio = Appearance::contrast(palette.color(group, pair.text),
                                                          palette.color(group, pair.background));
                // An entry gives the widget, the two role numbers and the ratio: ButtonText on
                // Button at 3.9 reads "firstbtn 8/1: 3.9".
                if (ratio < least)
                    poor << QStringLiteral("%1 %2/%3: %4")
                                .arg(widget->objectName(), QString::number(pair.text),
                                     QString::number(pair.background), QString::number(ratio));
            }
    }
    // The colour group is not part of an entry, so a pair that is equally poor in Active and
    // Inactive would otherwise be listed twice.
    poor.removeDuplicates();
    return poor;
}

} // namespace

class DarkPaletteTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void startedDarkIsReadable();
    void everyStyleReads_data();
    void everyStyleReads();
    void followsTheDesktopWhileRunning();

private:
    QTemporaryDir workingDir_;
    QPalette light_;
};

void DarkPaletteTest::initTestCase() {
    Appearance::installSubstitutes();
    QFile readme(workingDir_.filePath(QStringLiteral("readme.txt")));
    QVERIFY(readme.open(QIODevice::WriteOnly));
    readme.write("about");
    readme.close();
    QDir::setCurrent(workingDir_.path());
    light_ = QApplication::palette();
}

void DarkPaletteTest::cleanup() {
    // Runs after a failed test too, so a dark palette does not leak into the next one.
    QApplication::setPalette(light_);
}

void DarkPaletteTest::startedDarkIsReadable() {
    RecordingDialogs dialogs;
    TestDatabase db;
    // Set before the window is built, so the window meets the dark palette at its start and not as
    // a later change.
    QApplication::setPalette(darkPalette());
    MainWindow window(db.path());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY2(poorContrasts(window, 4.5).isEmpty(),
             qPrintable(poorContrasts(window, 4.5).join(QLatin1String("; "))));
    // The window's text stays purple in hue, and the buttons' blue.
    QCOMPARE(window.palette().color(QPalette::WindowText).hslHue(), Appearance::purple().hslHue());
    auto* button = window.findChild<QWidget*>(QStringLiteral("firstbtn"));
    QCOMPARE(button->palette().color(QPalette::ButtonText).hslHue(), Appearance::blue().hslHue());
    QCOMPARE(dialogs.errors, QStringList());
}

void DarkPaletteTest::everyStyleReads_data() {
    QTest::addColumn<QString>("style");
    for (const char* style : {"Fusion", "Adwaita", "Adwaita-Dark"})
        QTest::newRow(style) << QString::fromLatin1(style);
}

// Every text of the window against what it stands on, in each installed style's own
// palette: 4.5:1 or more, on a dark palette also the large banner.
void DarkPaletteTest::everyStyleReads() {
    QFETCH(QString, style);
    // QSKIP leaves only this row; the other styles still run.
    if (!QStyleFactory::keys().contains(style, Qt::CaseInsensitive))
        QSKIP("the style is not installed");
    // The style only lends its standard palette. It is not set on the application, so it stays
    // owned here.
    std::unique_ptr<QStyle> own(QStyleFactory::create(style));
    RecordingDialogs dialogs;
    TestDatabase db;
    QApplication::setPalette(own->standardPalette());
    MainWindow window(db.path());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // By the WCAG formula black and white text read about equally well at a luminance of 0.18:
    // 0.23 / 0.05 = 4.6 and 1.05 / 0.23 is about 4.6. Below it, light text has the advantage.
    const bool dark = Appearance::luminance(QApplication::palette().color(QPalette::Window)) < 0.18;
    const QStringList poor = poorContrasts(window, 4.5, dark ? 4.5 : 3.0);
    QVERIFY2(poor.isEmpty(), qPrintable(poor.join(QLatin1String("; "))));
    QCOMPARE(dialogs.errors, QStringList());
}

void DarkPaletteTest::followsTheDesktopWhileRunning() {
    RecordingDialogs dialogs;
    TestDatabase db;
    MainWindow window(db.path());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.palette().color(QPalette::WindowText), Appearance::purple());
    auto* button = window.findChild<QWidget*>(QStringLiteral("firstbtn"));
    QCOMPARE(button->palette().color(QPalette::ButtonText), Appearance::blue());

    QApplication::setPalette(darkPalette());
    // The new palette reaches the window through events, so the check is retried; the contrasts
    // are measured only once it has arrived. The window takes its background from the desktop's
    // Button colour.
    QTRY_COMPARE(window.palette().color(QPalette::Window), darkPalette().color(QPalette::Button));
    QVERIFY2(poorContrasts(window, 4.5).isEmpty(),
             qPrintable(poorContrasts(window, 4.5).join(QLatin1String("; "))));

    // Back on a light desktop, the designed colours return.
    QApplication::setPalette(light_);
    QTRY_COMPARE(window.palette().color(QPalette::WindowText), Appearance::purple());
    QCOMPARE(button->palette().color(QPalette::ButtonText), Appearance::blue());
    QCOMPARE(window.palette().color(QPalette::Window), light_.color(QPalette::Button));
    QCOMPARE(dialogs.errors, QStringList());
}

PELLOMAR_TEST_MAIN(DarkPaletteTest)
#include "DarkPaletteTest.moc"
