#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// File names as the system holds them: bytes, most often UTF-8, but not always (a name
// written under a GBK locale, or copied from an old disk). Qt's own decoding turns each
// byte that is not UTF-8 into U+FFFD, and the name then names another file or none. Here
// such a byte becomes the lone surrogate U+DC80 + byte instead (as Python's
// "surrogateescape" does), so a name passes through a QString and back to exactly the
// same bytes.
namespace FileName {

// The name as a QString: UTF-8 decoded, every other byte kept as U+DC80 + byte.
QString fromBytes(QByteArrayView bytes);
// The bytes `name` stands for; a name of fromBytes gives back exactly its bytes.
QByteArray toBytes(const QString& name);
// The name as a person reads it, U+FFFD where a byte is not UTF-8.
QString readable(const QString& name);
// Whether the name holds a byte that is not UTF-8, which Qt's file classes cannot name.
bool holdsNonUtf8(const QString& name);
// Throws DataError naming `name` when it holds such a byte: for the few places that must
// go through Qt's file classes, which would act on another name.
void requireUtf8(const QString& name);

} // namespace FileName
