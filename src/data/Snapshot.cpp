#include "Snapshot.h"

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

#include <cstring>

namespace {

enum Tag : unsigned char { TagNull, TagInteger, TagReal, TagText, TagBlob };

constexpr std::size_t blockSize = 1 << 20;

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
    free_ = nullptr;
    freeBytes_ = 0;
}

unsigned char* Snapshot::allocate(std::size_t bytes) {
    if (bytes > freeBytes_) {
        const std::size_t size = bytes > blockSize / 4 ? bytes : blockSize;
        blocks_.emplace_back(new unsigned char[size]);
        blocksBytes_ += size;
        if (size != blockSize) {
            // An outsized row gets a block of its own; keep filling the current one.
            return blocks_.back().get();
        }
        free_ = blocks_.back().get();
        freeBytes_ = size;
    }
    unsigned char* out = free_;
    free_ += bytes;
    freeBytes_ -= bytes;
    return out;
}

void Snapshot::appendFromStatement(sqlite3_stmt* stmt) {
    // Each value is asked of SQLite once: every column call costs about as much as
    // copying a short text, and a row of a large table has many of them.
    incoming_.resize(std::size_t(columns_));
    std::size_t bytes = 0;
    for (int c = 0; c < columns_; ++c) {
        IncomingCell& in = incoming_[std::size_t(c)];
        in.type = sqlite3_column_type(stmt, c);
        switch (in.type) {
        case SQLITE_INTEGER:
            in.integer = sqlite3_column_int64(stmt, c);
            bytes += 9;
            break;
        case SQLITE_FLOAT:
            in.real = sqlite3_column_double(stmt, c);
            bytes += 9;
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            // The pointer stays valid until the next step: no other column converts it.
            in.data = in.type == SQLITE_TEXT
                          ? static_cast<const void*>(sqlite3_column_text(stmt, c))
                          : sqlite3_column_blob(stmt, c);
            in.length = std::size_t(sqlite3_column_bytes(stmt, c));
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

const unsigned char* Snapshot::encode(const std::vector<QVariant>& values) {
    std::vector<QByteArray> payloads(static_cast<std::size_t>(columns_));
    std::vector<Tag> tags(std::size_t(columns_), TagNull);
    std::size_t bytes = 0;
    for (int c = 0; c < columns_; ++c) {
        const QVariant& v = std::size_t(c) < values.size() ? values[std::size_t(c)] : QVariant();
        Tag tag = TagNull;
        if (v.isValid() && !v.isNull()) {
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
    rows_[std::size_t(row)] = encode(values);
}

void Snapshot::insertRow(int position, const std::vector<QVariant>& values) {
    const unsigned char* row = encode(values);
    rows_.insert(rows_.begin() + position, row);
}

void Snapshot::removeRow(int row) {
    rows_.erase(rows_.begin() + row);
}

std::size_t Snapshot::memoryUsed() const {
    return blocksBytes_ + rows_.capacity() * sizeof(const unsigned char*);
}
