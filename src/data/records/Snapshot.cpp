#include "Snapshot.h"

#include "DataError.h"

#include <QByteArray>
#include <QCoreApplication>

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
// A row is found by four bytes: an outsized row by its number, any other by its place in
// the shared blocks, seen as one run of slots of 2 MB (a block takes as many slots as it
// needs). That leaves 2 GB for the rows of the shared blocks.
constexpr std::uint32_t outsizedMark = 0x80000000u;
constexpr int slotBits = 21;
constexpr std::size_t slotSize = std::size_t(1) << slotBits;
constexpr std::size_t maximumSlots = outsizedMark >> slotBits;

// A row is its rowid (when the rows keep theirs) and then one cell per column, each a tag
// byte and what the tag says follows. Most values of a record are short texts, whose
// length rides in the tag, and small numbers, which take only the bytes they need, so a
// row takes about the room the file gives it.
enum Tag : unsigned char {
    NullTag = 0,
    // 1 to 8: an integer in that many bytes, least significant first, sign-extended.
    RealTag = 9,       // 8 bytes
    RowIdTag = 10,     // an integer equal to the row's rowid: the table's integer key
    TextTag = 11,      // the length, a varint, then the UTF-8 bytes
    BlobTag = 12,      // the same for bytes
    ShortTextTag = 13, // up to 255: text of (tag - ShortTextTag) bytes, which follow
};
constexpr std::size_t shortTextLimit = 255 - ShortTextTag;

DataError tooLarge() {
    return DataError(QCoreApplication::translate(
        "Snapshot", "The table's rows take more than 2 GB of memory, more than Pellomar can hold"));
}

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

std::size_t varintSize(std::uint64_t n) {
    std::size_t size = 1;
    while (n >= 0x80) {
        n >>= 7;
        ++size;
    }
    return size;
}

unsigned char* putVarint(unsigned char* out, std::uint64_t n) {
    while (n >= 0x80) {
        *out++ = static_cast<unsigned char>(n | 0x80);
        n >>= 7;
    }
    *out++ = static_cast<unsigned char>(n);
    return out;
}

const unsigned char* getVarint(const unsigned char* in, std::uint64_t& n) {
    n = 0;
    int shift = 0;
    while (*in & 0x80) {
        n |= std::uint64_t(*in++ & 0x7f) << shift;
        shift += 7;
    }
    n |= std::uint64_t(*in++) << shift;
    return in;
}

// Rowids are mostly small and positive, but may be negative: folded so that small
// numbers of either sign take few bytes.
std::uint64_t foldSign(qint64 n) {
    return (std::uint64_t(n) << 1) ^ std::uint64_t(n >> 63);
}

qint64 unfoldSign(std::uint64_t n) {
    return qint64(n >> 1) ^ -qint64(n & 1);
}

// The fewest bytes that give `n` back when sign-extended.
int integerBytes(qint64 n) {
    int bytes = 1;
    while (bytes < 8 && (n >> (8 * bytes - 1)) != 0 && (n >> (8 * bytes - 1)) != -1)
        ++bytes;
    return bytes;
}

qint64 readInteger(const unsigned char* p, int bytes) {
    std::uint64_t n = 0;
    for (int i = 0; i < bytes; ++i)
        n |= std::uint64_t(p[i]) << (8 * i);
    const int unused = 64 - 8 * bytes;
    return unused ? qint64(n << unused) >> unused : qint64(n);
}

std::size_t cellSize(const Cell& cell, qint64 rowId) {
    switch (cell.type) {
    case Cell::Integer:
        return cell.integer == rowId ? 1 : 1 + std::size_t(integerBytes(cell.integer));
    case Cell::Real:
        return 9;
    case Cell::Text:
        if (cell.length <= shortTextLimit)
            return 1 + cell.length;
        return 1 + varintSize(cell.length) + cell.length;
    case Cell::Blob:
        return 1 + varintSize(cell.length) + cell.length;
    default:
        return 1;
    }
}

unsigned char* putCell(unsigned char* out, const Cell& cell, qint64 rowId) {
    switch (cell.type) {
    case Cell::Integer: {
        if (cell.integer == rowId) {
            *out++ = RowIdTag;
            return out;
        }
        const int bytes = integerBytes(cell.integer);
        *out++ = static_cast<unsigned char>(bytes);
        for (int i = 0; i < bytes; ++i)
            *out++ = static_cast<unsigned char>(std::uint64_t(cell.integer) >> (8 * i));
        return out;
    }
    case Cell::Real:
        *out++ = RealTag;
        std::memcpy(out, &cell.real, 8);
        return out + 8;
    case Cell::Text:
    case Cell::Blob:
        if (cell.type == Cell::Text && cell.length <= shortTextLimit) {
            *out++ = static_cast<unsigned char>(ShortTextTag + cell.length);
        } else {
            *out++ = cell.type == Cell::Text ? TextTag : BlobTag;
            out = putVarint(out, cell.length);
        }
        if (cell.length)
            std::memcpy(out, cell.data, cell.length);
        return out + cell.length;
    default:
        *out++ = NullTag;
        return out;
    }
}

// Reads the cell at `p` into `cell`; returns where the next one starts. A cell that
// stands for the rowid comes back as an integer of `rowId`.
const unsigned char* getCell(const unsigned char* p, Cell& cell, qint64 rowId) {
    const unsigned char tag = *p++;
    cell = Cell();
    if (tag >= ShortTextTag) {
        cell.type = Cell::Text;
        cell.data = p;
        cell.length = std::size_t(tag - ShortTextTag);
        return p + cell.length;
    }
    switch (tag) {
    case NullTag:
        return p;
    case RealTag:
        cell.type = Cell::Real;
        std::memcpy(&cell.real, p, 8);
        return p + 8;
    case RowIdTag:
        cell.type = Cell::Integer;
        cell.integer = rowId;
        return p;
    case TextTag:
    case BlobTag: {
        cell.type = tag == TextTag ? Cell::Text : Cell::Blob;
        std::uint64_t length = 0;
        p = getVarint(p, length);
        cell.data = p;
        cell.length = std::size_t(length);
        return p + length;
    }
    default: // 1 to 8
        cell.type = Cell::Integer;
        cell.integer = readInteger(p, tag);
        return p + tag;
    }
}

const unsigned char* skipCell(const unsigned char* p) {
    const unsigned char tag = *p++;
    if (tag >= ShortTextTag)
        return p + (tag - ShortTextTag);
    switch (tag) {
    case NullTag:
    case RowIdTag:
        return p;
    case RealTag:
        return p + 8;
    case TextTag:
    case BlobTag: {
        std::uint64_t length = 0;
        p = getVarint(p, length);
        return p + length;
    }
    default:
        return p + tag;
    }
}

} // namespace

void Snapshot::reset(int columnCount, bool keepsRowIds) {
    columns_ = columnCount;
    keepsRowIds_ = keepsRowIds;
    rows_.clear();
    rows_.shrink_to_fit();
    blocks_.clear();
    slots_.clear();
    blocksBytes_ = 0;
    next_ = 0;
    freeBytes_ = 0;
    liveBytes_ = 0;
    wasteBytes_ = 0;
    outsized_.clear();
    unusedOutsized_.clear();
    outsizedBytes_ = 0;
}

void Snapshot::FreeBlock::operator()(unsigned char* block) const {
    std::free(block);
}

const unsigned char* Snapshot::bytesOf(RowHandle row) const {
    if (row & outsizedMark)
        return outsized_[row & ~outsizedMark].get();
    return slots_[row >> slotBits] + (row & (slotSize - 1));
}

qint64 Snapshot::storedRowId(RowHandle row) const {
    std::uint64_t folded = 0;
    getVarint(bytesOf(row), folded);
    return unfoldSign(folded);
}

std::size_t Snapshot::rowBytes(const unsigned char* row) const {
    const unsigned char* p = row;
    if (keepsRowIds_) {
        std::uint64_t rowId = 0;
        p = getVarint(p, rowId);
    }
    for (int c = 0; c < columns_; ++c)
        p = skipCell(p);
    return std::size_t(p - row);
}

void Snapshot::release(RowHandle row) {
    if (row & outsizedMark) {
        const std::uint32_t number = row & ~outsizedMark;
        outsizedBytes_ -= rowBytes(outsized_[number].get());
        outsized_[number].reset();
        unusedOutsized_.push_back(number);
    } else {
        const std::size_t bytes = rowBytes(bytesOf(row));
        liveBytes_ -= bytes;
        wasteBytes_ += bytes;
    }
}

std::uint32_t Snapshot::addSlots(unsigned char* block, std::size_t size) {
    const std::size_t count = (size + slotSize - 1) / slotSize;
    if (slots_.size() + count > maximumSlots)
        throw tooLarge();
    const auto first = std::uint32_t(slots_.size() << slotBits);
    for (std::size_t i = 0; i < count; ++i)
        slots_.push_back(block + i * slotSize);
    return first;
}

void Snapshot::compact() {
    // Everything that can fail comes before anything moves, so every row stays where it
    // was when it fails.
    const std::size_t size = std::max(firstBlockSize, liveBytes_ + liveBytes_ / 4);
    if ((size + slotSize - 1) / slotSize > maximumSlots)
        throw tooLarge();
    Block block(newBlock(size, false));
    std::vector<unsigned char*> slots;
    slots.reserve((size + slotSize - 1) / slotSize);
    for (std::size_t offset = 0; offset < size; offset += slotSize)
        slots.push_back(block.get() + offset);
    std::size_t used = 0;
    for (RowHandle& row : rows_) {
        if (row & outsizedMark)
            continue; // in a block of its own already
        const unsigned char* bytes = bytesOf(row);
        const std::size_t n = rowBytes(bytes);
        std::memcpy(block.get() + used, bytes, n);
        row = RowHandle(used);
        used += n;
    }
    blocks_.clear();
    blocks_.push_back(std::move(block));
    slots_ = std::move(slots);
    blocksBytes_ = size;
    next_ = std::uint32_t(used);
    freeBytes_ = size - used;
    liveBytes_ = used;
    wasteBytes_ = 0;
}

Snapshot::RowHandle Snapshot::allocate(std::size_t bytes, unsigned char*& out) {
    if (bytes > outsizedRowSize) {
        Block block(newBlock(bytes, false));
        out = block.get();
        std::uint32_t number = 0;
        if (unusedOutsized_.empty()) {
            number = std::uint32_t(outsized_.size());
            outsized_.push_back(std::move(block));
        } else {
            number = unusedOutsized_.back();
            unusedOutsized_.pop_back();
            outsized_[number] = std::move(block);
        }
        outsizedBytes_ += bytes;
        return outsizedMark | number;
    }
    // Memory grows only when what is left of replaced and removed rows does not outweigh
    // the rows themselves.
    if (bytes > freeBytes_ && wasteBytes_ > liveBytes_)
        compact();
    if (bytes > freeBytes_) {
        const bool first = slots_.empty();
        const std::size_t size = first ? firstBlockSize : largeBlockSize;
        Block block(newBlock(size, !first));
        next_ = addSlots(block.get(), size);
        blocks_.push_back(std::move(block));
        blocksBytes_ += size;
        freeBytes_ = size;
    }
    const RowHandle row = next_;
    next_ += std::uint32_t(bytes);
    freeBytes_ -= bytes;
    liveBytes_ += bytes;
    out = const_cast<unsigned char*>(bytesOf(row));
    return row;
}

Snapshot::RowHandle Snapshot::write(const Cell* cells, qint64 rowId) {
    // An unknown rowid never stands for a value.
    const qint64 key = keepsRowIds_ ? rowId : unknownRowId;
    std::size_t bytes = keepsRowIds_ ? varintSize(foldSign(rowId)) : 0;
    for (int c = 0; c < columns_; ++c)
        bytes += cellSize(cells[c], key);
    unsigned char* out = nullptr;
    const RowHandle row = allocate(bytes, out);
    if (keepsRowIds_)
        out = putVarint(out, foldSign(rowId));
    for (int c = 0; c < columns_; ++c)
        out = putCell(out, cells[c], key);
    return row;
}

void Snapshot::appendRowFrom(const SqliteStatement& statement) {
    statement.readRow(columns_, incoming_);
    appendRow(incoming_.data(), keepsRowIds_ ? statement.integer(columns_) : 0);
}

void Snapshot::appendRow(const Cell* cells, qint64 rowId) {
    rows_.push_back(write(cells, rowId));
}

Snapshot::RowHandle Snapshot::encode(const std::vector<QVariant>& values, qint64 rowId) {
    std::vector<Cell> cells(static_cast<std::size_t>(columns_));
    std::vector<QByteArray> payloads(static_cast<std::size_t>(columns_));
    for (std::size_t c = 0; c < cells.size() && c < values.size(); ++c)
        cells[c] = Cell::fromVariant(values[c], payloads[c]);
    return write(cells.data(), rowId);
}

const unsigned char* Snapshot::cell(int row, int column) const {
    const unsigned char* p = bytesOf(rows_[std::size_t(row)]);
    if (keepsRowIds_) {
        std::uint64_t rowId = 0;
        p = getVarint(p, rowId);
    }
    for (int c = 0; c < column; ++c)
        p = skipCell(p);
    return p;
}

Snapshot::Cell Snapshot::cellAt(int row, int column) const {
    Cell value;
    const qint64 key = keepsRowIds_ ? storedRowId(rows_[std::size_t(row)]) : unknownRowId;
    getCell(cell(row, column), value, key);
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
    const qint64 rowId = keepsRowIds_ ? storedRowId(rows_[std::size_t(row)]) : 0;
    const RowHandle replacement = encode(values, rowId);
    // Read after the encoding: a compaction on the way moves the old row.
    release(rows_[std::size_t(row)]);
    rows_[std::size_t(row)] = replacement;
}

std::optional<qint64> Snapshot::rowId(int row) const {
    if (!keepsRowIds_)
        return std::nullopt;
    const qint64 id = storedRowId(rows_[std::size_t(row)]);
    if (id == unknownRowId)
        return std::nullopt;
    return id;
}

int Snapshot::findRowId(qint64 rowId) const {
    if (!keepsRowIds_ || rowId == unknownRowId)
        return -1;
    const auto found = std::find_if(rows_.begin(), rows_.end(),
                                    [&](RowHandle row) { return storedRowId(row) == rowId; });
    return found == rows_.end() ? -1 : int(found - rows_.begin());
}

void Snapshot::insertRow(int position, const std::vector<QVariant>& values,
                         std::optional<qint64> rowId) {
    const RowHandle row = encode(values, rowId.value_or(unknownRowId));
    rows_.insert(rows_.begin() + position, row);
}

void Snapshot::removeRow(int row) {
    release(rows_[std::size_t(row)]);
    rows_.erase(rows_.begin() + row);
}

std::size_t Snapshot::memoryUsed() const {
    // The deque keeps its entries in runs of 512 bytes, and a pointer to each run.
    constexpr std::size_t run = 512 / sizeof(RowHandle);
    const std::size_t runs = (rows_.size() + run - 1) / run;
    return blocksBytes_ + outsizedBytes_ + runs * (512 + sizeof(void*)) +
           slots_.capacity() * sizeof(unsigned char*) + outsized_.capacity() * sizeof(Block);
}
