#pragma once

#include <QStringList>

class DataSource;
class Query;
class RecordSet;

// The two modes of a page that looks people up by name: its data source holds either
// the page's table or the page's name query. Nothing else records the mode.
class NameSearch {
public:
    NameSearch(DataSource& source, RecordSet& table, Query& query);

    // Runs the name query anew with `name` exactly as typed and shows its rows. A change
    // pending on the query is saved first, as a move saves it; when that is refused the
    // error is raised, the values stay and nothing is searched. When the query fails to
    // open, the error is raised and the data source keeps what it held.
    void search(const QString& name);
    // The same for each of `names` in turn: the query's rows are those of every name, in
    // the order of the names.
    void searchEach(const QStringList& names);
    // Shows the table again, as it was left; the query keeps its rows out of sight. A
    // change pending on the query is saved first, as a new search saves it: out of sight
    // it could not be seen again. When that is refused the error is raised, the values
    // stay and the query stays shown.
    void exit();

private:
    DataSource& source_;
    RecordSet& table_;
    Query& query_;
};
