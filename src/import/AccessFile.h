#pragma once

#include "AccessHeader.h"

#include <QString>
#include <QStringList>

#include <memory>

class AccessTable;
class CodePageDecoder;
class StderrCapture;

// An Access (Jet) database file opened for reading through libmdb. Only the tables' rows
// are read; queries, forms, reports and macros are not.
class AccessFile {
public:
    // Checks the header (see readAccessHeader), then opens the file and reads its list of
    // tables. Text of Jet 3 files is taken to be in `jet3CodePage` (any name iconv knows);
    // Jet 4 files hold Unicode. Throws DataError naming the file when it cannot be read.
    AccessFile(const QString& path, const QString& jet3CodePage);
    ~AccessFile();
    AccessFile(const AccessFile&) = delete;
    AccessFile& operator=(const AccessFile&) = delete;

    // The tables the file's users made, as the file spells their names.
    const QStringList& tableNames() const { return tableNames_; }

    // The table called `name`, matched without regard to case; null when there is none.
    // Throws DataError when its definition cannot be read.
    std::unique_ptr<AccessTable> openTable(const QString& name) const;

    // Throws DataError when libmdb has complained about the file so far: it skips what it
    // cannot read, so anything it says means the file was not read whole.
    void checkReadWhole() const;

private:
    struct Library;

    QString path_;
    AccessHeader header_;
    std::unique_ptr<StderrCapture> capture_;
    std::unique_ptr<CodePageDecoder> jet3Text_;
    std::unique_ptr<Library> library_;
    QStringList tableNames_;
};
