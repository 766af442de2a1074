#pragma once

class DataSource;
class QString;
class Query;
class RecordSet;

// The two modes of a page that looks people up by name: its data source holds either
// the page's table or the page's name query. Nothing else records the mode.
class NameSearch {
public:
    NameSearch(DataSource& source, RecordSet& table, Query& query);

    // Runs the name query anew with `name` exactly as typed and shows its rows. Whatever
    // was pending on the query is dropped. When the query fails to open, the error is
    // raised and the data source keeps what it held.
    void search(const QString& name);
    // Shows the table again, as it was left; the query keeps its rows out of sight.
    void exit();

    bool isSearching() const;

private:
    DataSource& source_;
    RecordSet& table_;
    Query& query_;
};
