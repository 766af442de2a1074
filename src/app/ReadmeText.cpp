#include "ReadmeText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>

#include <algorithm>

namespace ReadmeText {

namespace {

// A UTF-8 text with a few stray bytes (a copy cut short, a bad edit) is still UTF-8:
// shown with the damaged bytes replaced rather than read as GB18030 gibberish. A GB18030
// text read as UTF-8 is nearly all damage, so it never passes for one. A byte dropped
// into a character spoils the character's bytes too: one run of replacements is one
// damaged place.
bool isUtf8WithStrayBytes(QByteArrayView bytes, const QString& decoded) {
    constexpr qsizetype fewestMultiByteCharacters = 300;
    constexpr qsizetype bytesPerDamagedPlace = 1000;
    qsizetype damagedPlaces = -bytes.count(QByteArrayView("\xEF\xBF\xBD")); // genuine ones
    qsizetype multiByteCharacters = 0;
    char32_t previous = 0;
    for (const char32_t c : decoded.toUcs4()) {
        if (c == QChar::ReplacementCharacter) {
            if (previous != c)
                ++damagedPlaces;
        } else if (c > 0x7f) {
            ++multiByteCharacters;
        }
        previous = c;
    }
    return multiByteCharacters >= fewestMultiByteCharacters &&
           damagedPlaces * bytesPerDamagedPlace < bytes.size();
}

QString toText(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError() || isUtf8WithStrayBytes(bytes, text))
        return text;
    // Qt without ICU has no GB18030; Latin-1 at least keeps every byte visible.
    QStringDecoder gb18030("GB18030");
    if (!gb18030.isValid())
        return QString::fromLatin1(bytes);
    return gb18030(bytes);
}

// No trail byte of a GB18030 or UTF-8 character is a CR or LF, so the breaks can be
// found in the decoded text.
QString withOneKindOfLineBreak(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            result += QLatin1Char('\n');
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace

QString decode(const QByteArray& bytes) {
    QByteArrayView shown(bytes);
    const qsizetype zero = shown.indexOf('\0');
    if (zero >= 0)
        shown = shown.first(zero);
    return withOneKindOfLineBreak(toText(shown));
}

QStringList candidates(const QString& fileName) {
    if (QFileInfo(fileName).isAbsolute())
        return {fileName};
    QStringList paths{fileName};
    const QString installed = QStringLiteral("pellomar/") + fileName;
    for (const QString& folder :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        paths << QDir(folder).filePath(installed);
    const QString programFolder = QCoreApplication::applicationDirPath();
    if (!programFolder.isEmpty())
        paths << QDir::cleanPath(programFolder + QStringLiteral("/../share/") + installed);
    paths.removeDuplicates();
    return paths;
}

QString load(const QString& fileName) {
    QFile file;
    for (const QString& path : candidates(fileName)) {
        file.setFileName(path);
        if (!QFileInfo(path).isDir() && file.open(QIODevice::ReadOnly))
            break;
    }
    if (!file.isOpen())
        throw FileError(
            QCoreApplication::translate("ReadmeText", "Cannot open file %1").arg(fileName));
    // One byte over the capacity tells a text that is too long; a zero byte within
    // the capacity ends the text early enough.
    const QByteArray bytes = file.read(std::min(file.size(), memoCapacity) + 1);
    if (file.error() != QFileDevice::NoError)
        throw FileError(
            QCoreApplication::translate("ReadmeText", "Cannot read file %1").arg(file.fileName()));
    if (bytes.size() > memoCapacity && !bytes.contains('\0'))
        throw FileError(QCoreApplication::translate("ReadmeText", "Text exceeds memo capacity"));
    return decode(bytes);
}

} // namespace ReadmeText
