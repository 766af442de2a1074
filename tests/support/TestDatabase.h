#pragma once

#include "DataError.h"
#include "Schema.h"
#include "SqliteDatabase.h"
#include "SqliteTransaction.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

// A database file in a temporary folder, built from SQL, plus a second connection to
// look at (or change) what the program wrote.
class TestDatabase {
public:
    explicit TestDatabase(const QString& sql = Schema::createTables()) {
        path_ = dir_.filePath(QStringLiteral("studbs.db"));
        // An empty file is an empty database; the engine opens files, it never makes them.
        QFile file(path_);
        if (!file.open(QIODevice::WriteOnly))
            throw DataError(QStringLiteral("cannot make the test database"));
        file.close();
        exec(sql);
    }

    const QString& path() const { return path_; }
    QString folder() const { return dir_.path(); }

    // Runs every statement of `sql` in one transaction, so the file is synced once; throws
    // DataError, with nothing written, when one fails.
    void exec(const QString& sql) const {
        if (sql.trimmed().isEmpty())
            return; // a transaction would write a header into an empty file
        SqliteDatabase db;
        db.open(path_);
        SqliteTransaction transaction(db);
        db.execute(sql);
        transaction.commit();
    }

    // The first column of the first row (a null text for NULL), or an invalid QVariant
    // without rows or when the statement cannot run.
    QVariant scalar(const QString& sql) const {
        try {
            SqliteDatabase db;
            db.open(path_);
            SqliteStatement statement = db.prepare(sql);
            if (!statement.step())
                return QVariant();
            const QVariant value = statement.value(0);
            return value.isValid() ? value : QVariant(QMetaType(QMetaType::QString));
        } catch (const DataError&) {
            return QVariant();
        }
    }

    // Whether another program could take the file's write lock at once: false while a
    // connection of the program still reads it.
    bool isFreeToWrite() const { return ranAtOnce(QStringLiteral("BEGIN EXCLUSIVE; ROLLBACK")); }

    // Runs `sql` as another program would, without waiting for a lock; false when it was
    // refused, with nothing written.
    bool ranAtOnce(const QString& sql) const {
        SqliteDatabase other;
        other.open(path_);
        other.setBusyTimeout(0);
        try {
            other.execute(sql);
            return true;
        } catch (const DataError&) {
            return false;
        }
    }

    qint64 count(const QString& table) const {
        return scalar(QStringLiteral("SELECT count(*) FROM ") + table).toLongLong();
    }

private:
    QTemporaryDir dir_;
    QString path_;
};
