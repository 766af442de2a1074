#pragma once

#include "DataBoundControl.h"

#include <QComboBox>

// Data-bound choice box: an editable drop-down list that offers its items but takes any
// text, shows whatever text the column holds, and writes back through the column's text
// conversion. Read-only until its record set edits; typing or picking starts the edit.
class DbComboBox : public DataBoundControl<QComboBox> {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)

public:
    explicit DbComboBox(QWidget* parent = nullptr);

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
};
