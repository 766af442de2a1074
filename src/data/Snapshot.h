#pragma once

#include <QVariant>

#include <cstddef>
#include <memory>
#include <vector>

// The rows a record set read when it opened, kept compact: every row is one run of
// bytes in a large block (a tag and the raw value per cell), decoded only when a
// value is asked for. Rows are addressed by their position in the record set's order.
class Snapshot {
public:
    explicit Snapshot(int columnCount = 0) : columns_(columnCount) {}

    // One value as the engine hands it over. Text (UTF-8) and bytes are the engine's
    // until the row is appended, and copied then.
    struct Cell {
        enum Type : unsigned char { Null, Integer, Real, Text, Blob };
        Type type = Null;
        qint64 integer = 0;
        double real = 0;
        const void* data = nullptr;
        std::size_t length = 0;
    };

    void reset(int columnCount);
    int columnCount() const { return columns_; }
    int rowCount() const { return int(rows_.size()); }

    // Takes one row of columnCount() cells to the end.
    void appendRow(const Cell* cells);

    QVariant value(int row, int column) const;
    bool isNull(int row, int column) const;
    std::vector<QVariant> rowValues(int row) const;

    void replaceRow(int row, const std::vector<QVariant>& values);
    void insertRow(int position, const std::vector<QVariant>& values);
    void removeRow(int row);

    // Bytes held for the rows: blocks plus the row index.
    std::size_t memoryUsed() const;

private:
    unsigned char* allocate(std::size_t bytes);
    const unsigned char* write(const Cell* cells);
    const unsigned char* encode(const std::vector<QVariant>& values);
    const unsigned char* cell(int row, int column) const;

    int columns_ = 0;
    std::vector<const unsigned char*> rows_;
    struct FreeBlock {
        void operator()(unsigned char* block) const;
    };
    std::vector<std::unique_ptr<unsigned char, FreeBlock>> blocks_;
    std::size_t blocksBytes_ = 0;
    unsigned char* free_ = nullptr;
    std::size_t freeBytes_ = 0;
};
