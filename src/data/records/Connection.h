#pragma once

#include "SqliteDatabase.h"

#include <QString>

#include <exception>
#include <utility>
#include <vector>

class RecordSet;
struct RowChange;

// The one connection, connection: its connection-string entries, the open database, and
// the record sets reading through it, so that a row one of them writes reaches the others.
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
    // Keeps the connection closed for the rest of its life: every later open throws
    // `reason` again. For a file the start-up found unusable (not a Pellomar database,
    // locked), so that no later step opens it behind the closed tables' back.
    void refuse(std::exception_ptr reason);
    void close();
    bool isOpen() const { return database_.isOpen(); }
    SqliteDatabase& database() { return database_; }
    const SqliteDatabase& database() const { return database_; }

    // A record set joins and leaves the connection's record sets.
    void attach(RecordSet* recordSet);
    void detach(RecordSet* recordSet) noexcept;
    // Tells every record set but the writer about a row it wrote.
    void rowWritten(const RecordSet& writer, const RowChange& change);

private:
    QString name_;
    std::vector<std::pair<QString, QString>> entries_;
    SqliteDatabase database_;
    std::exception_ptr refusal_;
    std::vector<RecordSet*> recordSets_;
};
