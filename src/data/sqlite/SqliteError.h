#pragma once

#include "DataError.h"

// A trouble met by the SQLite engine itself, told by what it is rather than in words: the
// sentence a person reads is written above the engine's door by the describer installed
// there, so the tool and the window say the same.
class SqliteError : public DataError {
public:
    enum class Kind {
        EngineNotStarted, // the library would not start; detail: SQLite's reason
        EngineTooOld,     // the library lacks column metadata; detail: its version
        Missing,          // the file does not exist
        Folder,           // the path names a folder
        CannotOpen,       // SQLite would not open the file; detail: its reason
        LockedAtOpen,     // another program holds the file while it is opened
        Locked,           // another program holds the file during a change
        FolderReadOnly,   // no journal can be written beside the file
        HalfChanged,      // a read-only look meets a save cut short
        Moved,            // the file was deleted, moved or replaced after opening
        ReadOnly,         // the file refuses writing
        NotADatabase,     // the file is not a database, or damaged at its start
        Damaged,          // the file is damaged
        DiskFull,         // the disk holding the file is full
        ReadWriteFailed,  // reading or writing the file failed; detail: SQLite's reason
        Refused,          // a constraint refused the change; detail: SQLite's reason
        CopyFailed,       // an online copy could not be written; detail: SQLite's reason
        Other,            // anything else; detail: SQLite's words
    };

    // The sentence for an error, written by the layer above the door.
    using Describer = QString (*)(const SqliteError&);
    static void setDescriber(Describer describer);

    SqliteError(Kind kind, QString path, int code, QString detail,
                const char* className = "EDatabaseError");

    Kind kind() const { return kind_; }
    // The database file concerned (empty for the engine's own troubles).
    const QString& path() const { return path_; }
    // SQLite's extended result code, 0 when SQLite gave none.
    int code() const { return code_; }
    // SQLite's own words, or the version for EngineTooOld.
    const QString& detail() const { return detail_; }

private:
    Kind kind_;
    QString path_;
    int code_;
    QString detail_;
};

// The database file is held locked by another program: waiting once more, within the
// same start, only meets the same lock.
class FileLockedError : public SqliteError {
public:
    explicit FileLockedError(const QString& path, int code);
};
