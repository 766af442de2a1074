#include "FileName.h"
#include "DataError.h"
#include "TestMain.h"

#include <QtTest>

class FileNameTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bytesComeBackExactly_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("utf8");

        const QString bad(QChar::ReplacementCharacter);
        QTest::newRow("UTF-8") << QByteArray("/home/王/studbs.db") << "/home/王/studbs.db" << true;
        QTest::newRow("Latin-1") << QByteArray("\xe9t\xe9.db") << bad + "t" + bad + ".db" << false;
        QTest::newRow("GBK") << QByteArray("\xd6\xd0\xd1\xa7.db") << bad + bad + "ѧ.db" << false;
        // U+10080: its second half is a low surrogate in the range of the escaped bytes.
        QTest::newRow("outside the BMP, then a stray byte")
            << QByteArray("\xf0\x90\x82\x80\x80") << QStringLiteral("\U00010080") + bad << false;
        // U+1F4BE: its second half lies in the range of the escaped bytes, yet the name is
        // UTF-8 throughout and may be used anywhere.
        QTest::newRow("floppy disk in a folder name")
            << QByteArray("/home/\xe7\x8e\x8b/\xf0\x9f\x92\xbe backups/studbs.db")
            << QStringLiteral("/home/王/\U0001F4BE backups/studbs.db") << true;
        // An overlong "/" in any length would let a name reach another folder.
        QTest::newRow("overlong slash") << QByteArray("a\xc0\xaf") << "a" + bad + bad << false;
        QTest::newRow("overlong slash in three bytes")
            << QByteArray("a\xe0\x80\xaf") << "a" + bad + bad + bad << false;
        QTest::newRow("overlong slash in four bytes")
            << QByteArray("a\xf0\x80\x80\xaf") << "a" + bad + bad + bad + bad << false;
        QTest::newRow("surrogate written in UTF-8")
            << QByteArray("\xed\xb2\x80") << bad + bad + bad << false;
        QTest::newRow("cut short at the end")
            << QByteArray("x\xe7\x8e") << "x" + bad + bad << false;
        QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf"
                                                       "a")
                                         << QChar(0xFEFF) + QStringLiteral("a") << true;
    }
    void bytesComeBackExactly() {
        QFETCH(QByteArray, bytes);
        const QString name = FileName::fromBytes(bytes);
        QCOMPARE(FileName::toBytes(name), bytes);
        QTEST(FileName::readable(name), "shown");
        QTEST(!FileName::holdsNonUtf8(name), "utf8");
        QFETCH(bool, utf8);
        if (utf8)
            FileName::requireUtf8(name);
        else
            QVERIFY_THROWS_EXCEPTION(DataError, FileName::requireUtf8(name));
    }
};

PELLOMAR_GUILESS_TEST_MAIN(FileNameTest)
#include "FileNameTest.moc"
