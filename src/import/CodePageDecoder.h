#pragma once

#include <QByteArrayView>
#include <QString>

// Turns text in a code page (the Windows code page an Access 97 file's text is stored in)
// into Unicode, through iconv; any code page iconv knows by name will do.
class CodePageDecoder {
public:
    // Throws DataError when iconv knows no code page called `codePage`.
    explicit CodePageDecoder(const QString& codePage);
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    // `bytes` as Unicode. A byte that starts no character of the code page becomes U+FFFD
    // and sets `clean` (when given) to false; nothing else is dropped.
    QString decode(QByteArrayView bytes, bool* clean = nullptr) const;

private:
    void* iconv_; // iconv_t
};
