#pragma once

#include "Connection.h"
#include "DataError.h"
#include "DataSource.h"
#include "Query.h"
#include "Table.h"

#include <functional>

// The window's data components with their stored settings: the connection, the three
// tables, the two name queries and the three data sources, and the scores query with its
// data source. Declared in the order in
// which they are created; members are destroyed in reverse, the connection last.
class DataComponents {
public:
    explicit DataComponents(const QString& databasePath);
    ~DataComponents();

    // Opens connection, then the three tables in their stored order. Each failure goes to
    // `report` and loading goes on with the next, which opens the connection again when
    // it is closed; the queries stay closed. A file without the program's tables is
    // reported like one that cannot be opened. A file locked by another program is
    // reported once, and the tables do not wait for it again. Either kind keeps connection
    // closed from then on.
    void open(const std::function<void(const DataError&)>& report);
    // Why connection is not open after open: the first failure it reported; empty when none.
    const QString& whyNotOpen() const { return whyNotOpen_; }

    Connection connection;
    Table studyTable;
    DataSource studySource;
    Table teachersTable;
    Query teachersQuery;
    DataSource teachersSource;
    Table classmatesTable;
    DataSource classmatesSource;
    Query classmatesQuery;
    // The score table's rows of one term, or all of them; opened with the tables when the
    // file holds the table.
    Query scoresQuery;
    DataSource scoresSource;

private:
    // Opens connection unless it is open, and keeps it open only on a Pellomar database.
    void openConnection();

    QString whyNotOpen_;
};
