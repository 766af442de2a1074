/*
 * Finds and saves unfinished edits across several record sets. Both public calls skip a record set
 * that is not being edited, and write the controls' text back before asking isModified, which
 * could otherwise miss text still in a control.
 */
#include "PendingEdits.h"

#include "DataSource.h"
#include "RecordSet.h"

PendingEdits::PendingEdits(std::vector<RecordSet*> recordSets, std::vector<DataSource*> sources)
    : recordSets_(std::move(recordSets)), sources_(std::move(sources)) {}

void PendingEdits::writeBack(RecordSet& records) const {
    for (DataSource* source : sources_)
        if (source->recordSet() == &records)
            source->notify(Notice{Notice::UpdateData});
}

bool PendingEdits::any() const {
    for (RecordSet* records : recordSets_) {
        if (!records->isEditing())
            continue;
        try {
            writeBack(*records);
        } catch (...) {
            return true;
        }
        if (records->isModified())
            return true;
    }
    return false;
}

bool PendingEdits::save(const std::function<void(std::exception_ptr)>& refused) const {
    bool saved = true;
    for (RecordSet* records : recordSets_) {
        if (!records->isEditing())
            continue;
        try {
            writeBack(*records);
            if (records->isModified())
                records->post();
        } catch (...) {
            // The loop goes on after a refusal, so one refused record does not keep the later ones
            // from being posted.
            refused(std::current_exception());
            saved = false;
        }
    }
    return saved;
}
