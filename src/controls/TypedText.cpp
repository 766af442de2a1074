/*
 * One flag tells whether typing waits; a write that throws leaves it set, so the next attempt
 * stores the typing again.
 */
#include "TypedText.h"

#include "RecordSet.h"

#include <QWidget>

void TypedText::writeBack(QWidget& control, const std::function<void()>& store,
                          const std::function<void()>& selectText) {
    if (!pending_)
        return;
    try {
        store();
    } catch (...) {
        control.setFocus();
        selectText();
        throw;
    }
    pending_ = false;
}

void TypedText::escape(RecordSet* records, const std::function<void()>& dropTyping) {
    // Read before dropTyping runs, since that callback may reset the flag and the record would
    // then be cancelled along with the typing.
    const bool typed = pending_;
    dropTyping();
    pending_ = false;
    if (!typed && records)
        records->cancel(); // leaves a record set that does not edit as it is
}

bool TypedText::isUntouchedNewRecord(const RecordSet& records) const {
    return records.state() == RecordState::Insert && !records.isModified() && !pending_;
}
