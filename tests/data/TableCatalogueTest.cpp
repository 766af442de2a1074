#include "TableCatalogue.h"
#include "NewDatabase.h"
#include "Schema.h"
#include "SqliteDatabase.h"
#include "TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// A stored file keeps the names and declarations it was made with: a new file made from the
// catalogue must declare its tables exactly as files made before it did.
class TableCatalogueTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void newFileDeclaresTheTablesAsStoredFilesDo() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("new.db"));
        createNewDatabase(path, Schema::createTables());
        SqliteDatabase db;
        db.open(path, SqliteDatabase::OpenMode::ReadOnly);
        SqliteStatement statement =
            db.prepare(QStringLiteral("SELECT sql FROM sqlite_master ORDER BY rowid"));
        QString made;
        while (statement.step())
            made += statement.value(0).toString() + QStringLiteral(";\n\n");
        QFile stored(QStringLiteral(STORED_SCHEMA));
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(made, QString::fromUtf8(stored.readAll()));
    }

    // The score table alone is what an older file gets added, the same as a new file's.
    void scoreTableIsTheLastOfANewFile() {
        QVERIFY(Schema::createTables().endsWith(TableCatalogue::score().createStatement()));
        QCOMPARE(TableCatalogue::requiredTables(),
                 (QStringList{QStringLiteral("student"), QStringLiteral("teacher"),
                              QStringLiteral("mystudents")}));
    }
};

PELLOMAR_GUILESS_TEST_MAIN(TableCatalogueTest)
#include "TableCatalogueTest.moc"
