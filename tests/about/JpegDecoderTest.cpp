/*
 * Checks decodeJpeg() on the built-in slogan picture and on damaged forms of it. A small header
 * reader, independent of the decoder, first states what kind of JPEG file the slogan is, so a
 * replaced picture is told apart from a broken decoder. initTestCase registers the resources
 * before anything reads them, including the data function that cuts and patches the slogan.
 */
#include "JpegDecoder.h"
#include "AboutResources.h"

#include <QFile>
#include <QtTest>

namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

int bigEndian16(const QByteArray& data, qsizetype at) {
    // The casts keep a signed char from turning negative: the bytes 00 d9 give 217, not -39. The
    // caller makes sure that at + 1 is still inside the data.
    return (static_cast<uchar>(data.at(at)) << 8) | static_cast<uchar>(data.at(at + 1));
}

// What the markers before the scan say about a JPEG file.
struct JpegHeader {
    bool jfif = false;
    // A list, so that a second frame header would show up; the test expects exactly one entry.
    QList<int> frameMarkers; // SOF0 (0xC0) is baseline
    int width = 0;
    int height = 0;
    int components = 0;
};

JpegHeader readHeader(const QByteArray& data) {
    JpegHeader header;
    qsizetype at = 2; // after SOI
    while (at + 4 <= data.size() && static_cast<uchar>(data.at(at)) == 0xff) {
        const int marker = static_cast<uchar>(data.at(at + 1));
        // The length counts its own two bytes but not the two of the marker. With a length of 16
        // the body has 14 bytes, and the next marker follows 18 bytes after this one.
        const int length = bigEndian16(data, at + 2);
        const QByteArray body = data.mid(at + 4, length - 2);
        if (marker == 0xe0 && body.startsWith(QByteArray("JFIF\0", 5)))
            header.jfif = true;
        // These three codes lie in the range of the frame headers but are none, such as 0xc4,
        // which defines Huffman tables.
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 &&
            marker != 0xcc) {
            header.frameMarkers << marker;
            // The body starts with one byte for the sample precision; height, width and the
            // component count follow at 1, 3 and 5.
            header.height = bigEndian16(body, 1);
            header.width = bigEndian16(body, 3);
            header.components = static_cast<uchar>(body.at(5));
        }
        // Compressed data follows the scan header and has no length to step over, so the walk ends
        // here.
        if (marker == 0xda)
            break;
        at += 2 + length;
    }
    return header;
}

} // namespace

class JpegDecoderTest : public QObject {
    Q_OBJECT

private:
    QByteArray slogan_;

private Q_SLOTS:
    void initTestCase() {
        AboutResources::registerOnce();
        slogan_ = readFile(AboutResources::sloganPath());
        QVERIFY(!slogan_.isEmpty());
    }

    void builtInSloganIsABaselineJfifPicture() {
        QVERIFY(slogan_.startsWith("\xff\xd8"));
        const JpegHeader header = readHeader(slogan_);
        QVERIFY(header.jfif);
        QCOMPARE(header.frameMarkers, QList<int>{0xc0});
        QCOMPARE(header.width, 200);
        QCOMPARE(header.height, 217);
        QCOMPARE(header.components, 3);
    }

    void builtInSloganDecodesAtItsOwnSize() {
        const QImage image = decodeJpeg(slogan_);
        QCOMPARE(image.size(), QSize(200, 217));
        // The ground is blue-violet: blue leads, red above green.
        const QColor corner = image.pixelColor(2, 2);
        QVERIFY2(corner.blue() > corner.red() && corner.red() > corner.green(),
                 qPrintable(corner.name()));
    }

    void damagedDataGivesANullImage_data() {
        QTest::addColumn<QByteArray>("data");
        const QByteArray slogan = readFile(AboutResources::sloganPath());
        // From the marker on, the bytes are: 2 for the marker, 2 for the length, 1 precision at
        // +4, 2 height at +5 and 2 width at +7. The patches below rely on these offsets.
        const qsizetype sof = slogan.indexOf("\xff\xc0");
        QByteArray zeroWidth = slogan;
        zeroWidth[sof + 7] = 0;
        zeroWidth[sof + 8] = 0;
        QByteArray twelveBit = slogan;
        twelveBit[sof + 4] = 12;

        QTest::newRow("empty") << QByteArray();
        QTest::newRow("start marker only") << QByteArray("\xff\xd8");
        QTest::newRow("text") << QByteArray("readme.txt is not a picture");
        QTest::newRow("PNG") << readFile(AboutResources::iconPath());
        // A frame header with three components takes 19 bytes with its marker, so this keeps it
        // whole and stops before the scan.
        QTest::newRow("headers only") << slogan.left(sof + 20);
        QTest::newRow("cut in the scan") << slogan.left(slogan.size() / 2);
        QTest::newRow("end marker missing") << slogan.chopped(2);
        QTest::newRow("zero width") << zeroWidth;
        QTest::newRow("12-bit samples") << twelveBit;
    }

    void damagedDataGivesANullImage() {
        QFETCH(QByteArray, data);
        QVERIFY(decodeJpeg(data).isNull());
    }
};

QTEST_GUILESS_MAIN(JpegDecoderTest)
#include "JpegDecoderTest.moc"
