#pragma once

#include "SqliteDatabase.h"

#include <QString>

#include <utility>
#include <vector>

// The one connection, stucon: its connection-string entries and the open database.
class Connection {
public:
    Connection(QString name, const QString& databasePath);

    const QString& name() const { return name_; }
    // The entries in stored order; Data Source holds the database location.
    const std::vector<std::pair<QString, QString>>& entries() const { return entries_; }
    QString connectionString() const;
    QString entry(const QString& key) const;
    QString databasePath() const { return entry(QStringLiteral("Data Source")); }

    // Opens the file named by Data Source; the user and password entries are not asked for.
    void open();
    void close();
    bool isOpen() const { return database_.isOpen(); }
    SqliteDatabase& database() { return database_; }
    const SqliteDatabase& database() const { return database_; }

private:
    QString name_;
    std::vector<std::pair<QString, QString>> entries_;
    SqliteDatabase database_;
};
