#pragma once

#include "TypedText.h"

#include <QHash>
#include <QModelIndex>
#include <QPointer>
#include <QStringList>

class DbGrid;
class QKeyEvent;
class QLineEdit;
class QWidget;
class RecordSet;

// The life of a grid's cell editor: opened on a cell with the choices of its field,
// its typing written back into the field or discarded, and Escape.
class DbGridCellEditor {
public:
    explicit DbGridCellEditor(DbGrid& grid) : grid_(grid) {}

    // The texts an editor of the field `fieldName` offers as the typing begins; any
    // other text may still be typed.
    void setChoices(const QString& fieldName, const QStringList& choices);

    // The open editor, or null: an edit box, or a multi-line one for a memo's text.
    QWidget* active() const;
    // The editor the grid watches for its keys, while it lives.
    QWidget* widget() const { return editor_; }
    // Whether the open editor holds typing not yet written into its field.
    bool isModified() const { return active() && typed_.isPending(); }
    // The user changed the open editor's text.
    void markTyped() { typed_.setPending(); }
    // The open editor's typing; none once the editor is closed.
    TypedText& typing();

    // Opens the editor on `cell`, its record already editing. `key` (a typed character)
    // is passed on to the editor.
    void open(const QModelIndex& cell, QKeyEvent* key);
    // Writes the typing into its field; the editor stays open. Throws, with the editor
    // focused again, when the field refuses the text.
    void write();
    // Writes the typing and closes the editor.
    void finish();
    // Closes the editor, dropping its typing.
    void discard();
    // The cell shows the record's value again after the first Escape; the second drops
    // the record's edit.
    void escape(RecordSet* records);
    // The grid closed `editor`.
    void closed(QWidget* editor);

private:
    // Gives the open editor the choices of its field, when it has any.
    void offerChoices();

    DbGrid& grid_;
    QPointer<QWidget> editor_;
    int column_ = -1;
    TypedText typed_;
    QHash<QString, QStringList> choices_;
};
