/*
 * Calls a given member function on the record set a data source holds, throwing when there is
 * none.
 */
#include "RecordCommand.h"

#include "DataError.h"
#include "DataSource.h"
#include "RecordSet.h"

void runOn(DataSource& source, RecordCommand command) {
    RecordSet* recordSet = source.recordSet();
    if (!recordSet)
        throw DataError::headed(
            source.name(), QStringLiteral("Cannot perform this operation on a closed dataset"));
    (recordSet->*command)();
}
