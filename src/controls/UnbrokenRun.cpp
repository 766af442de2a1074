#include "UnbrokenRun.h"

#include <QTextDocument>

namespace UnbrokenRun {

namespace {

// White space, and every character from the CJK radicals on (ideographs, kana, Hangul,
// full-width forms, and surrogates, which Qt also breaks around): a line may break there.
bool mayBreakAt(QChar c) {
    return c.isSpace() || c.unicode() >= 0x2E80;
}

} // namespace

bool isIn(QStringView text) {
    qsizetype run = 0;
    for (const QChar c : text) {
        run = mayBreakAt(c) ? 0 : run + 1;
        if (run > limit)
            return true;
    }
    return false;
}

bool isAt(const QTextDocument& document, int position) {
    const int end = document.characterCount();
    if (end <= limit)
        return false;
    qsizetype run = 0;
    for (int i = position - 1; i >= 0 && !mayBreakAt(document.characterAt(i)) && run <= limit; --i)
        ++run;
    for (int i = position; i < end && !mayBreakAt(document.characterAt(i)) && run <= limit; ++i)
        ++run;
    return run > limit;
}

} // namespace UnbrokenRun
