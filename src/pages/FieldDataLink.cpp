/*
 * Keeps one control in step with one column of a data source's current record. Notices from the
 * source end in a reload of the control, after a fresh look-up of the column when the source opens
 * or closes; in the other direction a control asks for an edit, marks its text as modified, and
 * has it stored by writeBack. A reload clears that mark, so text not yet written back is given up.
 */
#include "FieldDataLink.h"

#include "DataError.h"
#include "DataSource.h"
#include "Field.h"
#include "RecordSet.h"

#include <QApplication>
#include <QLocale>
#include <QScopedValueRollback>
#include <QWidget>

FieldDataLink::FieldDataLink(QWidget& widget, Control& control)
    : widget_(widget), control_(control) {}

void FieldDataLink::setDataSource(DataSource* source) {
    if (source == dataSource())
        return;
    linkTo(source);
    updateField();
}

void FieldDataLink::setFieldName(const QString& name) {
    if (name == fieldName_)
        return;
    fieldName_ = name;
    updateField();
}

bool FieldDataLink::canModify() const {
    return field_ && field_->canModify();
}

bool FieldDataLink::isEditing() const {
    return dataSource() && dataSource()->recordSet() && dataSource()->recordSet()->isEditing() &&
           canModify();
}

bool FieldDataLink::edit() {
    if (canModify() && dataSource())
        dataSource()->edit();
    // The answer is the state after the request, so a source that did not start editing gives
    // false and the control drops the keystroke.
    return isEditing();
}

void FieldDataLink::reset() {
    recordChanged();
}

void FieldDataLink::writeBack() {
    if (!modified_)
        return;
    if (field_) {
        // A change the field reports during the store must not reload the control halfway. If the
        // store throws, this flag is restored but modified_ stays set, so the text still counts as
        // unwritten.
        QScopedValueRollback<bool> writing(writing_, true);
        control_.storeField();
    }
    modified_ = false;
}

bool FieldDataLink::refusesTyped(const QString& text) const {
    if (!field_)
        return false;
    const FieldKind kind = field_->kind();
    const bool whole = isWholeNumberKind(kind);
    const bool decimal = isDecimalKind(kind);
    if (!whole && !decimal)
        return false;
    const QString separator = QLocale().decimalPoint();
    // Checks characters, not the number they form: a whole-number column takes "-5" and also "5-",
    // but refuses "1e3", which a decimal column takes. Unprintable characters such as backspace
    // pass.
    for (const QChar c : text) {
        if (!c.isPrint())
            continue;
        const bool sign = c == QLatin1Char('+') || c == QLatin1Char('-');
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool decimalOnly =
            c == QLatin1Char('E') || c == QLatin1Char('e') || QString(c) == separator;
        if (!(sign || digit || (decimal && decimalOnly))) {
            QApplication::beep();
            return true;
        }
    }
    return false;
}

void FieldDataLink::activeChanged() {
    updateField();
}

void FieldDataLink::dataSetChanged() {
    recordChanged();
}

void FieldDataLink::scrolled() {
    recordChanged();
}

void FieldDataLink::editingChanged() {
    updateEditing();
    recordChanged();
}

void FieldDataLink::fieldChanged(const Field& field) {
    if (&field == field_ && !writing_)
        recordChanged();
}

void FieldDataLink::updateData() {
    writeBack();
}

void FieldDataLink::dataSourceDestroyed() {
    field_ = nullptr;
    modified_ = false;
}

void FieldDataLink::updateField() {
    Field* found = nullptr;
    const bool open = dataSource() && dataSource()->isActive() && !fieldName_.isEmpty();
    if (open)
        found = dataSource()->fieldByName(fieldName_);
    field_ = found;
    updateEditing();
    recordChanged();
    // Raised last, when the control has already been made read-only and reloaded without a field.
    if (open && !found)
        throw DataError::headed(widget_.objectName(),
                                QStringLiteral("Field '%1' not found").arg(fieldName_));
}

void FieldDataLink::updateEditing() {
    control_.setWritable(isEditing());
}

void FieldDataLink::recordChanged() {
    control_.loadField();
    // Cleared after the load, so that a mark set while loading does not survive it.
    modified_ = false;
}
