#pragma once

#include "Schema.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <sqlite3.h>

#include <stdexcept>

// A database file in a temporary folder, built from SQL, plus a second connection to
// look at (or change) what the program wrote.
class TestDatabase {
public:
    explicit TestDatabase(const QString& sql = Schema::createTables()) {
        path_ = dir_.filePath(QStringLiteral("studbs.db"));
        exec(sql);
    }

    const QString& path() const { return path_; }
    QString folder() const { return dir_.path(); }

    void exec(const QString& sql) const {
        sqlite3* db = openRaw();
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
        const QString message = error ? QString::fromUtf8(error) : QString();
        sqlite3_free(error);
        sqlite3_close(db);
        if (rc != SQLITE_OK)
            throw std::runtime_error(message.toStdString());
    }

    // The first column of the first row, or an invalid QVariant without rows.
    QVariant scalar(const QString& sql) const {
        sqlite3* db = openRaw();
        sqlite3_stmt* stmt = nullptr;
        QVariant result;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            switch (sqlite3_column_type(stmt, 0)) {
            case SQLITE_INTEGER:
                result = qint64(sqlite3_column_int64(stmt, 0));
                break;
            case SQLITE_FLOAT:
                result = sqlite3_column_double(stmt, 0);
                break;
            case SQLITE_NULL:
                result = QVariant(QMetaType(QMetaType::QString));
                break;
            default:
                result =
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            }
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return result;
    }

    qint64 count(const QString& table) const {
        return scalar(QStringLiteral("SELECT count(*) FROM ") + table).toLongLong();
    }

private:
    sqlite3* openRaw() const {
        sqlite3* db = nullptr;
        if (sqlite3_open(path_.toUtf8().constData(), &db) != SQLITE_OK)
            throw std::runtime_error("cannot open test database");
        return db;
    }

    QTemporaryDir dir_;
    QString path_;
};
