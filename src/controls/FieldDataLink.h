#pragma once

#include "DataLink.h"
#include "TypedText.h"

#include <QString>

class DataSource;
class Field;
class QFocusEvent;
class QInputMethodEvent;
class QKeyEvent;
class QWidget;

// What the data-bound edit box, choice box and memo share: the link to one column of
// the record set their data source holds, the control-changed flag, auto-edit, the
// characters a column takes, when the control reloads and writes back, and what the
// keys, the input method and the focus do to that.
class FieldDataLink : public DataLink {
public:
    // What the link asks of its control.
    class Control {
    public:
        virtual ~Control() = default;
        // Shows the field's value, or blanks without a field.
        virtual void loadField() = 0;
        // Writable only while the record set edits and the field can be modified.
        virtual void setWritable(bool writable) = 0;
        // Stores the control's text into the field; raises DataError when the field
        // refuses it.
        virtual void storeField() = 0;
        // Marks the text for typing over: after Escape and after a refused text.
        virtual void selectText() = 0;
    };

    // `widget` names the control in "Field not found" and takes the focus back when
    // its text is refused.
    FieldDataLink(QWidget& widget, Control& control);
    ~FieldDataLink() override;
    // Links to `source` (nullptr: none) and finds the field when its record set is open;
    // raises "Field '%s' not found" headed by the control's name, linked all the same.
    void setDataSource(DataSource* source);
    const QString& fieldName() const { return fieldName_; }
    void setFieldName(const QString& name);
    // The bound field, or nullptr while the record set is closed or lacks the column.
    Field* field() const { return field_; }

    bool canModify() const;
    // The record set edits or inserts and the field can be modified.
    bool isEditing() const;
    // The control-changed flag: the text changed since the last load or write-back.
    bool isModified() const { return typed_.isPending(); }
    void setModified() { typed_.setPending(); }
    // Whether the control holds the focus; a menu or another window taking it for a
    // while does not count.
    bool isFocused() const { return focused_; }

    // Auto-edit before a change the user begins: true when the control may take it.
    // Refuses without a message when the field or record set cannot be modified.
    bool edit();
    // Reloads the control from the record buffer and clears the control-changed flag.
    void reset();
    // Writes the control's text back when it changed (focus leaving, the record set
    // asking). A refused conversion takes the focus back with the text selected,
    // propagates and leaves the flag set.
    void writeBack();
    // Beeps and returns true when the column cannot hold one of the typed characters:
    // whole numbers take "+", "-" and digits; decimals also "E", "e" and the decimal
    // separator; other kinds take everything.
    bool refusesTyped(const QString& text) const;

    // Escape: the typing goes and the control shows the record buffer again. With nothing
    // typed since the last write-back or Escape, the record's edit or insert goes too.
    void escape();
    // Whether the control may act on a key it was sent. Escape is taken here; a typed
    // character the column cannot hold is dropped; a key that changes the text
    // (`changes`) is dropped when the edit cannot start.
    bool lets(const QKeyEvent& event, bool changes);
    // The same for typing through an input method.
    bool lets(const QInputMethodEvent& event);
    // The control got the focus: coming in anew, it shows the record buffer afresh.
    void focusIn();
    // The control lost the focus. Unless a menu or another window took it, the text is
    // written back (a refused text takes the focus back and raises) and reloaded.
    void focusOut(const QFocusEvent& event);

    void activeChanged() override;
    void dataSetChanged() override;
    void scrolled() override;
    void editingChanged() override;
    void fieldChanged(const Field& field) override;
    void updateData() override;
    void dataSourceDestroyed() noexcept override;

private:
    void updateField();
    void updateEditing();
    void recordChanged();

    QWidget& widget_;
    Control& control_;
    QString fieldName_;
    Field* field_ = nullptr;
    TypedText typed_;
    bool focused_ = false;
    // Set while this link writes back, so its own store does not reload the control.
    bool writing_ = false;
};
