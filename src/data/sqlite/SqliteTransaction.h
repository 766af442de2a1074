#pragma once

class SqliteDatabase;

// One write on the database, all or nothing: begun at once with the write lock taken (a
// file locked by another program is reported before anything is sent), and rolled back
// unless committed.
class SqliteTransaction {
public:
    explicit SqliteTransaction(const SqliteDatabase& db);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    // Makes the write lasting; refuses, with nothing written, when the file was deleted,
    // moved or replaced since it was opened.
    void commit();

private:
    const SqliteDatabase& db_;
    bool done_ = false;
};
