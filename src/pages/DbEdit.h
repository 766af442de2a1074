#pragma once

#include "FieldDataLink.h"

#include <QLineEdit>

class ByteLimitValidator;
class DataSource;

// Data-bound edit box: shows one column of the current record and writes typed text
// back through the column's text conversion. Read-only until its record set edits;
// typing starts the edit.
class DbEdit : public QLineEdit, private FieldDataLink::Control {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)

public:
    explicit DbEdit(QWidget* parent = nullptr);

    QString dataField() const { return link_.fieldName(); }
    void setDataField(const QString& name);
    DataSource* dataSource() const { return link_.dataSource(); }
    // May raise "Field '%s' not found"; the control stays linked.
    void setDataSource(DataSource* source);
    Field* field() const { return link_.field(); }
    // The input limit in GB2312 bytes, taken from the first text column shown; 0: none.
    int byteLimit() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void loadField() override;
    void setWritable(bool writable) override;
    void storeField() override;
    // Runs a change once the edit has started; refused without a message otherwise.
    void change(void (QLineEdit::*action)());

    FieldDataLink link_;
    ByteLimitValidator* limit_;
    bool focused_ = false;
};
