#include "MemoText.h"

#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace MemoText {

namespace {

constexpr qsizetype defaultLimit = 50000;
qsizetype currentLimit = defaultLimit;

// The block format property that marks a piece.
constexpr int continuesLineProperty = QTextFormat::UserProperty + 1;

// How far before its longest length a piece may end, to end at a place where its line may
// break; and how much text after that place tells whether it is one.
constexpr int searchBack = 2000;
constexpr int lookAhead = 16;

QTextBlockFormat pieceFormat() {
    QTextBlockFormat format;
    format.setProperty(continuesLineProperty, true);
    return format;
}

// Where a piece starting at `start` ends, in a paragraph ending at `end` more than the limit
// away: at the latest at the limit (`target`), at the last place before it where the line may
// break; else at the last boundary between two characters as the reader sees them (never
// inside a surrogate pair, never before a combining mark); else at `target`, moved back off
// a surrogate pair.
int cutPosition(const QTextDocument& document, int start, int end) {
    const int target = start + int(currentLimit);
    const int from = std::max(start + 1, target - searchBack);
    const int to = std::min(target + lookAhead, end);
    QTextCursor window(const_cast<QTextDocument*>(&document));
    window.setPosition(from);
    window.setPosition(to, QTextCursor::KeepAnchor);
    const QString text = window.selectedText();
    for (const auto type : {QTextBoundaryFinder::Line, QTextBoundaryFinder::Grapheme}) {
        QTextBoundaryFinder finder(type, text);
        finder.setPosition(target - from + 1);
        const qsizetype at = finder.toPreviousBoundary();
        if (at > 0)
            return from + int(at);
    }
    const qsizetype at = target - from;
    if (at > 0 && text.at(at).isLowSurrogate() && text.at(at - 1).isHighSurrogate())
        return target - 1;
    return target;
}

// Cuts the `count` paragraphs from the one numbered `first` on that are longer than the
// limit into pieces.
void cutLongBlocks(QTextDocument& document, int first, int count) {
    QTextCursor cutter(&document);
    cutter.beginEditBlock();
    QTextBlock block = document.findBlockByNumber(first);
    for (int i = 0; i < count && block.isValid(); ++i) {
        while (block.length() - 1 > currentLimit) {
            cutter.setPosition(
                cutPosition(document, block.position(), block.position() + block.length() - 1));
            cutter.insertBlock(pieceFormat());
            block = cutter.block();
        }
        block = block.next();
    }
    cutter.endEditBlock();
}

} // namespace

qsizetype limit() {
    return currentLimit;
}

void setLimit(qsizetype characters) {
    currentLimit = characters > 0 ? std::max<qsizetype>(characters, 2) : defaultLimit;
}

QString asShown(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

bool continuesLine(const QTextBlock& block) {
    return block.isValid() && block.blockFormat().boolProperty(continuesLineProperty);
}

QString storedText(const QTextDocument& document, int from, int to) {
    if (to < 0)
        to = document.characterCount() - 1;
    QString text;
    text.reserve(std::max(to - from, 0));
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        const int start = block.position();
        if (start > from && !continuesLine(block))
            text += QLatin1Char('\n');
        const QString line = block.text(); // the raw text: no-break spaces kept
        const int first = std::max(from - start, 0);
        const int end = std::min(to - start, int(line.size()));
        text += QStringView(line).sliced(first, std::max(end - first, 0));
    }
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

void insert(QTextCursor& cursor, const QString& text) {
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    const int first = cursor.blockNumber();
    const QStringList lines = asShown(text).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            cursor.insertBlock(QTextBlockFormat());
        cursor.insertText(lines[i]);
    }
    cutLongBlocks(*cursor.document(), first, int(lines.size()));
    cursor.endEditBlock();
}

void cutLongLines(QTextDocument& document) {
    cutLongBlocks(document, 0, document.blockCount());
}

bool breakAtCut(QTextCursor& cursor) {
    if (cursor.hasSelection())
        return false;
    QTextBlock piece = cursor.block();
    if (!cursor.atBlockStart() || !continuesLine(piece)) {
        if (!cursor.atBlockEnd() || !continuesLine(piece.next()))
            return false;
        piece = piece.next();
    }
    cursor.setPosition(piece.position());
    QTextBlockFormat format = piece.blockFormat();
    format.clearProperty(continuesLineProperty);
    cursor.setBlockFormat(format);
    return true;
}

void stepOverCuts(QTextCursor& cursor, bool backwards, QTextCursor::MoveMode mode) {
    if (backwards) {
        while (cursor.atBlockStart() && continuesLine(cursor.block()))
            cursor.setPosition(cursor.position() - 1, mode);
    } else {
        while (cursor.atBlockEnd() && continuesLine(cursor.block().next()))
            cursor.setPosition(cursor.position() + 1, mode);
    }
}

} // namespace MemoText
