/*
 * Converts file names between raw bytes and QString without losing a byte. Decoding tries one
 * strict UTF-8 character at a time and turns a byte that starts none into a lone low surrogate;
 * encoding recognises those surrogates and writes the bytes back. The other functions look for the
 * same surrogates to replace them for display or to refuse the name. All of them must agree on
 * what counts as an escape: a low surrogate in the range with no high surrogate before it.
 */
#include "FileName.h"

#include "DataError.h"

#include <QCoreApplication>

namespace FileName {

namespace {

constexpr char16_t firstEscape = 0xDC80; // stands for the byte 0x80
constexpr char16_t lastEscape = 0xDCFF;  // and this for 0xFF

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 character at `at`, and its code point; 0 when the
// byte there starts none (a stray byte, an overlong form, a surrogate, past U+10FFFF).
int characterAt(const unsigned char* at, qsizetype left, char32_t& code) {
    // The lead byte gives the length and the lowest code point that needs it. C0 and C1 could only
    // begin overlong forms, and F5 upwards only code points past U+10FFFF, so they are left out.
    const unsigned char lead = at[0];
    int length = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (left < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if (!isContinuation(at[i]))
            return 0;
        code = (code << 6) | (at[i] & 0x3F);
    }
    // Surrogates must be refused here to keep escapes unambiguous: ED B2 80 would decode to
    // U+DC80, the escape of the byte 0x80, and encode back as one byte instead of three.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

bool isEscape(QChar c) {
    return c.unicode() >= firstEscape && c.unicode() <= lastEscape;
}

} // namespace

QString fromBytes(QByteArrayView bytes) {
    QString name;
    name.reserve(bytes.size());
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = at + bytes.size();
    while (at < end) {
        char32_t code = 0;
        const int length = characterAt(at, end - at, code);
        if (length == 0) {
            // Only bytes from 0x80 get here, since ASCII always decodes, so the subtraction cannot
            // go negative: 0xFF becomes U+DCFF. Just one byte is consumed, and decoding resumes at
            // the next.
            name += QChar(char16_t(firstEscape + (*at - 0x80)));
            ++at;
            continue;
        }
        if (QChar::requiresSurrogates(code)) {
            name += QChar(QChar::highSurrogate(code));
            name += QChar(QChar::lowSurrogate(code));
        } else {
            name += QChar(char16_t(code));
        }
        at += length;
    }
    return name;
}

QByteArray toBytes(const QString& name) {
    if (!holdsNonUtf8(name))
        return name.toUtf8();
    QByteArray bytes;
    // A UTF-16 unit takes at most three bytes in UTF-8.
    bytes.reserve(name.size() * 3);
    qsizetype from = 0; // start of the run of ordinary characters
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        // A low surrogate after a high one is half of a character, not an escaped byte.
        if (!isEscape(c) || (i > 0 && name.at(i - 1).isHighSurrogate()))
            continue;
        bytes += QStringView(name).mid(from, i - from).toUtf8();
        bytes += char(0x80 + (c.unicode() - firstEscape));
        from = i + 1;
    }
    bytes += QStringView(name).mid(from).toUtf8();
    return bytes;
}

bool holdsNonUtf8(const QString& name) {
    // The high surrogate test matters for ordinary characters: U+1F480 is stored as D83D DC80,
    // whose second half lies in the escape range.
    for (qsizetype i = 0; i < name.size(); ++i)
        if (isEscape(name.at(i)) && !(i > 0 && name.at(i - 1).isHighSurrogate()))
            return true;
    return false;
}

QString readable(const QString& name) {
    if (!holdsNonUtf8(name))
        return name;
    QString shown = name;
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (isEscape(shown.at(i)) && !(i > 0 && shown.at(i - 1).isHighSurrogate()))
            shown[i] = QChar::ReplacementCharacter;
    return shown;
}

void requireUtf8(const QString& name) {
    if (holdsNonUtf8(name))
        throw DataError(QCoreApplication::translate(
                            "FileName", "The name \"%1\" holds bytes that are not UTF-8 text "
                                        "(shown as �); it cannot be used here, "
                                        "and nothing was done. Give the file or folder a name "
                                        "in UTF-8 text and try again")
                            .arg(readable(name)));
}

} // namespace FileName
