#include "Connection.h"

#include "Notice.h"
#include "RowChange.h"
#include "RowWriteObserver.h"

#include <QElapsedTimer>

#include <algorithm>
#include <limits>

namespace {

qint64 dataVersion(const SqliteDatabase& db) {
    SqliteStatement statement = db.prepareCached(QStringLiteral("PRAGMA data_version"));
    statement.step();
    return statement.value(0).toLongLong();
}

} // namespace

Connection::Connection(QString name, QString databasePath)
    : name_(std::move(name)), databasePath_(std::move(databasePath)) {}

void Connection::open() {
    if (refusal_)
        std::rethrow_exception(refusal_);
    if (!database_.isOpen()) {
        database_.open(databasePath_);
        database_.setBeforeWrite([this] { readRest(); });
        dataVersion_ = dataVersion(database_);
    }
}

void Connection::refuse(std::exception_ptr reason) {
    close();
    refusal_ = std::move(reason);
}

void Connection::close() {
    // The statements still reading hold the file; the rows they left are read first.
    readRest();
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

void Connection::catchUp() {
    if (!database_.isOpen())
        return;
    const qint64 version = dataVersion(database_);
    if (version == dataVersion_)
        return;
    // Rows still unread belong to the file as it was; they end their reads before every
    // record set reads its rows afresh.
    readRest();
    bool caughtUp = true;
    tellEach(recordSets_, Notice{Notice::DataSetChanged}, [&](RowWriteObserver& recordSet) {
        caughtUp = recordSet.fileChangedElsewhere() && caughtUp;
    });
    if (caughtUp)
        dataVersion_ = version; // else looked at again next time
}

bool Connection::readSome(std::chrono::milliseconds budget) {
    // Rows in small runs, so the budget is kept to within a run's time.
    constexpr int rowsPerRun = 256;
    QElapsedTimer clock;
    clock.start();
    const auto recordSets = recordSets_;
    bool unread = false;
    for (RowWriteObserver* recordSet : recordSets) {
        while (!unread && recordSet->readOn(rowsPerRun))
            unread = clock.elapsed() >= budget.count();
        if (std::exception_ptr failure = recordSet->takeReadFailure())
            std::rethrow_exception(failure);
    }
    return unread;
}

void Connection::readRest() {
    for (RowWriteObserver* recordSet : recordSets_)
        recordSet->readOn(std::numeric_limits<int>::max());
}
