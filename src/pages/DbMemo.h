#pragma once

#include "DataBoundControl.h"

#include <QPlainTextEdit>

// Data-bound memo: shows the whole text of one column, wraps its lines, has a vertical
// scroll bar only, takes Enter as a new line and passes Tab on. Stores its text
// unchanged. Read-only until its record set edits; typing starts the edit. A text holding a
// very long run without a place to break wraps anywhere (UnbrokenRun.h).
class DbMemo : public DataBoundControl<QPlainTextEdit> {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)

public:
    explicit DbMemo(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Pasted text holding a long run without a place to break switches to wrapping anywhere
    // before it goes in.
    void insertFromMimeData(const QMimeData* source) override;

private:
    void loadField() override;
    void setWritable(bool writable) override;
    void storeField() override;
    void selectText() override;

    bool loading_ = false;
};
