#pragma once

#include <QCoreApplication>
#include <QString>

class SqliteError;

// The sentences a person reads about the database file and the engine, for the window
// and pellomar-db alike: what happened, naming the file, and what to do.
class DatabaseMessages {
    Q_DECLARE_TR_FUNCTIONS(DatabaseMessages)

public:
    static QString describe(const SqliteError& error);
    // Words every error of the SQLite door from now on: called first in each program's
    // main, before any error can be raised.
    static void install();
};
