#pragma once

#include "RecordSet.h"

// A record set over one whole table, read once when it opens.
class Table : public RecordSet {
public:
    Table(QString name, Connection& connection, QString tableName);
    const QString& tableName() const { return tableName_; }

protected:
    OpenStatement prepareOpen() override;
    // The whole table: what is stored.
    bool showsRowsInsertedElsewhere() const override { return true; }

private:
    QString tableName_;
};
