/*
 * Shows either a table or a name query through one data source; the query is saved, closed, given
 * its names and reopened before the source switches to it.
 */
#include "NameSearch.h"

#include "DataSource.h"
#include "Query.h"

#include <QStringList>

NameSearch::NameSearch(DataSource& source, RecordSet& table, Query& query)
    : source_(source), table_(table), query_(query) {}

void NameSearch::search(const QString& name) {
    searchEach({name});
}

void NameSearch::searchEach(const QStringList& names) {
    query_.leaveEditing();
    query_.close();
    query_.setParameterTexts(QStringLiteral("name"), names);
    query_.open();
    source_.setRecordSet(&query_);
}

void NameSearch::exit() {
    query_.leaveEditing();
    source_.setRecordSet(&table_);
}
