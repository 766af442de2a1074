#include "ReadmeText.h"

#include "DataError.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace ReadmeText {

namespace {

QString toText(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError())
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

QString load(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw DataError(QStringLiteral("Cannot open file %1").arg(fileName), "EFOpenError");
    // One byte over the capacity tells a text that is too long; a zero byte within
    // the capacity ends the text early enough.
    const QByteArray bytes = file.read(std::min(file.size(), memoCapacity) + 1);
    if (file.error() != QFileDevice::NoError)
        throw DataError(QStringLiteral("Cannot read file %1").arg(fileName), "EReadError");
    if (bytes.size() > memoCapacity && !bytes.contains('\0'))
        throw DataError(QStringLiteral("Text exceeds memo capacity"), "EOutOfResources");
    return decode(bytes);
}

} // namespace ReadmeText
