#pragma once

#include "FieldDef.h"

#include <QVariant>

class RecordSet;

// One exposed column of a record set: reads the current record's value and stores
// typed text into the record buffer through the kind's conversion.
class Field {
public:
    Field(RecordSet& owner, FieldDef def, int column = -1);

    RecordSet& recordSet() const { return owner_; }
    const QString& objectName() const { return def_.objectName; }
    const QString& fieldName() const { return def_.fieldName; }
    FieldKind kind() const { return def_.kind; }
    int size() const { return def_.size; }
    // The label when there is one, else the field name (or its translation).
    QString displayName() const;
    // In characters; a stored 0 means the kind's default.
    int displayWidth() const;
    void setDisplayWidth(int width) { def_.displayWidth = width; }
    bool isVisible() const { return def_.visible; }
    void setVisible(bool visible) { def_.visible = visible; }
    bool isReadOnly() const { return def_.readOnly; }
    // The record set's column this field reads, or -1 while unbound.
    int column() const { return column_; }
    void bindColumn(int column) { column_ = column; }

    // The current record's value (the pending one during edit or insert).
    QVariant value() const;
    bool isNull() const;
    QString asString() const;
    QString displayText() const;
    QString editText() const;
    // The display text of another row of the record set, for grids.
    QString displayTextAt(int row) const;

    // Whether the user may change this field now or after an edit starts.
    bool canModify() const;

    // Converts typed text by the field's kind and stores it; throws DataError when the
    // text cannot be taken. Text longer than Size is cut without a message.
    void setText(const QString& text);
    // Stores a value that needs no conversion, as a memo's text.
    void setValue(const QVariant& value);

private:
    QString displayTextOf(const QVariant& value) const;
    // Typed number text as the conversion reads it: plain digits, without the unit.
    QString numberTyped(const QString& text) const;
    // The refusal of `text` typed as a whole number or a number, with the field's example.
    QString notANumber(bool whole, const QString& text) const;
    QVariant convertText(const QString& text) const;

    RecordSet& owner_;
    FieldDef def_;
    int column_;
};
