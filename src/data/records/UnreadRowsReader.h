#pragma once

#include <QTimer>

#include <functional>

class Connection;
class DataError;

// Reads the rows that the record sets over a connection left unread at their open, in
// short runs whenever the event loop has nothing else to do, so that the window shows and
// answers while a large table is still being read.
class UnreadRowsReader {
public:
    // `report` hears why a record set's rows stopped early; the reading goes on with the
    // others.
    UnreadRowsReader(Connection& connection, std::function<void(const DataError&)> report);
    ~UnreadRowsReader();
    UnreadRowsReader(const UnreadRowsReader&) = delete;
    UnreadRowsReader& operator=(const UnreadRowsReader&) = delete;

    // Begins once the event loop runs; ends by itself when no row is left unread, and
    // begins again when an open leaves rows unread.
    void start();
    bool isReading() const { return timer_.isActive(); }

private:
    void readSome();

    Connection& connection_;
    std::function<void(const DataError&)> report_;
    QTimer timer_;
};
