/*
 * Moves values between one field and one control and decides when typing may change the record.
 * Notices from the data source end in a reload of the control, while keys, input method and focus
 * start edits or write the text back. The typed-text flag ties both directions together: a reload
 * clears it, and write-back and Escape go through it. A control has to ask lets() before it acts
 * on a key, since starting an edit can reload it.
 */
#include "FieldDataLink.h"

#include "DataError.h"
#include "DataSource.h"
#include "EditKeys.h"
#include "Field.h"
#include "RecordSet.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QScopedValueRollback>
#include <QWidget>

FieldDataLink::FieldDataLink(QWidget& widget, Control& control)
    : widget_(widget), control_(control) {}

FieldDataLink::~FieldDataLink() {
    // The control is going: nothing of it may be reached from here on.
    linkTo(nullptr);
}

void FieldDataLink::setDataSource(DataSource* source) {
    if (source == dataSource())
        return;
    linkTo(source);
    updateField();
}

void FieldDataLink::setFieldName(const QString& name) {
    // A name that was not found is kept, so setting it again returns here without a second error.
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
    // The answer comes from the state afterwards, so an edit already running gives true and one
    // that did not start gives false.
    return isEditing();
}

void FieldDataLink::reset() {
    recordChanged();
}

void FieldDataLink::writeBack() {
    if (!field_) {
        typed_.clear();
        return;
    }
    // Restored on a raise as well, so later field changes reload the control again.
    QScopedValueRollback<bool> writing(writing_, true);
    typed_.writeBack(
        widget_, [this] { control_.storeField(); }, [this] { control_.selectText(); });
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
    // Full-width digits and point, as Chinese input methods type them, are digits too.
    for (const QChar c : plainNumberText(text)) {
        if (!c.isPrint())
            continue;
        const bool sign = c == QLatin1Char('+') || c == QLatin1Char('-');
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool decimalOnly =
            c == QLatin1Char('E') || c == QLatin1Char('e') || QString(c) == separator;
        // Checks single characters, not the form of the number: "1-2" passes for a whole number,
        // while "12e3" is refused at the "e" there but passes for a decimal.
        if (!(sign || digit || (decimal && decimalOnly))) {
            QApplication::beep();
            return true;
        }
    }
    return false;
}

void FieldDataLink::escape() {
    RecordSet* records = dataSource() ? dataSource()->recordSet() : nullptr;
    typed_.escape(records, [this] { reset(); });
    control_.selectText();
}

bool FieldDataLink::lets(const QKeyEvent& event, bool changes) {
    if (event.key() == Qt::Key_Escape && event.modifiers() == Qt::NoModifier) {
        escape();
        return false;
    }
    // Tested before edit(), so a refused character does not start an edit.
    if (EditKeys::isTypedText(&event) && refusesTyped(event.text()))
        return false;
    return !changes || edit();
}

bool FieldDataLink::lets(const QInputMethodEvent& event) {
    const bool changes = !event.commitString().isEmpty() || !event.preeditString().isEmpty();
    // Only committed text is checked, as text still being composed may yet turn into something
    // else; composing alone already starts the edit.
    return !changes || (!refusesTyped(event.commitString()) && edit());
}

void FieldDataLink::focusIn() {
    if (focused_)
        return; // back from a menu or another window
    focused_ = true;
    reset();
}

void FieldDataLink::focusOut(const QFocusEvent& event) {
    // Focus that goes to a menu or to another window comes back unchanged: the control
    // has not been left.
    if (!focused_ || event.reason() == Qt::PopupFocusReason ||
        event.reason() == Qt::ActiveWindowFocusReason)
        return;
    // If this raises, focused_ stays true, so the returning focus does not make focusIn() reload
    // over the refused text.
    writeBack();
    focused_ = false;
    reset();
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
    // Starting an edit also reloads the control, so text put in before edit() would be lost.
    recordChanged();
}

void FieldDataLink::fieldChanged(const Field& field) {
    if (&field == field_ && !writing_)
        recordChanged();
}

void FieldDataLink::updateData() {
    writeBack();
}

void FieldDataLink::dataSourceDestroyed() noexcept {
    field_ = nullptr;
    typed_.clear();
}

void FieldDataLink::updateField() {
    Field* found = nullptr;
    const bool open = dataSource() && dataSource()->isActive() && !fieldName_.isEmpty();
    if (open)
        found = dataSource()->fieldByName(fieldName_);
    field_ = found;
    updateEditing();
    recordChanged();
    // Raised last, when the control is already read-only and loaded without a field; a closed
    // record set is no error.
    if (open && !found)
        throw DataError::headed(
            widget_.objectName(),
            QCoreApplication::translate("RecordSet", "Field '%1' not found").arg(fieldName_));
}

void FieldDataLink::updateEditing() {
    control_.setWritable(isEditing());
}

void FieldDataLink::recordChanged() {
    // The flag is cleared after loading, so one set while the text goes in is dropped too.
    control_.loadField();
    typed_.clear();
}
