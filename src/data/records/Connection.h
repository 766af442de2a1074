#pragma once

#include "SqliteDatabase.h"

#include <QString>

#include <chrono>
#include <exception>
#include <functional>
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
    // Looks whether another program changed the file since the last look (SQLite's
    // data_version, which our own writes leave alone) and, when it did, has every record
    // set read its rows again. Nothing happens while the file is closed.
    void catchUp();

    // How many rows an open reads before it returns; the rest stay unread, in the open's
    // read transaction so that they are still the table as opened, until readSome, a
    // command that needs them, or a write reads them. 0, the first setting: an open reads
    // every row.
    void setFirstRows(int rows) { firstRows_ = rows; }
    int firstRows() const { return firstRows_; }
    // Whoever reads the rows left unread hears of an open that left some.
    void setOnRowsLeftUnread(std::function<void()> heard) { onRowsLeftUnread_ = std::move(heard); }
    void rowsLeftUnread() const {
        if (onRowsLeftUnread_)
            onRowsLeftUnread_();
    }
    // Reads rows left unread for about `budget`; false once none is left. Throws why
    // reading a record set's rows stopped early (it keeps the rows read before), once.
    bool readSome(std::chrono::milliseconds budget);
    // Reads every row left unread: before the file is written or read afresh, so that no
    // record set holds a table of two moments.
    void readRest();

private:
    QString name_;
    QString databasePath_;
    SqliteDatabase database_;
    std::exception_ptr refusal_;
    qint64 dataVersion_ = 0;
    int firstRows_ = 0;
    std::function<void()> onRowsLeftUnread_;
    std::vector<RowWriteObserver*> recordSets_;
};
