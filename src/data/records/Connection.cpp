#include "Connection.h"

#include "Notice.h"
#include "RowChange.h"
#include "RowWriteObserver.h"

#include <algorithm>

Connection::Connection(QString name, QString databasePath)
    : name_(std::move(name)), databasePath_(std::move(databasePath)) {}

void Connection::open() {
    if (refusal_)
        std::rethrow_exception(refusal_);
    if (!database_.isOpen())
        database_.open(databasePath_);
}

void Connection::refuse(std::exception_ptr reason) {
    close();
    refusal_ = std::move(reason);
}

void Connection::close() {
    database_.close();
}

void Connection::attach(RowWriteObserver* recordSet) {
    recordSets_.push_back(recordSet);
}

void Connection::detach(RowWriteObserver* recordSet) noexcept {
    recordSets_.erase(std::remove(recordSets_.begin(), recordSets_.end(), recordSet),
                      recordSets_.end());
}

void Connection::rowWritten(const RowWriteObserver& writer, const RowChange& change) {
    tellEach(recordSets_, Notice{Notice::DataSetChanged}, [&](RowWriteObserver& recordSet) {
        if (&recordSet != &writer)
            recordSet.rowWrittenElsewhere(change);
    });
}
