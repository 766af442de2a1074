#include "SearchText.h"

namespace {

bool isBlank(QChar c) {
    // ASCII white space and the ideographic space; other characters are part of the name.
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' ||
           c == QChar(0x3000);
}

} // namespace

QString SearchText::trimmed(const QString& typed) {
    qsizetype begin = 0;
    qsizetype end = typed.size();
    while (begin < end && isBlank(typed.at(begin)))
        ++begin;
    while (end > begin && isBlank(typed.at(end - 1)))
        --end;
    return typed.mid(begin, end - begin);
}
