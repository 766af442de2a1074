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

// Where the piece of `line` starting at `start` ends, when the rest is longer than the limit:
// at the latest at the limit (`target`), at the last place before it where the line may break;
// else at the last boundary between two characters as the reader sees them (never inside a
// surrogate pair, never before a combining mark); else at `target`, moved back off a
// surrogate pair. Only a short stretch before `target` is looked at.
qsizetype cutPosition(QStringView line, qsizetype start) {
    const qsizetype target = start + currentLimit;
    const qsizetype from = std::max(start + 1, target - searchBack);
    const QStringView window = line.sliced(from, std::min(target + lookAhead, line.size()) - from);
    for (const auto type : {QTextBoundaryFinder::Line, QTextBoundaryFinder::Grapheme}) {
        QTextBoundaryFinder finder(type, window);
        finder.setPosition(target - from + 1);
        const qsizetype at = finder.toPreviousBoundary();
        if (at > 0)
            return from + at;
    }
    if (line.at(target).isLowSurrogate() && line.at(target - 1).isHighSurrogate())
        return target - 1;
    return target;
}

// Where `line` is cut into pieces, first to last.
QList<qsizetype> cuts(QStringView line) {
    QList<qsizetype> positions;
    for (qsizetype start = 0; line.size() - start > currentLimit;) {
        start = cutPosition(line, start);
        positions.append(start);
    }
    return positions;
}

// Cuts the `count` paragraphs from the one numbered `first` on that are longer than the
// limit into pieces.
void cutLongBlocks(QTextDocument& document, int first, int count) {
    QTextCursor cutter(&document);
    cutter.beginEditBlock();
    QTextBlock block = document.findBlockByNumber(first);
    for (int i = 0; i < count && block.isValid(); ++i) {
        const QList<qsizetype> positions = cuts(block.text());
        const int start = block.position();
        for (qsizetype j = 0; j < positions.size(); ++j) {
            cutter.setPosition(start + int(positions[j] + j)); // after the j cuts made so far
            cutter.insertBlock(pieceFormat());
        }
        block = (positions.isEmpty() ? block : cutter.block()).next();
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
    if (text.contains(QLatin1Char('\r'))) { // looked for first: searching for CR LF is slow
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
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

bool holdsText(const QTextDocument& document, QStringView text) {
    qsizetype at = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin() && !continuesLine(block)) {
            if (at == text.size() || text[at] != QLatin1Char('\n'))
                return false;
            ++at;
        }
        const QString line = block.text();
        if (line.size() > text.size() - at)
            return false;
        // A line separator, which no loaded or inserted text keeps, reads as a difference:
        // at most the text is loaded again.
        if (text.sliced(at, line.size()) != line)
            return false;
        at += line.size();
    }
    return at == text.size();
}

void keepingLineStart(QTextDocument& document, int removedFrom,
                      const std::function<void()>& change) {
    // Where text may be removed from, staying before text inserted there.
    QTextCursor start(&document);
    start.setPosition(removedFrom);
    if (!start.atBlockStart()) {
        change(); // Qt keeps the paragraph's format
        return;
    }
    start.setKeepPositionOnInsert(true);
    const QTextBlockFormat format = start.blockFormat();
    start.beginEditBlock(); // undone as one change
    change();
    if (start.blockFormat() != format)
        start.setBlockFormat(format);
    start.endEditBlock();
}

void removeSelection(QTextCursor& cursor) {
    if (cursor.hasSelection())
        keepingLineStart(*cursor.document(), cursor.selectionStart(),
                         [&cursor] { cursor.removeSelectedText(); });
}

void insert(QTextCursor& cursor, const QString& text) {
    cursor.beginEditBlock();
    removeSelection(cursor);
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

Paragraphs paragraphs(const QString& shown) {
    Paragraphs result;
    result.text.reserve(shown.size() + shown.size() / currentLimit + 1);
    for (qsizetype start = 0; start <= shown.size();) {
        qsizetype end = shown.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = shown.size();
        const QStringView line = QStringView(shown).sliced(start, end - start);
        qsizetype written = 0;
        for (const qsizetype cut : cuts(line)) {
            result.text += line.sliced(written, cut - written);
            result.text += QLatin1Char('\n');
            result.pieces.append(int(result.text.size()));
            written = cut;
        }
        result.text += line.sliced(written);
        if (end < shown.size())
            result.text += QLatin1Char('\n');
        start = end + 1;
    }
    return result;
}

void markPieces(QTextDocument& document, const QList<int>& pieces) {
    QTextCursor cursor(&document);
    cursor.beginEditBlock(); // the layout hears of all at once
    for (const int start : pieces) {
        cursor.setPosition(start);
        cursor.setBlockFormat(pieceFormat());
    }
    cursor.endEditBlock();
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
