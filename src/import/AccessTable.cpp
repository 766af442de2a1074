#include "AccessTable.h"

#include "CodePageDecoder.h"
#include "DataError.h"
#include "JetValues.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QtEndian>

#include <bit>
#include <mdbtools.h>

namespace {

constexpr int offsetMask = 0x1fff;

MdbColumn* columnAt(MdbTableDef* table, int index) {
    return static_cast<MdbColumn*>(g_ptr_array_index(table->columns, guint(index)));
}

QString typeName(int type) {
    switch (type) {
    case MDB_BOOL:
        return QCoreApplication::translate("AccessTable", "Yes/No");
    case MDB_BYTE:
        return QCoreApplication::translate("AccessTable", "Byte");
    case MDB_INT:
        return QCoreApplication::translate("AccessTable", "Integer");
    case MDB_LONGINT:
        return QCoreApplication::translate("AccessTable", "Long Integer");
    case MDB_MONEY:
        return QCoreApplication::translate("AccessTable", "Currency");
    case MDB_FLOAT:
        return QCoreApplication::translate("AccessTable", "Single");
    case MDB_DOUBLE:
        return QCoreApplication::translate("AccessTable", "Double");
    case MDB_DATETIME:
        return QCoreApplication::translate("AccessTable", "Date/Time");
    case MDB_BINARY:
        return QCoreApplication::translate("AccessTable", "Binary");
    case MDB_TEXT:
        return QCoreApplication::translate("AccessTable", "Text");
    case MDB_OLE:
        return QCoreApplication::translate("AccessTable", "OLE Object");
    case MDB_MEMO:
        return QCoreApplication::translate("AccessTable", "Memo");
    case MDB_REPID:
        return QCoreApplication::translate("AccessTable", "Replication ID");
    case MDB_NUMERIC:
        return QCoreApplication::translate("AccessTable", "Decimal");
    default:
        return QCoreApplication::translate("AccessTable", "kind %1").arg(type);
    }
}

// How many bytes a value of a fixed-size kind takes; 0 for the others.
int fixedSize(int type) {
    switch (type) {
    case MDB_BYTE:
        return 1;
    case MDB_INT:
        return 2;
    case MDB_LONGINT:
    case MDB_FLOAT:
        return 4;
    case MDB_MONEY:
    case MDB_DOUBLE:
    case MDB_DATETIME:
        return 8;
    case MDB_NUMERIC:
        return 17;
    default:
        return 0;
    }
}

bool isReadable(int type) {
    return type == MDB_BOOL || type == MDB_TEXT || type == MDB_MEMO || fixedSize(type) > 0;
}

} // namespace

AccessTable::AccessTable(S_MdbTableDef* table, const CodePageDecoder* jet3Text, QString filePath)
    : table_(table), jet3Text_(jet3Text), filePath_(std::move(filePath)),
      name_(QString::fromUtf8(table->name)), fileSize_(QFileInfo(filePath_).size()) {
    for (guint i = 0; i < table_->num_cols; ++i) {
        const MdbColumn* column = columnAt(table_, int(i));
        columns_.push_back({QString::fromUtf8(column->name), typeName(column->col_type),
                            isReadable(column->col_type)});
    }
    mdb_rewind_table(table_);
}

AccessTable::~AccessTable() {
    mdb_free_tabledef(table_);
}

void AccessTable::damaged(const QString& what) const {
    throw DataError(QCoreApplication::translate(
                        "AccessTable", "\"%1\" is damaged: %2 of table \"%3\" cannot be read; "
                                       "repair it in Access (Compact and Repair) and import it "
                                       "again")
                        .arg(filePath_, what, name_));
}

bool AccessTable::readRow(std::vector<QVariant>& values) {
    if (!mdb_fetch_row(table_)) {
        // libmdb ends a table quietly where a page cannot be read: the definition's row
        // count tells an end from a page that is missing.
        if (rowsRead_ < qint64(table_->num_rows))
            damaged(QCoreApplication::translate("AccessTable", "row %1 of %2")
                        .arg(rowsRead_ + 1)
                        .arg(table_->num_rows));
        return false;
    }
    ++rowsRead_;
    // Each row takes at least its place in its page's list of rows and a byte of its own,
    // so more rows than half the file's bytes means libmdb is going round a damaged file.
    if (rowsRead_ > fileSize_ / 2)
        damaged(QCoreApplication::translate("AccessTable", "row %1").arg(rowsRead_));

    // The row just read is still in the page buffer; its fields tell no value apart from
    // an empty one, which libmdb's bound strings do not.
    MdbHandle* mdb = table_->entry->mdb;
    int rowStart = 0;
    size_t rowSize = 0;
    if (mdb_find_row(mdb, int(table_->cur_row) - 1, &rowStart, &rowSize) != 0)
        damaged(QCoreApplication::translate("AccessTable", "row %1").arg(rowsRead_));
    std::vector<MdbField> fields(table_->num_cols);
    const int count = mdb_crack_row(table_, rowStart & offsetMask, rowSize, fields.data());
    if (count < 0)
        damaged(QCoreApplication::translate("AccessTable", "row %1").arg(rowsRead_));

    values.assign(columns_.size(), QVariant());
    for (int i = 0; i < count && i < int(fields.size()); ++i) {
        const MdbField& field = fields[size_t(i)];
        if (field.colnum < 0 || field.colnum >= int(columns_.size()))
            continue;
        values[size_t(field.colnum)] = value(field.colnum, field.start, field.siz, field.is_null);
    }
    return true;
}

QVariant AccessTable::value(int column, int start, int size, bool isNull) {
    MdbColumn* col = columnAt(table_, column);
    MdbHandle* mdb = table_->entry->mdb;
    // A yes/no value lives in the row's null bits: a set bit is yes.
    if (col->col_type == MDB_BOOL)
        return QVariant(!isNull);
    if (isNull || !columns_[size_t(column)].readable)
        return QVariant();
    if (start < 0 || size < 0 || start + size > mdb->fmt->pg_size)
        damaged(QCoreApplication::translate("AccessTable", "column \"%1\" of row %2")
                    .arg(col->name)
                    .arg(rowsRead_));
    const auto* bytes = mdb->pg_buf + start;
    const int needed = fixedSize(col->col_type);
    if (size < needed)
        damaged(QCoreApplication::translate("AccessTable", "column \"%1\" of row %2")
                    .arg(col->name)
                    .arg(rowsRead_));

    switch (col->col_type) {
    case MDB_TEXT:
        return text(QByteArrayView(reinterpret_cast<const char*>(bytes), size));
    case MDB_MEMO:
        return memo(column, start, size);
    case MDB_BYTE:
        return QVariant(qint64(bytes[0]));
    case MDB_INT:
        return QVariant(qint64(qFromLittleEndian<qint16>(bytes)));
    case MDB_LONGINT:
        return QVariant(qint64(qFromLittleEndian<qint32>(bytes)));
    case MDB_MONEY:
        return JetValues::currency(qFromLittleEndian<qint64>(bytes));
    case MDB_FLOAT:
        return QVariant(double(std::bit_cast<float>(qFromLittleEndian<quint32>(bytes))));
    case MDB_DOUBLE:
        return QVariant(std::bit_cast<double>(qFromLittleEndian<quint64>(bytes)));
    case MDB_DATETIME: {
        const QString date =
            JetValues::dateText(std::bit_cast<double>(qFromLittleEndian<quint64>(bytes)));
        return date.isNull() ? QVariant() : QVariant(date);
    }
    case MDB_NUMERIC: {
        // libmdb writes the decimal with a point whatever the locale.
        char* digits = mdb_numeric_to_string(mdb, start, col->col_scale, col->col_prec);
        bool ok = false;
        const double number = QString::fromUtf8(digits).toDouble(&ok);
        g_free(digits);
        return ok ? QVariant(number) : QVariant();
    }
    default:
        return QVariant();
    }
}

QString AccessTable::text(QByteArrayView bytes) {
    if (bytes.isEmpty())
        return QStringLiteral("");
    if (jet3Text_) {
        bool clean = true;
        const QString text = jet3Text_->decode(bytes, &clean);
        if (!clean)
            ++undecodableTexts_;
        return text;
    }
    // Jet 4 text is UTF-16, possibly in Access's compressed form: libmdb's conversion
    // knows both. Two UTF-8 bytes per stored byte are always enough.
    MdbHandle* mdb = table_->entry->mdb;
    QByteArray utf8(bytes.size() * 2 + 1, Qt::Uninitialized);
    const int length = mdb_unicode2ascii(mdb, bytes.data(), size_t(bytes.size()), utf8.data(),
                                         size_t(utf8.size()));
    return QString::fromUtf8(utf8.constData(), qMax(length, 0));
}

QString AccessTable::memo(int column, int start, int size) {
    MdbColumn* col = columnAt(table_, column);
    MdbHandle* mdb = table_->entry->mdb;
    const QString where =
        QCoreApplication::translate("AccessTable", "the long text in column \"%1\" of row %2")
            .arg(QString::fromUtf8(col->name))
            .arg(rowsRead_);
    if (size < MDB_MEMO_OVERHEAD)
        damaged(where);
    // A memo's head: its length in bytes (flags in the top bits) and where its pages are.
    char head[MDB_MEMO_OVERHEAD];
    std::memcpy(head, mdb->pg_buf + start, MDB_MEMO_OVERHEAD);
    const quint32 length = qFromLittleEndian<quint32>(head) & 0x3fffffffu;
    if (qint64(length) > fileSize_)
        damaged(where);

    // Read it in pieces as stored, not through a bound string, which libmdb cuts at its
    // bind size; then the pieces must add up to the length the head gives.
    QByteArray stored;
    QByteArray piece(mdb->fmt->pg_size, Qt::Uninitialized);
    col->bind_ptr = piece.data();
    size_t got = mdb_ole_read(mdb, col, head, size_t(piece.size()));
    while (got > 0 && got <= size_t(piece.size()) && stored.size() + qsizetype(got) <= length) {
        stored.append(piece.constData(), qsizetype(got));
        got = mdb_ole_read_next(mdb, col, head);
    }
    col->bind_ptr = nullptr;
    if (stored.size() != qsizetype(length) || got != 0)
        damaged(where);
    return text(stored);
}
