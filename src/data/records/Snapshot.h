#pragma once

#include "SqliteStatement.h"

#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

// The rows a record set read when it opened, kept compact: every row is one run of
// bytes in a large block (its rowid, then a tag and the raw value per cell, text as the
// file's UTF-8), decoded only when a value is asked for. Rows are addressed by their
// position in the record set's order. A row larger than a quarter of a block is one
// allocation of its own, given back as soon as the row is replaced or removed.
class Snapshot {
public:
    explicit Snapshot(int columnCount = 0) : columns_(columnCount) {}

    // One value as the engine hands it over; text and bytes are copied when the row is
    // appended.
    using Cell = SqliteValue;

    void reset(int columnCount, bool keepsRowIds = false);
    int columnCount() const { return columns_; }
    int rowCount() const { return int(rows_.size()); }
    bool keepsRowIds() const { return keepsRowIds_; }

    // Takes one row of columnCount() cells to the end; the rowid is kept only when the
    // rows keep theirs.
    void appendRow(const Cell* cells, qint64 rowId = 0);
    // Takes the statement's current row, as it stands, to the end; rows that keep their
    // rowid find it in the column after their own.
    void appendRowFrom(const SqliteStatement& statement);

    // Values to show: text that is not UTF-8 shows its bad bytes as U+FFFD.
    QVariant value(int row, int column) const;
    std::vector<QVariant> rowValues(int row) const;
    // Values as the file holds them, text that is not UTF-8 as a StoredText: for finding
    // the row in the file and writing it back unchanged.
    QVariant storedValue(int row, int column) const;
    std::vector<QVariant> storedRowValues(int row) const;
    // The row's rowid; none when the rows keep none or this one's is not known.
    std::optional<qint64> rowId(int row) const;
    // The position of the row with this rowid, or -1.
    int findRowId(qint64 rowId) const;

    // New values for a row; it keeps its rowid.
    void replaceRow(int row, const std::vector<QVariant>& values);
    void insertRow(int position, const std::vector<QVariant>& values,
                   std::optional<qint64> rowId = std::nullopt);
    void removeRow(int row);

    // Bytes held for the rows: blocks plus the row index. A replaced or removed row's
    // bytes are reclaimed once they outweigh the rows', so this stays within a small
    // factor of the rows' size after any number of changes.
    std::size_t memoryUsed() const;

private:
    struct FreeBlock {
        void operator()(unsigned char* block) const;
    };
    using Block = std::unique_ptr<unsigned char, FreeBlock>;
    // Where a row's bytes are: four bytes instead of a pointer's eight.
    using RowHandle = std::uint32_t;

    const unsigned char* bytesOf(RowHandle row) const;
    RowHandle allocate(std::size_t bytes, unsigned char*& out);
    // Makes a new shared block reachable; returns the handle of its first byte.
    std::uint32_t addSlots(unsigned char* block, std::size_t size);
    std::size_t rowBytes(const unsigned char* row) const;
    // Gives a replaced or removed row's bytes back: an outsized row's at once, another's
    // at the next compaction.
    void release(RowHandle row);
    // Copies the rows of the shared blocks into one new block, leaving the bytes of
    // replaced and removed ones.
    void compact();
    RowHandle write(const Cell* cells, qint64 rowId);
    RowHandle encode(const std::vector<QVariant>& values, qint64 rowId);
    const unsigned char* cell(int row, int column) const;
    Cell cellAt(int row, int column) const;
    qint64 storedRowId(RowHandle row) const;

    int columns_ = 0;
    // A deque grows without copying the index or leaving half of it unused.
    std::deque<RowHandle> rows_;
    bool keepsRowIds_ = false;
    // Stands for a rowid not known; a row that truly has it is then found by its values.
    static constexpr qint64 unknownRowId = std::numeric_limits<qint64>::min();
    std::vector<Block> blocks_;         // shared by the rows up to a quarter of a block
    std::vector<unsigned char*> slots_; // the shared blocks in runs of 2 MB
    std::size_t blocksBytes_ = 0;
    std::uint32_t next_ = 0; // the handle of the next row in the last shared block
    std::size_t freeBytes_ = 0;
    std::size_t liveBytes_ = 0;   // of the rows in the shared blocks
    std::size_t wasteBytes_ = 0;  // of rows replaced or removed, still in the blocks
    std::vector<Block> outsized_; // the larger rows, each alone; empty when given back
    std::vector<std::uint32_t> unusedOutsized_;
    std::size_t outsizedBytes_ = 0;
    std::vector<Cell> incoming_; // one row on its way, kept to save allocations
};
