#pragma once

#include <QStringView>

class QTextDocument;

// Qt wraps a paragraph by words and measures a word longer than a line again for every line
// it fills, so a run of many thousands of characters with no place to break costs time
// growing with the square of its length at every keystroke (minutes for a few million).
// Such a run fills whole lines however the memo wraps, so a memo holding one wraps anywhere:
// the run shows the same, only the words around it may wrap at another place.
namespace UnbrokenRun {

// Longer runs are wrapped anywhere. Shorter ones cost a few milliseconds at most.
constexpr qsizetype limit = 10000;

// Whether `text` holds a run of more than `limit` characters without white space or a
// CJK character, the places where a line may break.
bool isIn(QStringView text);

// The same for the run of `document` that the character before or at `position` belongs
// to, found without copying the text: typing, deleting or pasting there may have made it.
bool isAt(const QTextDocument& document, int position);

} // namespace UnbrokenRun
