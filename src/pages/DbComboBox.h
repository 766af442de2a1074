#pragma once

#include "FieldDataLink.h"

#include <QComboBox>

class DataSource;

// Data-bound choice box: an editable drop-down list that offers its items but takes any
// text, shows whatever text the column holds, and writes back through the column's text
// conversion. Read-only until its record set edits; typing or picking starts the edit.
class DbComboBox : public QComboBox, private FieldDataLink::Control {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)

public:
    explicit DbComboBox(QWidget* parent = nullptr);

    QString dataField() const { return link_.fieldName(); }
    void setDataField(const QString& name);
    DataSource* dataSource() const { return link_.dataSource(); }
    // May raise "Field '%s' not found"; the control stays linked.
    void setDataSource(DataSource* source);
    Field* field() const { return link_.field(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void loadField() override;
    void setWritable(bool writable) override;
    void storeField() override;
    void showText(const QString& text);
    void picked(int index);
    void showEditMenu(const QPoint& globalPos);
    void change(void (QLineEdit::*action)());

    FieldDataLink link_;
    bool loading_ = false;
    bool focused_ = false;
};
