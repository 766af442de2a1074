#pragma once

#include "DataBoundControl.h"

#include <QComboBox>

class ByteLimitValidator;

// Data-bound choice box: an editable drop-down list that offers its items but takes any
// text, shows whatever text the column holds, and writes back through the column's text
// conversion. Read-only until its record set edits; typing or picking starts the edit.
// Typing is held to the column's GB2312 byte limit, as in an edit box, so nothing typed is
// cut when it is stored.
class DbComboBox : public DataBoundControl<QComboBox> {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)

public:
    explicit DbComboBox(QWidget* parent = nullptr);

    // The byte limit typing is held to (0: none), taken from the first text column shown.
    int byteLimit() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void loadField() override;
    void setWritable(bool writable) override;
    void storeField() override;
    void selectText() override;
    void showText(const QString& text);
    void picked(int index);

    ByteLimitValidator* limit_;
};
