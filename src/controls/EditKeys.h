#pragma once

class QKeyEvent;

// Which keys begin a change in a data-bound control, and so first ask for an edit.
namespace EditKeys {

// A printable character typed (Ctrl with it makes a command, unless AltGr).
bool isTypedText(const QKeyEvent* event);
// Edit box: a printable character, Backspace, Ctrl+V, Ctrl+X, Delete, Shift+Insert, and
// the platform's cut, paste and undo keys. Copying is not among them.
bool changesEditBox(const QKeyEvent* event);
// Memo: as the edit box, and Enter and Ctrl+J.
bool changesMemo(const QKeyEvent* event);
// Choice box: Backspace and every key with a code from 32 to 255 in the original key
// numbering: Space, the printable keys, the cursor keys, Home, End, Page Up, Page Down,
// Insert, Delete and the function keys; also pasting and cutting. Copying is not.
bool changesChoiceBox(const QKeyEvent* event);

} // namespace EditKeys
