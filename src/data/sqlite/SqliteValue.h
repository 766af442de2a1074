#pragma once

#include <QByteArray>
#include <QVariant>

#include <cstddef>

// One value in the engine's own terms. Text (UTF-8) and bytes are not held here: they
// stay the engine's until its statement steps on, or belong to the payload that
// fromVariant filled.
struct SqliteValue {
    enum Type : unsigned char { Null, Integer, Real, Text, Blob };
    Type type = Null;
    qint64 integer = 0;
    double real = 0;
    const void* data = nullptr;
    std::size_t length = 0;

    // How the engine stores `value`: no value as NULL, whole numbers and yes/no as
    // integers, fractions as reals, bytes as a blob, a StoredText as its own bytes and
    // anything else as its text, which goes into `payload` (it must outlive the value).
    static SqliteValue fromVariant(const QVariant& value, QByteArray& payload);
    // qint64, double, QString or QByteArray; an invalid QVariant for NULL. Text that is not
    // UTF-8 shows its bad bytes as U+FFFD.
    QVariant toVariant() const;
    // The same, but text that a QString cannot give back byte for byte comes as a
    // StoredText: for finding and writing a row as the file holds it.
    QVariant toStoredVariant() const;
};
