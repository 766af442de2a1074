#include "AccessHeader.h"

#include "DataError.h"
#include "FileName.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <array>
#include <cstring>

namespace {

constexpr int versionOffset = 0x14;
constexpr int maskedFrom = 0x18;
constexpr int encodingKeyOffset = 0x3e;
constexpr int passwordOffset = 0x42;
constexpr int creationDateOffset = 0x72;

// Access hides part of the first page under a fixed mask: the RC4 key stream of the key
// C7 DA 39 6B, over 126 bytes in Jet 3 files and 128 after.
QByteArray headerMask(int length) {
    const std::array<unsigned char, 4> key{0xc7, 0xda, 0x39, 0x6b};
    std::array<unsigned char, 256> s;
    for (int i = 0; i < 256; ++i)
        s[i] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % key.size()]) & 0xff;
        std::swap(s[i], s[j]);
    }
    QByteArray mask(length, Qt::Uninitialized);
    for (int n = 0, i = 0, j = 0; n < length; ++n) {
        i = (i + 1) & 0xff;
        j = (j + s[i]) & 0xff;
        std::swap(s[i], s[j]);
        mask[n] = char(s[(s[i] + s[j]) & 0xff]);
    }
    return mask;
}

DataError notAccess(const QString& path) {
    return DataError(QCoreApplication::translate(
                         "AccessHeader", "\"%1\" is not an Access database file (.mdb); give the "
                                         "file Access keeps the records in")
                         .arg(path));
}

} // namespace

AccessHeader readAccessHeader(const QString& path) {
    // Read through Qt's file classes, which would read another name.
    FileName::requireUtf8(path);
    const QFileInfo info(path);
    if (!info.exists())
        throw DataError(
            QCoreApplication::translate("AccessHeader", "The Access file \"%1\" does not exist")
                .arg(path));
    if (info.isDir())
        throw DataError(
            QCoreApplication::translate("AccessHeader", "\"%1\" is a folder, not an Access file")
                .arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DataError(QCoreApplication::translate("AccessHeader",
                                                    "The Access file \"%1\" cannot be read (%2)")
                            .arg(path, file.errorString()));
    QByteArray page = file.read(2048);
    static const char jet[] = "\x00\x01\x00\x00Standard Jet DB";
    static const char ace[] = "\x00\x01\x00\x00Standard ACE DB";
    const int signatureLength = int(sizeof jet); // the name's closing zero included
    if (page.size() < 2048 || (std::memcmp(page.constData(), jet, signatureLength) != 0 &&
                               std::memcmp(page.constData(), ace, signatureLength) != 0))
        throw notAccess(path);

    AccessHeader header;
    const int version = static_cast<unsigned char>(page[versionOffset]);
    if (version > 6)
        throw DataError(
            QCoreApplication::translate("AccessHeader",
                                        "\"%1\" is an Access file of a version this import does "
                                        "not know (%2); save it from Access as an Access "
                                        "2000-2003 file (.mdb) and import that")
                .arg(path)
                .arg(version));
    header.jet3 = version == 0;
    const int pageSize = header.jet3 ? 2048 : 4096;
    if (info.size() % pageSize != 0)
        throw DataError(QCoreApplication::translate(
                            "AccessHeader", "\"%1\" is damaged: it is not a whole number of pages "
                                            "(%2 bytes), as happens when a copy is cut short; "
                                            "import the original file or a good copy of it")
                            .arg(path)
                            .arg(info.size()));

    const QByteArray mask = headerMask(header.jet3 ? 126 : 128);
    for (int i = 0; i < mask.size(); ++i)
        page[maskedFrom + i] = char(page[maskedFrom + i] ^ mask[i]);
    const auto* bytes = reinterpret_cast<const uchar*>(page.constData());
    const bool encoded = qFromLittleEndian<quint32>(bytes + encodingKeyOffset) != 0;

    // The password: 20 bytes in Jet 3; 40 after it, also masked with the whole days of the
    // file's creation date. All zero when there is none.
    QByteArray password = page.mid(passwordOffset, header.jet3 ? 20 : 40);
    if (!header.jet3) {
        double created = 0;
        const quint64 bits = qFromLittleEndian<quint64>(bytes + creationDateOffset);
        std::memcpy(&created, &bits, sizeof created);
        const qint32 days = created > -2e9 && created < 2e9 ? qint32(created) : 0;
        uchar dateMask[4];
        qToLittleEndian(days, dateMask);
        for (int i = 0; i < password.size(); ++i)
            password[i] = char(password[i] ^ dateMask[i % 4]);
    }
    if (password.count('\0') != password.size())
        throw DataError(QCoreApplication::translate(
                            "AccessHeader", "\"%1\" is protected by a password; open it in Access, "
                                            "remove the password (Tools, Security) and import it "
                                            "again")
                            .arg(path));
    if (encoded)
        throw DataError(QCoreApplication::translate(
                            "AccessHeader", "\"%1\" is encoded or encrypted; open it in Access, "
                                            "decode or decrypt it (Tools, Security) and import it "
                                            "again")
                            .arg(path));
    return header;
}
