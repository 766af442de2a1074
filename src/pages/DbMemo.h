#pragma once

#include "FieldDataLink.h"

#include <QPlainTextEdit>

class DataSource;

// Data-bound memo: shows the whole text of one column, wraps its lines, has a vertical
// scroll bar only, takes Enter as a new line and passes Tab on. Stores its text
// unchanged. Read-only until its record set edits; typing starts the edit.
class DbMemo : public QPlainTextEdit, private FieldDataLink::Control {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)

public:
    explicit DbMemo(QWidget* parent = nullptr);

    QString dataField() const { return link_.fieldName(); }
    void setDataField(const QString& name);
    DataSource* dataSource() const { return link_.dataSource(); }
    // May raise "Field '%s' not found"; the control stays linked.
    void setDataSource(DataSource* source);
    Field* field() const { return link_.field(); }
    // The text as stored: lines end in "\n".
    QString text() const;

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
    void change(const std::function<void()>& action);

    FieldDataLink link_;
    bool loading_ = false;
    bool focused_ = false;
};
