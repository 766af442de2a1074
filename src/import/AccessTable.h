#pragma once

#include <QString>
#include <QVariant>

#include <vector>

struct S_MdbTableDef;
class CodePageDecoder;

// A column of a table in an Access file.
struct AccessColumn {
    QString name;
    QString typeName;     // Access's name for its kind, for reports
    bool readable = true; // false for kinds that are not copied (OLE objects, binary data)
};

// One table of an open AccessFile, read row by row through libmdb.
class AccessTable {
public:
    // Takes `table` over; `jet3Text` decodes the text of Jet 3 files (null for later ones).
    AccessTable(S_MdbTableDef* table, const CodePageDecoder* jet3Text, QString filePath);
    ~AccessTable();
    AccessTable(const AccessTable&) = delete;
    AccessTable& operator=(const AccessTable&) = delete;

    const QString& name() const { return name_; }
    const std::vector<AccessColumn>& columns() const { return columns_; }

    // Reads the next row into `values`, one per column: text as QString (an empty text
    // stays empty), whole numbers as qint64, currency and fractions as numbers, dates as
    // ISO text, yes/no as bool, no value (and unreadable kinds) as an invalid QVariant.
    // False after the last row. Throws DataError naming the file when rows or long texts
    // cannot be read whole (a damaged file).
    bool readRow(std::vector<QVariant>& values);

    // Texts holding bytes that are no character of the Jet 3 code page (shown as U+FFFD).
    int undecodableTexts() const { return undecodableTexts_; }

private:
    [[noreturn]] void damaged(const QString& what) const;
    QVariant value(int column, int start, int size, bool isNull);
    QString text(QByteArrayView bytes);
    QString memo(int column, int start, int size);

    S_MdbTableDef* table_;
    const CodePageDecoder* jet3Text_;
    QString filePath_;
    QString name_;
    std::vector<AccessColumn> columns_;
    qint64 rowsRead_ = 0;
    // The file's size: no sound file holds more rows, or a longer text, than it has bytes.
    qint64 fileSize_ = 0;
    int undecodableTexts_ = 0;
};
