#include "SqliteValue.h"

#include "NullValue.h"
#include "StoredText.h"

#include <QString>

SqliteValue SqliteValue::fromVariant(const QVariant& value, QByteArray& payload) {
    SqliteValue out;
    if (isNullValue(value))
        return out;
    if (value.metaType() == QMetaType::fromType<StoredText>()) {
        out.type = Text;
        payload = value.value<StoredText>().bytes;
        out.data = payload.constData();
        out.length = std::size_t(payload.size());
        return out;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        out.type = Integer;
        out.integer = value.toLongLong();
        return out;
    case QMetaType::Double:
    case QMetaType::Float:
        out.type = Real;
        out.real = value.toDouble();
        return out;
    case QMetaType::QByteArray:
        out.type = Blob;
        payload = value.toByteArray();
        break;
    default:
        out.type = Text;
        payload = value.toString().toUtf8();
    }
    out.data = payload.constData();
    out.length = std::size_t(payload.size());
    return out;
}

QVariant SqliteValue::toVariant() const {
    switch (type) {
    case Integer:
        return QVariant(integer);
    case Real:
        return QVariant(real);
    case Text:
        return QVariant(QString::fromUtf8(static_cast<const char*>(data), qsizetype(length)));
    case Blob:
        return QVariant(QByteArray(static_cast<const char*>(data), qsizetype(length)));
    default:
        return QVariant();
    }
}

QVariant SqliteValue::toStoredVariant() const {
    if (type != Text)
        return toVariant();
    const QByteArrayView bytes(static_cast<const char*>(data), qsizetype(length));
    // QString::fromUtf8 also drops a byte order mark at the start.
    if (bytes.isValidUtf8() && !bytes.startsWith("\xEF\xBB\xBF"))
        return toVariant();
    return QVariant::fromValue(StoredText{bytes.toByteArray()});
}
