#pragma once

#include "NameIndex.h"
#include "RecordSetObserver.h"

#include <QString>

class RecordSet;

// The names in one column of a table, kept ready for completion. Watches the table and
// reads its names again only after its rows changed (opened, a record written), when
// they are next asked for; each name's keys are made once.
class TableNames : public RecordSetObserver {
public:
    TableNames(RecordSet& table, QString column);
    ~TableNames();
    TableNames(const TableNames&) = delete;
    TableNames& operator=(const TableNames&) = delete;

    // The index over the names the table holds now.
    const NameIndex& index();

    void notify(const Notice& notice) override;
    void recordSetDestroyed() noexcept override;

private:
    QStringList readNames() const;

    RecordSet* table_;
    QString column_;
    NameIndex index_;
    bool stale_ = true;
};
