#pragma once

#include <QList>
#include <QString>
#include <QTextCursor>

#include <functional>

class QTextBlock;
class QTextDocument;

// How the memo's document maps to the text it stores. Each line is a paragraph (a block);
// stored lines end in "\n". Qt lays out a changed paragraph whole at every keystroke, in time
// growing with its length (about two seconds for a line of ten million bytes), so a line
// longer than `limit()` is shown as several paragraphs, "pieces" of at most that length cut
// at a place where the line may break. A piece is marked in its block format as continuing
// the line of the paragraph before it, and the stored text joins it to that one. The pieces
// show as early line ends; the memo makes every key act at a cut as on one paragraph (DbMemo).
namespace MemoText {

// Lines longer than this many characters are shown in pieces: a keystroke into a piece
// of this length costs 10 to 16 ms here.
qsizetype limit();
// Tests set a smaller one; 0 puts back the default.
void setLimit(qsizetype characters);

// The text with every line break as "\n" (CR LF, a lone CR, the Unicode separators), as the
// memo holds it in paragraphs.
QString asShown(QString text);

// Whether `block` is a piece continuing the line of the block before it.
bool continuesLine(const QTextBlock& block);

// The stored text of the characters from `from` to `to` (-1: the end) of `document`: pieces
// joined to their line, other paragraphs ended by "\n". No-break spaces stay as they are.
QString storedText(const QTextDocument& document, int from = 0, int to = -1);

// Whether `document` holds `text` (a text as `asShown` gives it) as its stored text, found
// without building the stored text.
bool holdsText(const QTextDocument& document, QStringView text);

// Runs `change` (Qt's own handling of a key, an input method's text, a removal), which may
// remove text from `removedFrom` on, as one change that leaves the paragraph at
// `removedFrom` its format, as a line start or a piece: Qt gives it the last removed
// paragraph's format when the removal starts at a paragraph's start (a selection from
// there, or the line break of an empty paragraph). Only for what changes the text: an edit
// block left empty would report a change.
void keepingLineStart(QTextDocument& document, int removedFrom,
                      const std::function<void()>& change);
// Removes the selection of `cursor` in that way.
void removeSelection(QTextCursor& cursor);

// Inserts `text` at `cursor` (over its selection) as one change: its line breaks start new
// lines, never pieces, and every paragraph it leaves longer than the limit is cut into pieces.
void insert(QTextCursor& cursor, const QString& text);

// A text as the memo shows it: its lines and the pieces of the long ones in paragraphs.
struct Paragraphs {
    QString text; // every line break and every cut a "\n"
    // Where the pieces start in `text`, in order. Positions, not paragraph numbers: a document
    // also starts a paragraph at the characters Qt keeps for frames (U+FDD0, U+FDD1).
    QList<int> pieces;
};
// The paragraphs of `shown` (a text as `asShown` gives it). Building the text with its cuts
// before a document takes it spares Qt laying out a whole long line once.
Paragraphs paragraphs(const QString& shown);
// Marks the paragraphs starting at `pieces` of a document holding `Paragraphs::text`.
void markPieces(QTextDocument& document, const QList<int>& pieces);

// When `cursor` stands at a cut between two pieces (at the end of one or the start of the
// next), makes the cut a real line break and puts the cursor at the start of the new line.
// Returns whether it did.
bool breakAtCut(QTextCursor& cursor);

// Moves `cursor` over the cuts it stands at: backwards from the start of a piece to the end of
// the paragraph before, or forwards from the end of a paragraph to the start of the piece
// after, so that deleting or moving by a character there acts on a character of the line.
// With `QTextCursor::KeepAnchor` the selection grows by the cuts.
void stepOverCuts(QTextCursor& cursor, bool backwards, QTextCursor::MoveMode mode);

} // namespace MemoText
