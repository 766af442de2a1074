/*
 * Limits an edit box's text by its size in GB2312 bytes. The validator keeps the text from before
 * the edit and compares each new text with it, so that only the inserted part is cut. The
 * textChanged connection made in attach() keeps that earlier text current, and validation depends
 * on it.
 */
#include "ByteLimit.h"

#include "Field.h"
#include "FieldKind.h"

#include <QLineEdit>

#include <limits>

namespace {

int bytesOf(char32_t codePoint) {
    return codePoint < 0x80 ? 1 : 2;
}

} // namespace

int gb2312ByteCount(QStringView text) {
    int bytes = 0;
    for (char32_t codePoint : text.toUcs4())
        bytes += bytesOf(codePoint);
    return bytes;
}

QString fitByteLimit(const QString& before, const QString& after, int limit, int& cursor) {
    if (limit <= 0 || gb2312ByteCount(after) <= limit)
        return after;
    // The changed middle part: what lies between the common start and the common end.
    qsizetype suffix = 0;
    // The end is matched first, and the start may then not run into it. With a limit of 6, "abcd"
    // changed to "abXYZcd" shares "cd" and "ab", so "XYZ" is the insertion; the room is 6 - (7 -
    // 3) = 2, "XY" is kept and the cursor lands at 4.
    while (suffix < before.size() && suffix < after.size() &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    qsizetype prefix = 0;
    while (prefix < before.size() - suffix && prefix < after.size() - suffix &&
           before[prefix] == after[prefix])
        ++prefix;
    const QString inserted = after.mid(prefix, after.size() - suffix - prefix);
    if (inserted.isEmpty())
        return after;
    // Negative when the surrounding text alone exceeds the limit; then nothing of the insertion is
    // kept.
    int room = limit - (gb2312ByteCount(after) - gb2312ByteCount(inserted));
    qsizetype kept = 0;
    while (kept < inserted.size()) {
        // A surrogate pair is kept or dropped whole and counts as one character of two bytes.
        const bool pair = inserted[kept].isHighSurrogate() && kept + 1 < inserted.size();
        const int step = pair ? 2 : 1;
        const int bytes = bytesOf(inserted[kept].unicode());
        if (bytes > room)
            break;
        room -= bytes;
        kept += step;
    }
    cursor = int(prefix + kept);
    return after.left(prefix) + inserted.left(kept) + after.right(suffix);
}

QValidator::State ByteLimitValidator::validate(QString& input, int& cursor) const {
    int fittedCursor = cursor;
    const QString fitted = fitByteLimit(before_, input, limit_, fittedCursor);
    if (fitted == input)
        return Acceptable;
    if (fitted == before_)
        return Invalid; // nothing of the change fits: refuse it whole
    input = fitted;
    cursor = fittedCursor;
    return Acceptable;
}

ByteLimitValidator* ByteLimitValidator::attach(QLineEdit& edit, int bytes,
                                               std::function<void()> typed) {
    // The edit box is the parent and so deletes the validator with itself.
    auto* limit = new ByteLimitValidator(&edit);
    limit->setLimit(bytes);
    edit.setMaxLength(std::numeric_limits<int>::max());
    edit.setValidator(limit);
    // The edit box tells of the user's change before the text before it is replaced.
    QObject::connect(&edit, &QLineEdit::textEdited, limit,
                     [limit, typed = std::move(typed)](const QString& text) {
                         if (text != limit->textBefore())
                             typed();
                     });
    QObject::connect(&edit, &QLineEdit::textChanged, limit, &ByteLimitValidator::setTextBefore);
    return limit;
}

int ByteLimitValidator::limitOf(const Field& field) {
    return isTextKind(field.kind()) && field.size() > 0 ? field.size() : 0;
}

void ByteLimitValidator::showWhole(QLineEdit& edit, const QString& text) {
    const QValidator* limit = edit.validator();
    // With the validator in place, setText() would have the value cut. textChanged still fires, so
    // an attached validator records the whole text as the one the next edit starts from.
    edit.setValidator(nullptr);
    edit.setText(text);
    edit.setValidator(limit);
}
