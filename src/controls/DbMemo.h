#pragma once

#include "DataBoundControl.h"

#include <QPlainTextEdit>

// Data-bound memo: shows the whole text of one column, wraps its lines, has a vertical
// scroll bar only, takes Enter as a new line and passes Tab on. Stores its text
// unchanged. Read-only until its record set edits; typing starts the edit. A very long line
// shows in pieces (MemoText.h); a text holding a very long run without a place to break wraps
// anywhere (UnbrokenRun.h).
class DbMemo : public DataBoundControl<QPlainTextEdit> {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)

public:
    explicit DbMemo(QWidget* parent = nullptr);

protected:
    // Enter makes a new line, never a piece; deleting or moving by a character at a cut
    // between pieces acts on the character beyond it.
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    // Copying and dragging give the stored text: pieces joined to their line.
    QMimeData* createMimeDataFromSelection() const override;
    // Pasted and dropped text goes in as lines, long ones in pieces.
    void insertFromMimeData(const QMimeData* source) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Inserts `text` over the selection: its line breaks are new lines. A text holding a long
    // run without a place to break switches to wrapping anywhere before it goes in.
    void insertText(const QString& text);
    // Enter: a new line at the cursor, in place of the selection.
    void breakLine();
    // Before a key that deletes, moves or selects by one character: at a cut between two
    // pieces the cursor first steps over the cut, so that the key acts on the line's character
    // beyond it, as the stored text has no break there.
    void stepOverCut(const QKeyEvent& event);
    void loadField() override;
    void setWritable(bool writable) override;
    void storeField() override;
    void selectText() override;

    bool loading_ = false;
};
