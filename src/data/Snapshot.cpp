/*
 * Keeps a table's rows in memory as packed bytes: the cells of a row follow one another in a
 * block, and rows_ holds a pointer to the start of each row. Rows come in from a SQLite statement
 * or from QVariants; both ways measure the row, take that many bytes from allocate and then write
 * the cells. Reading walks a row from its first cell. Bytes once written are not changed or
 * reused, so edits only swap pointers, and memory is given back by reset. Call reset with the
 * column count before adding rows, as a row does not store its own.
 */
#include "Snapshot.h"

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include <sys/mman.h>

namespace {

// The first byte of a cell. Nothing follows a null, eight bytes follow an integer or a real, and
// text and blobs have a varint length and then their bytes.
enum Tag : unsigned char { TagNull, TagInteger, TagReal, TagText, TagBlob };

// A small table, the usual case, fits in the first block. A large one goes on in blocks
// of one huge page each: touching fresh memory costs a page fault per page, and a fault
// per 2 MB instead of per 4 KB is what keeps a large open close to SQLite's own read.
constexpr std::size_t firstBlockSize = 1 << 20;
constexpr std::size_t largeBlockSize = 2 << 20;
// A row above this size gets a block of its own.
constexpr std::size_t outsizedRowSize = firstBlockSize / 4;

// With hugePage, size must be a multiple of largeBlockSize, as aligned_alloc is asked for that
// alignment. Both kinds of block are released with free, so one deleter serves them.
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

// Must agree with putVarint, because rows are allocated to the exact size: 127 takes one byte, 128
// takes two.
std::size_t varintSize(std::size_t n) {
    std::size_t size = 1;
    while (n >= 0x80) {
        n >>= 7;
        ++size;
    }
    return size;
}

// Seven bits a byte, lowest first, with the high bit set while more follow: 300 becomes 0xAC 0x02.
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

// Takes a pointer to a tag and returns the start of the next cell. A text of 5 bytes moves it by
// 7: tag, length, payload. Nothing marks the end of a row, so callers must stay within the column
// count.
const unsigned char* skipCell(const unsigned char* p) {
    switch (*p++) {
    case TagInteger:
    case TagReal:
        return p + 8;
    case TagText:
    case TagBlob: {
        std::size_t length = 0;
        p = getVarint(p, length);
        return p + length;
    }
    default:
        return p;
    }
}

} // namespace

void Snapshot::reset(int columnCount) {
    columns_ = columnCount;
    rows_.clear();
    rows_.shrink_to_fit();
    blocks_.clear();
    blocksBytes_ = 0;
    // A null free_ also makes the next shared block a small one again.
    free_ = nullptr;
    freeBytes_ = 0;
}

void Snapshot::FreeBlock::operator()(unsigned char* block) const {
    std::free(block);
}

// The memory lasts until reset. When a request does not fit, the rest of the current block is
// given up; that is less than outsizedRowSize, since larger requests do not replace the block.
unsigned char* Snapshot::allocate(std::size_t bytes) {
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

void Snapshot::appendFromStatement(sqlite3_stmt* stmt) {
    // Each value is fetched from SQLite once and read through its value object: every
    // column call costs about as much as copying a short text, and a large table has
    // millions of them. The value stays valid until the next step; the connection is
    // used by one thread only, so reading it unprotected is safe.
    incoming_.resize(std::size_t(columns_));
    // First pass: fetch the values and add up the size. The integer 7, the text abc and a null
    // need 9 + 5 + 1 = 15 bytes.
    std::size_t bytes = 0;
    for (int c = 0; c < columns_; ++c) {
        IncomingCell& in = incoming_[std::size_t(c)];
        sqlite3_value* value = sqlite3_column_value(stmt, c);
        in.type = sqlite3_value_type(value);
        switch (in.type) {
        case SQLITE_INTEGER:
            in.integer = sqlite3_value_int64(value);
            bytes += 9;
            break;
        case SQLITE_FLOAT:
            in.real = sqlite3_value_double(value);
            bytes += 9;
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            in.data = in.type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(value))
                                             : sqlite3_value_blob(value);
            // Asked after the text or blob call, which may convert the value: the length has to
            // fit the form that data points to.
            in.length = std::size_t(sqlite3_value_bytes(value));
            bytes += 1 + varintSize(in.length) + in.length;
            break;
        default:
            bytes += 1;
        }
    }
    unsigned char* const row = allocate(bytes);
    unsigned char* out = row;
    for (const IncomingCell& in : incoming_) {
        switch (in.type) {
        case SQLITE_INTEGER:
            *out++ = TagInteger;
            // Copied bytewise, because cells are packed and the number may start at an odd
            // address.
            std::memcpy(out, &in.integer, 8);
            out += 8;
            break;
        case SQLITE_FLOAT:
            *out++ = TagReal;
            std::memcpy(out, &in.real, 8);
            out += 8;
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            *out++ = in.type == SQLITE_TEXT ? TagText : TagBlob;
            out = putVarint(out, in.length);
            // SQLite gives a null pointer for an empty blob, which memcpy must not be handed even
            // for zero bytes.
            if (in.length)
                std::memcpy(out, in.data, in.length);
            out += in.length;
            break;
        default:
            *out++ = TagNull;
        }
    }
    rows_.push_back(row);
}

// Writes the same format as appendFromStatement but leaves rows_ alone: the caller decides where
// the pointer goes. Text is converted once and kept in payloads, as its UTF-8 length is needed
// before the memory is taken.
const unsigned char* Snapshot::encode(const std::vector<QVariant>& values) {
    std::vector<QByteArray> payloads(static_cast<std::size_t>(columns_));
    std::vector<Tag> tags(std::size_t(columns_), TagNull);
    std::size_t bytes = 0;
    for (int c = 0; c < columns_; ++c) {
        // Missing values at the end are stored as nulls.
        const QVariant& v = std::size_t(c) < values.size() ? values[std::size_t(c)] : QVariant();
        Tag tag = TagNull;
        if (v.isValid() && !v.isNull()) {
            // Only the storage kind is kept, so a bool or an int reads back as a 64-bit integer.
            switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                tag = TagInteger;
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                tag = TagReal;
                break;
            case QMetaType::QByteArray:
                tag = TagBlob;
                payloads[std::size_t(c)] = v.toByteArray();
                break;
            // Types without a case of their own are stored as the text QVariant makes of them.
            default:
                tag = TagText;
                payloads[std::size_t(c)] = v.toString().toUtf8();
            }
        }
        tags[std::size_t(c)] = tag;
        if (tag == TagInteger || tag == TagReal)
            bytes += 9;
        else if (tag == TagText || tag == TagBlob)
            bytes += 1 + varintSize(std::size_t(payloads[std::size_t(c)].size())) +
                     std::size_t(payloads[std::size_t(c)].size());
        else
            bytes += 1;
    }
    unsigned char* const row = allocate(bytes);
    unsigned char* out = row;
    for (int c = 0; c < columns_; ++c) {
        const Tag tag = tags[std::size_t(c)];
        *out++ = tag;
        if (tag == TagInteger) {
            // The index is in range: a missing value was tagged null and does not get here.
            const qint64 v = values[std::size_t(c)].toLongLong();
            std::memcpy(out, &v, 8);
            out += 8;
        } else if (tag == TagReal) {
            const double v = values[std::size_t(c)].toDouble();
            std::memcpy(out, &v, 8);
            out += 8;
        } else if (tag == TagText || tag == TagBlob) {
            const QByteArray& payload = payloads[std::size_t(c)];
            out = putVarint(out, std::size_t(payload.size()));
            if (!payload.isEmpty())
                std::memcpy(out, payload.constData(), std::size_t(payload.size()));
            out += payload.size();
        }
    }
    return row;
}

// Cells vary in length, so the ones before it must be skipped and a later column takes longer to
// reach. Row and column are not checked.
const unsigned char* Snapshot::cell(int row, int column) const {
    const unsigned char* p = rows_[std::size_t(row)];
    for (int c = 0; c < column; ++c)
        p = skipCell(p);
    return p;
}

QVariant Snapshot::value(int row, int column) const {
    const unsigned char* p = cell(row, column);
    switch (*p++) {
    case TagInteger: {
        qint64 v;
        std::memcpy(&v, p, 8);
        return QVariant(v);
    }
    case TagReal: {
        double v;
        std::memcpy(&v, p, 8);
        return QVariant(v);
    }
    case TagText: {
        std::size_t n = 0;
        p = getVarint(p, n);
        // Text and blobs are copied out, so the result stays valid after reset.
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(p), qsizetype(n)));
    }
    case TagBlob: {
        std::size_t n = 0;
        p = getVarint(p, n);
        return QVariant(QByteArray(reinterpret_cast<const char*>(p), qsizetype(n)));
    }
    default:
        return QVariant();
    }
}

bool Snapshot::isNull(int row, int column) const {
    return *cell(row, column) == TagNull;
}

std::vector<QVariant> Snapshot::rowValues(int row) const {
    std::vector<QVariant> values;
    values.reserve(std::size_t(columns_));
    for (int c = 0; c < columns_; ++c)
        values.push_back(value(row, c));
    return values;
}

void Snapshot::replaceRow(int row, const std::vector<QVariant>& values) {
    // The new row is complete before the pointer is swapped. The old bytes stay in their block, so
    // repeated edits add to the memory used.
    rows_[std::size_t(row)] = encode(values);
}

void Snapshot::insertRow(int position, const std::vector<QVariant>& values) {
    // Encoded first, so rows_ is unchanged if memory runs out here. A position equal to the row
    // count appends.
    const unsigned char* row = encode(values);
    rows_.insert(rows_.begin() + position, row);
}

void Snapshot::removeRow(int row) {
    rows_.erase(rows_.begin() + row);
}

std::size_t Snapshot::memoryUsed() const {
    // Counts blocks whole, with their unused space and the rows since replaced or removed: one
    // short row already counts as 1 MB. What the allocator and incoming_ take is left out.
    return blocksBytes_ + rows_.capacity() * sizeof(const unsigned char*);
}
