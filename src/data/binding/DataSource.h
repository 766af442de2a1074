#pragma once

#include "Notice.h"
#include "RecordSetObserver.h"
#include "RecordState.h"

#include <QString>

#include <vector>

class DataLink;
class Field;
class RecordSet;

// Links one record set to the controls of one page and passes every notice on.
class DataSource : public RecordSetObserver {
public:
    explicit DataSource(QString name, RecordSet* recordSet = nullptr);
    virtual ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    const QString& name() const { return name_; }
    RecordSet* recordSet() const { return recordSet_; }
    // Re-binding: detach from the held record set, then attach to this one (also when it
    // is the same). Neither record set changes.
    void setRecordSet(RecordSet* recordSet);
    // The held record set is going away: let go of it and tell the controls. Whatever
    // they raise is dropped, as there is no one left to report it to.
    void recordSetDestroyed() noexcept override;

    RecordState state() const;
    bool isActive() const { return state() != RecordState::Inactive; }
    Field* fieldByName(const QString& name) const;

    // Auto-edit: asks the record set to edit when it browses. Returns whether it now
    // edits or inserts, so a control knows whether to let the change through.
    bool edit();

    void addLink(DataLink* link);
    void removeLink(DataLink* link) noexcept;

    // Called by the record set: tells every link.
    void notify(const Notice& notice) override;

private:
    QString name_;
    RecordSet* recordSet_ = nullptr;
    std::vector<DataLink*> links_;
};
