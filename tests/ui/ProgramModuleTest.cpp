#include "ProgramModule.h"
#include "PrintPreview.h"

#include <QtTest>

// The modules are found in the build's modules folder and loaded; a missing or wrong module
// is reported by its file name with what to do, and nothing is loaded.
class ProgramModuleTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void printModuleIsLoaded();
    void missingModuleIsNamed();
    void wrongModuleIsRefused();
    void damagedModuleIsNamed();
};

void ProgramModuleTest::printModuleIsLoaded() {
    QString error;
    QVERIFY(ProgramModule::load<PrintPreview>(QStringLiteral("pellomar-print"), error));
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void ProgramModuleTest::missingModuleIsNamed() {
    QString error;
    QVERIFY(!ProgramModule::load(QStringLiteral("pellomar-nothing"), error));
    QVERIFY2(error.contains(QStringLiteral("pellomar-nothing.so")), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("Install Pellomar again")), qPrintable(error));
}

void ProgramModuleTest::wrongModuleIsRefused() {
    QString error;
    QVERIFY(!ProgramModule::load<PrintPreview>(QStringLiteral("pellomar-chart"), error));
    QVERIFY2(error.contains(QStringLiteral("pellomar-chart")), qPrintable(error));
}

void ProgramModuleTest::damagedModuleIsNamed() {
    // A file cut short, in the build's modules folder for the length of the test.
    const QString path = QDir(ProgramModule::folders().constLast())
                             .filePath(QStringLiteral("pellomar-damaged-test.so"));
    QFile damaged(path);
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("\x7f"
                  "ELF");
    damaged.close();
    QString error;
    const bool loaded = ProgramModule::load(QStringLiteral("pellomar-damaged-test"), error);
    QFile::remove(path);
    QVERIFY(!loaded);
    QVERIFY2(error.contains(path) && error.contains(QStringLiteral("could not be loaded")),
             qPrintable(error));
}

QTEST_MAIN(ProgramModuleTest)
#include "ProgramModuleTest.moc"
