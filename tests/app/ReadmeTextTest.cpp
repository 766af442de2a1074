/*
 * Runs the About text through its three entry points: decoding bytes, loading a named file, and
 * listing the places where a relative name is looked for. Decoding is driven by a table of byte
 * strings with the text each should give. The loading tests write real files into temporary
 * folders and compare either the text or the message of the FileError thrown. The search test
 * changes the working folder and two environment variables of the whole process, so it puts them
 * back before it compares anything.
 */
#include "ReadmeText.h"
#include "TestMain.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QtTest>

class ReadmeTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls a slot ending in _data first and then runs its namesake once for each row, so
    // the two names have to stay in step.
    void decodes_data();
    void decodes();
    void missingFileCannotBeOpened();
    void textOverTheMemoCapacityIsRefused();
    void zeroByteWithinTheCapacityEndsTheText();
    void relativeNameIsLookedForInTheWorkingFolderThenTheInstalledCopy_data();
    void relativeNameIsLookedForInTheWorkingFolderThenTheInstalledCopy();
    void installedCopyBesideTheProgramIsACandidate();
};

namespace {

// Makes the missing parent folders first, as the installed copy lies two levels down. A failure to
// open is passed over here and shows up in the test's own comparison.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace

void ReadmeTextTest::decodes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // The four rows that follow share this result, whichever way their breaks are written.
    const QString lines = QStringLiteral("one\ntwo\n\nthree");
    QTest::newRow("CR LF") << QByteArray("one\r\ntwo\r\n\r\nthree") << lines;
    QTest::newRow("LF only") << QByteArray("one\ntwo\n\nthree") << lines;
    QTest::newRow("CR only") << QByteArray("one\rtwo\r\rthree") << lines;
    // CR LF counts as one break, but LF followed by CR as two, which is how this row still gets
    // the blank line before "three".
    QTest::newRow("mixed") << QByteArray("one\r\ntwo\n\rthree") << lines;
    QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << QStringLiteral("a\n\nb");
    // The length is given because a QByteArray made from a plain literal would stop at the zero
    // byte: 5 + 2 + 5 + 1 + 6 = 19 bytes.
    QTest::newRow("zero byte ends the text")
        << QByteArray("shown\r\nshown\0hidden", 19) << QStringLiteral("shown\nshown");
    QTest::newRow("zero byte first") << QByteArray("\0hidden", 7) << QString();
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("UTF-8") << QStringLiteral("关于本程序\n").toUtf8()
                           << QStringLiteral("关于本程序\n");
    QTest::newRow("UTF-8 with byte order mark")
        << QByteArray("\xef\xbb\xbf") + QStringLiteral("说明").toUtf8() << QStringLiteral("说明");
    // 中文 in GB2312, then a break: no trail byte is taken for a CR or LF.
    QTest::newRow("GB2312") << QByteArray("\xd6\xd0\xce\xc4\r\n\xd6\xd0")
                            << QStringLiteral("中文\n中");
    // 我的, then ¥ in the four bytes that only GB18030 has.
    QTest::newRow("GB18030") << QByteArray("\xce\xd2\xb5\xc4\x81\x30\x84\x36\r")
                             << QStringLiteral("我的¥\n");
    // A long UTF-8 text: one stray byte is replaced, the rest stays UTF-8.
    const QString longText = QStringLiteral("孩子的学习记录。").repeated(60); // 480 characters
    // Each of these characters takes 3 bytes in UTF-8, so offset 30 falls exactly between the
    // tenth and eleventh characters, and the replacement character is expected at index 10.
    QByteArray stray = longText.toUtf8();
    stray.insert(30, '\xff');
    QString shown = longText;
    shown.insert(10, QChar::ReplacementCharacter);
    QTest::newRow("UTF-8 with a stray byte") << stray << shown;
    // A byte dropped into a character spoils that character only.
    QByteArray inside = longText.toUtf8();
    // Offset 31 is just after the first byte of the character at index 10. The cut leaves its lead
    // byte, the stray byte and two trailing bytes, none of them valid alone, hence four
    // replacement characters in place of one.
    inside.insert(31, '\xff');
    QString shownInside = longText;
    shownInside.replace(10, 1, QString(4, QChar::ReplacementCharacter));
    QTest::newRow("UTF-8 with a stray byte inside a character") << inside << shownInside;
    // Too few characters to tell: read as GB18030, as any short text with a bad byte.
    QByteArray shortStray = QStringLiteral("学习记录").toUtf8();
    // One bad byte in 13 is far over the one in a thousand that the long text stays under. The
    // expected text comes from Qt's own GB18030 decoder.
    shortStray.append('\xff');
    QTest::newRow("short UTF-8 with a stray byte")
        << shortStray << QStringDecoder("GB18030")(shortStray).operator QString();
    // More than one stray byte in a thousand is no UTF-8 text.
    QByteArray manyStray = longText.toUtf8();
    // Of the 1440 bytes, those at 0, 600 and 1200 are overwritten: 3 in 1440 is about two in a
    // thousand, while the single stray byte above was one in 1441.
    for (qsizetype at = 0; at < manyStray.size(); at += 600)
        manyStray[at] = '\xff';
    QTest::newRow("UTF-8 with many stray bytes")
        << manyStray << QStringDecoder("GB18030")(manyStray).operator QString();
    // A long GB18030 text stays GB18030.
    QStringEncoder toGb18030("GB18030");
    // Encodes the same 480 characters, so the row is a round trip: the bytes must not be mistaken
    // for damaged UTF-8.
    const QByteArray gb = toGb18030(longText);
    QTest::newRow("long GB18030") << gb << longText;
}

void ReadmeTextTest::decodes() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(ReadmeText::decode(bytes), text);
}

void ReadmeTextTest::missingFileCannotBeOpened() {
    QTemporaryDir dir;
    try {
        // The load has to throw; if it returns, QFAIL on the next line ends the test. The message
        // must repeat the path just as it was passed in.
        ReadmeText::load(dir.filePath(QStringLiteral("readme.txt")));
        QFAIL("a missing file was loaded");
    } catch (const ReadmeText::FileError& e) {
        QCOMPARE(
            QString::fromUtf8(e.what()),
            QStringLiteral("Cannot open file %1").arg(dir.filePath(QStringLiteral("readme.txt"))));
    }
}

void ReadmeTextTest::textOverTheMemoCapacityIsRefused() {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("readme.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One byte past the limit, the smallest size that must be refused.
    file.write(QByteArray(ReadmeText::memoCapacity + 1, 'x'));
    // Closing flushes the buffered bytes, so that load() sees the file at its full length.
    file.close();
    try {
        ReadmeText::load(file.fileName());
        QFAIL("a text over the capacity was loaded");
    } catch (const ReadmeText::FileError& e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Text exceeds memo capacity"));
    }
}

void ReadmeTextTest::zeroByteWithinTheCapacityEndsTheText() {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("readme.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file is 100 bytes over the limit, yet it must load: the zero byte at index 3 ends the
    // text after "xxx", long before the capacity is reached.
    QByteArray bytes(ReadmeText::memoCapacity + 100, 'x');
    bytes[3] = '\0';
    file.write(bytes);
    file.close();
    QCOMPARE(ReadmeText::load(file.fileName()), QStringLiteral("xxx"));
}

void ReadmeTextTest::relativeNameIsLookedForInTheWorkingFolderThenTheInstalledCopy_data() {
    QTest::addColumn<QString>("inWorkingFolder"); // "file", "folder" or "" for none
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("text"); // empty: "Cannot open file readme.txt"
    QTest::newRow("working folder first") << "file" << true << "working";
    QTest::newRow("working folder alone") << "file" << false << "working";
    QTest::newRow("installed copy") << "" << true << "installed";
    // Something called readme.txt does exist in the working folder here, so a bare check for
    // existence would stop the search too early.
    QTest::newRow("a folder of that name is passed over") << "folder" << true << "installed";
    QTest::newRow("none") << "" << false << "";
}

void ReadmeTextTest::relativeNameIsLookedForInTheWorkingFolderThenTheInstalledCopy() {
    QFETCH(QString, inWorkingFolder);
    QFETCH(bool, installed);
    QFETCH(QString, text);
    QTemporaryDir working;
    QTemporaryDir data;
    // Kept so that the process can leave the temporary folder again before that folder is deleted.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(working.path());
    // Neither "home" nor "a" is ever created. The installed copy is put under "b", the last place
    // named, so the search has to go on past places that hold nothing.
    qputenv("XDG_DATA_HOME", data.filePath(QStringLiteral("home")).toUtf8());
    qputenv("XDG_DATA_DIRS", (data.filePath(QStringLiteral("a")) + QLatin1Char(':') +
                              data.filePath(QStringLiteral("b")))
                                 .toUtf8());
    if (inWorkingFolder == QLatin1String("file"))
        writeFile(working.filePath(QStringLiteral("readme.txt")), "working");
    else if (inWorkingFolder == QLatin1String("folder"))
        QDir(working.path()).mkdir(QStringLiteral("readme.txt"));
    if (installed)
        writeFile(data.filePath(QStringLiteral("b/pellomar/readme.txt")), "installed");
    // The outcome is stored rather than compared inside the try block: a failing QCOMPARE returns
    // at once and would skip the restoring below.
    QString loaded;
    QString error;
    try {
        loaded = ReadmeText::load(QStringLiteral("readme.txt"));
    } catch (const ReadmeText::FileError& e) {
        error = QString::fromUtf8(e.what());
    }
    QDir::setCurrent(previous);
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_DATA_DIRS");
    QCOMPARE(loaded, text);
    // Exactly one of the two is filled: a row with a text expects no error, and a row without one
    // expects the message with the relative name, not a full path.
    QCOMPARE(error, text.isEmpty() ? QStringLiteral("Cannot open file readme.txt") : QString());
}

void ReadmeTextTest::installedCopyBesideTheProgramIsACandidate() {
    // The bare name has to come first, as that is what gives the working folder precedence. The
    // path beside the program is compared in cleaned form: a program in /opt/x/bin gives
    // /opt/x/share/pellomar/readme.txt.
    const QStringList paths = ReadmeText::candidates(QStringLiteral("readme.txt"));
    QCOMPARE(paths.constFirst(), QStringLiteral("readme.txt"));
    QVERIFY(paths.contains(QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                           QStringLiteral("/../share/pellomar/readme.txt"))));
}

PELLOMAR_GUILESS_TEST_MAIN(ReadmeTextTest)
#include "ReadmeTextTest.moc"
