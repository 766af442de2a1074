#include "SqliteTransaction.h"

#include "SqliteDatabase.h"

#include <sqlite3.h>

SqliteTransaction::SqliteTransaction(const SqliteDatabase& db) : db_(db) {
    db_.beforeWrite();
    db_.prepareCached(QStringLiteral("BEGIN IMMEDIATE")).step();
}

SqliteTransaction::~SqliteTransaction() {
    // A failed statement or commit may have ended the transaction already.
    if (done_ || !db_.inTransaction())
        return;
    try {
        db_.prepareCached(QStringLiteral("ROLLBACK")).step();
    } catch (...) {
        // Nothing more to undo with: SQLite rolls an unfinished transaction back itself
        // when the file is next opened.
    }
}

void SqliteTransaction::commit() {
    // SQLite writes on into a file that is no longer there (a journal in write-ahead
    // mode does not notice): the change would go nowhere.
    if (db_.fileMoved())
        db_.fail(SQLITE_READONLY_DBMOVED);
    db_.prepareCached(QStringLiteral("COMMIT")).step();
    done_ = true;
}
