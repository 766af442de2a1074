#include "NameSearch.h"

#include "DataSource.h"
#include "Query.h"

NameSearch::NameSearch(DataSource& source, RecordSet& table, Query& query)
    : source_(source), table_(table), query_(query) {}

void NameSearch::search(const QString& name) {
    query_.leaveEditing();
    query_.close();
    query_.setParameterText(QStringLiteral("name"), name);
    query_.open();
    source_.setRecordSet(&query_);
}

void NameSearch::exit() {
    query_.leaveEditing();
    source_.setRecordSet(&table_);
}
