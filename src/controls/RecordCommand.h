#pragma once

class DataSource;
class RecordSet;

// One of the eight record commands, as a page button runs it.
using RecordCommand = void (RecordSet::*)();

// Runs `command` on the record set that `source` holds at the press (a page whose data
// source is re-bound between its table and its name query). Without a record set it
// raises the closed-dataset message, headed by the data source's name.
void runOn(DataSource& source, RecordCommand command);

// Whether a delete would remove a record, and so asks first: the record set is open,
// shows a record and can be changed.
bool hasRecordToDelete(const RecordSet& records);
// The question before the current record of `records` is deleted, the same from the grid
// and the study page: true for OK.
bool confirmDelete(const RecordSet& records);
