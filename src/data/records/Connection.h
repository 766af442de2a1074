#pragma once

#include "SqliteDatabase.h"

#include <QString>

#include <exception>
#include <vector>

class RowWriteObserver;
struct RowChange;

// The one connection: the database file it opens, and the record sets reading through it,
// so that a row one of them writes reaches the others.
class Connection {
public:
    Connection(QString name, QString databasePath);

    const QString& name() const { return name_; }
    const QString& databasePath() const { return databasePath_; }

    // Opens the database file; it is never asked for a user or a password.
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
    void attach(RowWriteObserver* recordSet);
    void detach(RowWriteObserver* recordSet) noexcept;
    // Tells every record set but the writer about a row it wrote.
    void rowWritten(const RowWriteObserver& writer, const RowChange& change);

private:
    QString name_;
    QString databasePath_;
    SqliteDatabase database_;
    std::exception_ptr refusal_;
    std::vector<RowWriteObserver*> recordSets_;
};
