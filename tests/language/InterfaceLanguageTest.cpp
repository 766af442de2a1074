/*
 * Checks whether a list of preferred languages asks for Chinese, and whether the Chinese catalogue
 * in the program's resources translates a database message. The choice goes by the first entry of
 * the list. The message is made before and while the translator is installed, and the two texts
 * are compared.
 */
#include "InterfaceLanguage.h"
#include "DataError.h"
#include "DatabaseMessages.h"
#include "SqliteError.h"
#include "TestMain.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QtTest>

class InterfaceLanguageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstLanguageDecides_data();
    void firstLanguageDecides();
    void catalogueIsEmbedded();
};

void InterfaceLanguageTest::firstLanguageDecides_data() {
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<bool>("chinese");
    QTest::newRow("none") << QStringList() << false;
    QTest::newRow("zh") << QStringList{"zh"} << true;
    QTest::newRow("zh-CN") << QStringList{"zh-CN", "zh"} << true;
    QTest::newRow("zh_SG") << QStringList{"zh_SG"} << true;
    // Chinese counts whatever the script or region, and with a hyphen or an underscore.
    QTest::newRow("zh-Hant-TW") << QStringList{"zh-Hant-TW"} << true;
    QTest::newRow("en before zh") << QStringList{"en", "zh-CN"} << false;
    QTest::newRow("en-US") << QStringList{"en-US"} << false;
    QTest::newRow("de-DE then zh") << QStringList{"de-DE", "zh-CN"} << false;
    // The whole language code counts: zu shares just its first letter with zh.
    QTest::newRow("zu is not zh") << QStringList{"zu-ZA"} << false;
}

void InterfaceLanguageTest::firstLanguageDecides() {
    QFETCH(QStringList, uiLanguages);
    QFETCH(bool, chinese);
    QCOMPARE(InterfaceLanguage::wantsChinese(uiLanguages), chinese);
}

void InterfaceLanguageTest::catalogueIsEmbedded() {
    const SqliteError missing(SqliteError::Kind::Missing, QStringLiteral("/tmp/x.db"), 14,
                              QString());
    // This test has installed no translator yet, so this is the English source text.
    const QString english = DatabaseMessages::describe(missing);
    QVERIFY(english.startsWith(QLatin1String("The database file \"/tmp/x.db\" does not exist")));
    QCOMPARE(missing.message(), english);

    QTranslator chinese;
    QVERIFY(chinese.load(QStringLiteral(":/i18n/pellomar_zh_CN.qm")));
    QVERIFY(QCoreApplication::installTranslator(&chinese));
    const QString translated = DatabaseMessages::describe(missing);
    QCoreApplication::removeTranslator(&chinese);
    QVERIFY2(translated != english, qPrintable(translated));
    // The path is filled into the message and has to survive the translation.
    QVERIFY(translated.contains(QLatin1String("/tmp/x.db")));
    QVERIFY(translated.contains(QChar(0x6587))); // 文, of 文件
}

PELLOMAR_GUILESS_TEST_MAIN(InterfaceLanguageTest)
#include "InterfaceLanguageTest.moc"
