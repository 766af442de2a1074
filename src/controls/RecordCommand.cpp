#include "RecordCommand.h"

#include "DataError.h"
#include "DataSource.h"
#include "Dialogs.h"
#include "RecordSet.h"

#include <QCoreApplication>

void runOn(DataSource& source, RecordCommand command) {
    RecordSet* recordSet = source.recordSet();
    if (!recordSet)
        throw DataError::headed(
            source.name(), QCoreApplication::translate(
                               "RecordSet", "Cannot perform this operation on a closed dataset"));
    (recordSet->*command)();
}

bool hasRecordToDelete(const RecordSet& records) {
    return records.isActive() && !records.isEmpty() && records.canModify();
}

bool confirmDelete() {
    return Dialogs::current().confirm(
        QCoreApplication::translate("RecordCommand", "Confirm"),
        QCoreApplication::translate("RecordCommand", "Delete record?"));
}
