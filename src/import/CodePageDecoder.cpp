#include "CodePageDecoder.h"

#include "DataError.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cerrno>
#include <iconv.h>

namespace {

iconv_t handle(void* iconv) {
    return static_cast<iconv_t>(iconv);
}

} // namespace

CodePageDecoder::CodePageDecoder(const QString& codePage) {
    // iconv takes an empty name for the locale's own code page, which is not meant here.
    iconv_ =
        codePage.isEmpty() ? iconv_t(-1) : iconv_open("UTF-8", codePage.toLatin1().constData());
    if (iconv_ == iconv_t(-1))
        throw DataError(
            QCoreApplication::translate("CodePageDecoder",
                                        "\"%1\" is no code page iconv knows (iconv --list names "
                                        "them, for example GBK or CP1252)")
                .arg(codePage));
}

CodePageDecoder::~CodePageDecoder() {
    iconv_close(handle(iconv_));
}

QString CodePageDecoder::decode(QByteArrayView bytes, bool* clean) const {
    // Every code page iconv knows takes at most four UTF-8 bytes per input byte.
    QByteArray out(bytes.size() * 4 + 4, Qt::Uninitialized);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    char* next = out.data();
    size_t outLeft = size_t(out.size());
    iconv(handle(iconv_), nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
        if (iconv(handle(iconv_), &in, &inLeft, &next, &outLeft) != size_t(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            break;
        // A byte that is no character here (or a character cut off at the end): mark it
        // and go on with the next byte.
        if (clean)
            *clean = false;
        if (outLeft < 3)
            break;
        for (const char c : {'\xEF', '\xBF', '\xBD'})
            *next++ = c;
        outLeft -= 3;
        ++in;
        --inLeft;
        iconv(handle(iconv_), nullptr, nullptr, nullptr, nullptr);
    }
    iconv(handle(iconv_), nullptr, nullptr, &next, &outLeft);
    out.truncate(next - out.data());
    return QString::fromUtf8(out);
}
