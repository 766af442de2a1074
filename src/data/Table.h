#pragma once

#include "RecordSet.h"

// A record set over one whole table, read once when it opens.
class Table : public RecordSet {
public:
    Table(QString name, Connection& connection, QString tableName);
    const QString& tableName() const { return tableName_; }

protected:
    SqliteStatement prepareOpen() override;

private:
    QString tableName_;
};
