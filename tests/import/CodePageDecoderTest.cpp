/*
 * Checks the decoding of bytes in a named code page, with a table of byte strings, the text
 * expected and whether the bytes were clean. The clean flag comes back through a pointer beside
 * the text, so bad bytes are marked in the result and the rest is still returned. An unknown code
 * page is refused with an exception when the decoder is made.
 */
#include "CodePageDecoder.h"
#include "DataError.h"
#include "TestMain.h"

#include <QtTest>

class CodePageDecoderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodes_data() {
        QTest::addColumn<QString>("codePage");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("clean");
        QTest::newRow("GBK name") << "GBK" << QByteArray("\xcd\xf5\xc0\xf6\xbb\xaa") << "王丽华"
                                  << true;
        QTest::newRow("GBK among ASCII")
            << "GBK" << QByteArray("2024 \xb5\xda\xd2\xbb\xd1\xa7\xc6\xda, \xd1\xa7\xc9\xfa")
            << "2024 第一学期, 学生" << true;
        QTest::newRow("code page 936 by number")
            << "CP936" << QByteArray("O'Brien, \xd5\xc5") << "O'Brien, 张" << true;
        // U+20000 lies outside the basic plane, so these four bytes become one character stored as
        // two UTF-16 units.
        QTest::newRow("GB18030 four bytes")
            << "GB18030" << QByteArray("\x95\x32\x82\x36") << QStringLiteral("\U00020000") << true;
        QTest::newRow("Western") << "CP1252" << QByteArray("caf\xe9 \x80") << "café €" << true;
        QTest::newRow("empty") << "GBK" << QByteArray() << "" << true;
        // Bytes that are no GBK character are marked, and the rest is still read.
        QTest::newRow("byte outside GBK")
            << "GBK" << QByteArray("\xff\xd5\xc5") << QStringLiteral("\uFFFD张") << false;
        // D5 C5 is 张; the D5 after it lacks its second byte and gives one U+FFFD.
        QTest::newRow("character cut off at the end")
            << "GBK" << QByteArray("\xd5\xc5\xd5") << QStringLiteral("张\uFFFD") << false;
    }
    void decodes() {
        QFETCH(QString, codePage);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(bool, clean);
        const CodePageDecoder decoder(codePage);

        // Starts as true, so the rows with bad bytes pass only if decode() clears it.
        bool wasClean = true;
        QCOMPARE(decoder.decode(bytes, &wasClean), text);
        QCOMPARE(wasClean, clean);
    }

    void unknownCodePageIsRefused_data() {
        QTest::addColumn<QString>("codePage");
        QTest::newRow("no such name") << "GBK-NOT";
        QTest::newRow("empty") << "";
    }
    void unknownCodePageIsRefused() {
        QFETCH(QString, codePage);
        QVERIFY_THROWS_EXCEPTION(DataError, CodePageDecoder{codePage});
    }
};

PELLOMAR_GUILESS_TEST_MAIN(CodePageDecoderTest)
#include "CodePageDecoderTest.moc"
