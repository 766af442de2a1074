#pragma once

#include "DataBoundControl.h"

#include <QLineEdit>

class ByteLimitValidator;

// Data-bound edit box: shows one column of the current record and writes typed text
// back through the column's text conversion. Read-only until its record set edits;
// typing starts the edit.
class DbEdit : public DataBoundControl<QLineEdit> {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)

public:
    explicit DbEdit(QWidget* parent = nullptr);

    // The input limit in GB2312 bytes, taken from the first text column shown; 0: none.
    int byteLimit() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void loadField() override;
    void setWritable(bool writable) override;
    void storeField() override;
    void selectText() override;

    ByteLimitValidator* limit_;
};
