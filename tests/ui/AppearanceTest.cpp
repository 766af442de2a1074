/*
 * Checks text colours in three ways: the contrast ratio of two colours, the fitting of a designed
 * colour to its background, and the renewal of a label's colour after a palette change. The first
 * two are table-driven: a slot ending in _data fills rows that Qt Test feeds one by one to the
 * slot of the same name without it. The last takes one label through a light, a dark and again a
 * light palette, calling followPalette after each change.
 */
#include "Appearance.h"

#include <QLabel>
#include <QtTest>

class AppearanceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void contrastFollowsTheGuidelines_data();
    void contrastFollowsTheGuidelines();
    void readableKeepsTheHue_data();
    void readableKeepsTheHue();
    void designedColoursFollowThePalette();
};

void AppearanceTest::contrastFollowsTheGuidelines_data() {
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    // The two ends of the scale: luminances 1 and 0 give (1 + 0.05) / (0 + 0.05) = 21, and equal
    // colours give 1.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("same colour") << QColor(0x80, 0x00, 0x80) << QColor(0x80, 0x00, 0x80) << 1.0;
    // Known values: #777777 on white is 4.48:1, blue on white 8.59:1.
    QTest::newRow("grey on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
    // White comes first here but second in the rows above, so a ratio that depended on argument
    // order would fail, giving about 0.12 instead of 8.59.
    QTest::newRow("blue on white") << QColor(Qt::white) << QColor(Qt::blue) << 8.59;
}

void AppearanceTest::contrastFollowsTheGuidelines() {
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY2(std::abs(Appearance::contrast(a, b) - ratio) < 0.01,
             qPrintable(QString::number(Appearance::contrast(a, b))));
}

void AppearanceTest::readableKeepsTheHue_data() {
    QTest::addColumn<QColor>("designed");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("unchanged");
    const QColor lightFace(0xef, 0xef, 0xef);
    const QColor darkFace(0x31, 0x36, 0x3b);
    const QColor darkBase(0x23, 0x26, 0x29);
    QTest::newRow("purple on a light face") << Appearance::purple() << lightFace << true;
    QTest::newRow("blue on white") << Appearance::blue() << QColor(Qt::white) << true;
    QTest::newRow("purple on a dark face") << Appearance::purple() << darkFace << false;
    QTest::newRow("blue on a dark face") << Appearance::blue() << darkFace << false;
    QTest::newRow("purple on a dark base") << Appearance::purple() << darkBase << false;
    QTest::newRow("blue on black") << Appearance::blue() << QColor(Qt::black) << false;
    // Against this grey, white reaches only about 3.95 and black about 5.3, so the required 5.0
    // can be met only by going darker.
    QTest::newRow("purple on a mid grey")
        << Appearance::purple() << QColor(0x80, 0x80, 0x80) << false;
    QTest::newRow("blue on a light blue")
        << Appearance::blue() << QColor(0x90, 0x90, 0xff) << false;
}

void AppearanceTest::readableKeepsTheHue() {
    QFETCH(QColor, designed);
    QFETCH(QColor, background);
    QFETCH(bool, unchanged);
    const QColor shown = Appearance::readable(designed, background);
    // Comparing with the flag makes a needless change fail as surely as a missing one.
    QCOMPARE(shown == designed, unchanged);
    if (unchanged)
        return;
    QVERIFY2(Appearance::contrast(shown, background) >= 5.0,
             qPrintable(QString::number(Appearance::contrast(shown, background))));
    // This difference does not wrap round the colour circle: hues 359 and 1 would count as 358
    // apart, which matters if a reddish colour is added.
    QVERIFY(std::abs(shown.hslHue() - designed.hslHue()) <= 2);
}

// A designed colour is recomputed when the palette it stands on changes.
void AppearanceTest::designedColoursFollowThePalette() {
    QWidget window;
    auto* label = new QLabel(QStringLiteral("网址"), &window);
    Appearance::setTextColour(*label, QPalette::WindowText, Appearance::blue());
    QPalette light = window.palette();
    light.setColor(QPalette::Window, QColor(0xef, 0xef, 0xef));
    window.setPalette(light);
    Appearance::followPalette(window);
    QCOMPARE(label->palette().color(QPalette::Active, QPalette::WindowText), Appearance::blue());
    QCOMPARE(label->palette().color(QPalette::Inactive, QPalette::WindowText), Appearance::blue());

    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(0x31, 0x36, 0x3b));
    window.setPalette(dark);
    Appearance::followPalette(window);
    const QColor shown = label->palette().color(QPalette::Active, QPalette::WindowText);
    QVERIFY(Appearance::contrast(shown, QColor(0x31, 0x36, 0x3b)) >= 5.0);

    // Blue itself must return, so the adjustment has to start from the designed colour, not from
    // the one last shown.
    window.setPalette(light);
    Appearance::followPalette(window);
    QCOMPARE(label->palette().color(QPalette::Active, QPalette::WindowText), Appearance::blue());
}

QTEST_MAIN(AppearanceTest)
#include "AppearanceTest.moc"
