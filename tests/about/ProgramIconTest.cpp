/*
 * Checks that the program's icon loads at its one size, and that the picture behind it has the
 * expected colours in the expected places. The second test reads the image file itself, not the
 * icon, so it sees the stored pixels.
 */
#include "ProgramIcon.h"
#include "AboutResources.h"

#include <QSet>
#include <QtTest>

class ProgramIconTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { AboutResources::registerOnce(); }

    void iconIsThirtyTwoPixelsSquare() {
        const QIcon icon = programIcon();
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
    }

    // A grey dish on a blue ground in a red frame, in no more than 16 colours.
    void pictureIsADishOnBlueInARedFrame() {
        const QImage image(AboutResources::iconPath());
        QCOMPARE(image.size(), QSize(32, 32));
        QSet<QRgb> colours;
        int grey = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QColor c = image.pixelColor(x, y);
                colours.insert(c.rgb());
                // Equal red, green and blue make a grey; the bounds leave out black, white and
                // shades close to them, so outlines and highlights do not count towards the dish.
                if (c.red() == c.green() && c.green() == c.blue() && c.red() > 0x40 &&
                    c.red() < 0xf0)
                    ++grey;
            }
        QVERIFY(colours.size() <= 16);
        // One corner and the middle of the right, bottom and left edges stand for the frame; (3,
        // 3) must already lie inside it.
        for (const QPoint edge : {QPoint(0, 0), QPoint(31, 16), QPoint(16, 31), QPoint(0, 16)})
            QCOMPARE(image.pixelColor(edge), QColor(Qt::red));
        QCOMPARE(image.pixelColor(3, 3), QColor(Qt::blue));
        QVERIFY2(grey > 100, qPrintable(QString::number(grey)));
    }
};

QTEST_MAIN(ProgramIconTest)
#include "ProgramIconTest.moc"
