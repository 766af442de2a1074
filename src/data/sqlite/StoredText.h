#pragma once

#include <QByteArray>
#include <QMetaType>

// Text the file holds in bytes that are not UTF-8, as another program (in GBK, say) may
// have written it. A QString cannot carry such bytes back unchanged, so a row that is
// written back or looked for by its values carries them as they are stored.
struct StoredText {
    QByteArray bytes;

    bool operator==(const StoredText& other) const { return bytes == other.bytes; }
};

Q_DECLARE_METATYPE(StoredText)
