/*
 * Asks each record set in turn whether it holds a change, or makes it leave its edit, and takes an
 * exception as a change not saved.
 */
#include "PendingEdits.h"

#include "RecordSet.h"

PendingEdits::PendingEdits(std::vector<RecordSet*> recordSets)
    : recordSets_(std::move(recordSets)) {}

bool PendingEdits::any() const {
    for (RecordSet* records : recordSets_) {
        try {
            if (records->holdsChange())
                return true;
        } catch (...) {
            return true;
        }
    }
    return false;
}

bool PendingEdits::save(const std::function<void(std::exception_ptr)>& refused) const {
    bool saved = true;
    for (RecordSet* records : recordSets_) {
        try {
            records->leaveEditing();
        } catch (...) {
            // The loop goes on after a refusal, so later record sets still get their turn.
            refused(std::current_exception());
            saved = false;
        }
    }
    return saved;
}
