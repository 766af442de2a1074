#include "Snapshot.h"

#include <QByteArray>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include <sys/mman.h>

namespace {

using Cell = Snapshot::Cell;

// A small table, the usual case, fits in the first block. A large one goes on in blocks
// of one huge page each: touching fresh memory costs a page fault per page, and a fault
// per 2 MB instead of per 4 KB is what keeps a large open close to SQLite's own read.
constexpr std::size_t firstBlockSize = 1 << 20;
constexpr std::size_t largeBlockSize = 2 << 20;
// A row above this size gets a block of its own.
constexpr std::size_t outsizedRowSize = firstBlockSize / 4;

unsigned char* newBlock(std::size_t size, bool hugePage) {
    void* block = hugePage ? std::aligned_alloc(largeBlockSize, size) : std::malloc(size);
    if (!block)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    if (hugePage)
        madvise(block, size, MADV_HUGEPAGE); // only advice: without it, ordinary pages
#endif
    return static_cast<unsigned char*>(block);
}

std::size_t varintSize(std::size_t n) {
    std::size_t size = 1;
    while (n >= 0x80) {
        n >>= 7;
        ++size;
    }
    return size;
}

unsigned char* putVarint(unsigned char* out, std::size_t n) {
    while (n >= 0x80) {
        *out++ = static_cast<unsigned char>(n | 0x80);
        n >>= 7;
    }
    *out++ = static_cast<unsigned char>(n);
    return out;
}

const unsigned char* getVarint(const unsigned char* in, std::size_t& n) {
    n = 0;
    int shift = 0;
    while (*in & 0x80) {
        n |= std::size_t(*in++ & 0x7f) << shift;
        shift += 7;
    }
    n |= std::size_t(*in++) << shift;
    return in;
}

const unsigned char* skipCell(const unsigned char* p) {
    switch (*p++) {
    case Cell::Integer:
    case Cell::Real:
        return p + 8;
    case Cell::Text:
    case Cell::Blob: {
        std::size_t length = 0;
        p = getVarint(p, length);
        return p + length;
    }
    default:
        return p;
    }
}

} // namespace

void Snapshot::reset(int columnCount, bool keepsRowIds) {
    columns_ = columnCount;
    keepsRowIds_ = keepsRowIds;
    rows_.clear();
    rows_.shrink_to_fit();
    rowIds_.clear();
    rowIds_.shrink_to_fit();
    blocks_.clear();
    blocksBytes_ = 0;
    free_ = nullptr;
    freeBytes_ = 0;
    liveBytes_ = 0;
    wasteBytes_ = 0;
}

void Snapshot::FreeBlock::operator()(unsigned char* block) const {
    std::free(block);
}

std::size_t Snapshot::rowBytes(const unsigned char* row) const {
    const unsigned char* p = row;
    for (int c = 0; c < columns_; ++c)
        p = skipCell(p);
    return std::size_t(p - row);
}

void Snapshot::compact() {
    std::size_t live = 0;
    for (const unsigned char* row : rows_)
        live += rowBytes(row);
    const std::size_t size = std::max(firstBlockSize, live + live / 4);
    std::unique_ptr<unsigned char, FreeBlock> block(newBlock(size, false));
    unsigned char* out = block.get();
    for (const unsigned char*& row : rows_) {
        const std::size_t n = rowBytes(row);
        std::memcpy(out, row, n);
        row = out;
        out += n;
    }
    blocks_.clear();
    blocks_.push_back(std::move(block));
    blocksBytes_ = size;
    free_ = out;
    freeBytes_ = size - live;
    liveBytes_ = live;
    wasteBytes_ = 0;
}

unsigned char* Snapshot::allocate(std::size_t bytes) {
    // Memory grows only when what is left of replaced and removed rows does not outweigh
    // the rows themselves.
    if (bytes > freeBytes_ && wasteBytes_ > liveBytes_)
        compact();
    if (bytes > freeBytes_) {
        if (bytes > outsizedRowSize) {
            // Keep filling the current block after an outsized row.
            blocks_.emplace_back(newBlock(bytes, false));
            blocksBytes_ += bytes;
            return blocks_.back().get();
        }
        const bool first = free_ == nullptr;
        const std::size_t size = first ? firstBlockSize : largeBlockSize;
        blocks_.emplace_back(newBlock(size, !first));
        blocksBytes_ += size;
        free_ = blocks_.back().get();
        freeBytes_ = size;
    }
    unsigned char* out = free_;
    free_ += bytes;
    freeBytes_ -= bytes;
    return out;
}

const unsigned char* Snapshot::write(const Cell* cells) {
    std::size_t bytes = 0;
    for (int c = 0; c < columns_; ++c) {
        const Cell& in = cells[c];
        if (in.type == Cell::Integer || in.type == Cell::Real)
            bytes += 9;
        else if (in.type == Cell::Text || in.type == Cell::Blob)
            bytes += 1 + varintSize(in.length) + in.length;
        else
            bytes += 1;
    }
    unsigned char* const row = allocate(bytes);
    liveBytes_ += bytes;
    unsigned char* out = row;
    for (int c = 0; c < columns_; ++c) {
        const Cell& in = cells[c];
        *out++ = in.type;
        switch (in.type) {
        case Cell::Integer:
            std::memcpy(out, &in.integer, 8);
            out += 8;
            break;
        case Cell::Real:
            std::memcpy(out, &in.real, 8);
            out += 8;
            break;
        case Cell::Text:
        case Cell::Blob:
            out = putVarint(out, in.length);
            if (in.length)
                std::memcpy(out, in.data, in.length);
            out += in.length;
            break;
        default:
            break;
        }
    }
    return row;
}

void Snapshot::appendRowFrom(const SqliteStatement& statement) {
    statement.readRow(columns_, incoming_);
    appendRow(incoming_.data(), keepsRowIds_ ? statement.integer(columns_) : 0);
}

void Snapshot::appendRow(const Cell* cells, qint64 rowId) {
    rows_.push_back(write(cells));
    if (keepsRowIds_)
        rowIds_.push_back(rowId);
}

const unsigned char* Snapshot::encode(const std::vector<QVariant>& values) {
    std::vector<Cell> cells(static_cast<std::size_t>(columns_));
    std::vector<QByteArray> payloads(static_cast<std::size_t>(columns_));
    for (std::size_t c = 0; c < cells.size() && c < values.size(); ++c)
        cells[c] = Cell::fromVariant(values[c], payloads[c]);
    return write(cells.data());
}

const unsigned char* Snapshot::cell(int row, int column) const {
    const unsigned char* p = rows_[std::size_t(row)];
    for (int c = 0; c < column; ++c)
        p = skipCell(p);
    return p;
}

Snapshot::Cell Snapshot::cellAt(int row, int column) const {
    const unsigned char* p = cell(row, column);
    Cell value;
    value.type = static_cast<Cell::Type>(*p++);
    switch (value.type) {
    case Cell::Integer:
        std::memcpy(&value.integer, p, 8);
        break;
    case Cell::Real:
        std::memcpy(&value.real, p, 8);
        break;
    case Cell::Text:
    case Cell::Blob:
        value.data = getVarint(p, value.length);
        break;
    default:
        break;
    }
    return value;
}

QVariant Snapshot::value(int row, int column) const {
    return cellAt(row, column).toVariant();
}

std::vector<QVariant> Snapshot::rowValues(int row) const {
    std::vector<QVariant> values;
    values.reserve(std::size_t(columns_));
    for (int c = 0; c < columns_; ++c)
        values.push_back(value(row, c));
    return values;
}

QVariant Snapshot::storedValue(int row, int column) const {
    return cellAt(row, column).toStoredVariant();
}

std::vector<QVariant> Snapshot::storedRowValues(int row) const {
    std::vector<QVariant> values;
    values.reserve(std::size_t(columns_));
    for (int c = 0; c < columns_; ++c)
        values.push_back(storedValue(row, c));
    return values;
}

void Snapshot::replaceRow(int row, const std::vector<QVariant>& values) {
    // Read after the encoding: a compaction on the way moves the old row.
    const unsigned char* replacement = encode(values);
    const std::size_t oldBytes = rowBytes(rows_[std::size_t(row)]);
    rows_[std::size_t(row)] = replacement;
    liveBytes_ -= oldBytes;
    wasteBytes_ += oldBytes;
}

std::optional<qint64> Snapshot::rowId(int row) const {
    if (!keepsRowIds_ || rowIds_[std::size_t(row)] == unknownRowId)
        return std::nullopt;
    return rowIds_[std::size_t(row)];
}

int Snapshot::findRowId(qint64 rowId) const {
    if (rowId == unknownRowId)
        return -1;
    const auto found = std::find(rowIds_.begin(), rowIds_.end(), rowId);
    return found == rowIds_.end() ? -1 : int(found - rowIds_.begin());
}

void Snapshot::insertRow(int position, const std::vector<QVariant>& values,
                         std::optional<qint64> rowId) {
    const unsigned char* row = encode(values);
    rows_.insert(rows_.begin() + position, row);
    if (keepsRowIds_)
        rowIds_.insert(rowIds_.begin() + position, rowId.value_or(unknownRowId));
}

void Snapshot::removeRow(int row) {
    const std::size_t bytes = rowBytes(rows_[std::size_t(row)]);
    liveBytes_ -= bytes;
    wasteBytes_ += bytes;
    rows_.erase(rows_.begin() + row);
    if (keepsRowIds_)
        rowIds_.erase(rowIds_.begin() + row);
}

std::size_t Snapshot::memoryUsed() const {
    return blocksBytes_ + rows_.capacity() * sizeof(const unsigned char*) +
           rowIds_.capacity() * sizeof(qint64);
}
