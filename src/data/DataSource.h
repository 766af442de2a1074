#pragma once

#include "RecordState.h"

#include <QString>

#include <functional>
#include <vector>

class DataLink;
class Field;
class RecordSet;

// Links one record set to the controls of one page and passes every notice on.
class DataSource {
public:
    explicit DataSource(QString name, RecordSet* recordSet = nullptr);
    ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    const QString& name() const { return name_; }
    RecordSet* recordSet() const { return recordSet_; }
    // Re-binding: detach from the held record set, then attach to this one (also when it
    // is the same). Neither record set changes.
    void setRecordSet(RecordSet* recordSet);

    bool autoEdit() const { return autoEdit_; }
    void setAutoEdit(bool on) { autoEdit_ = on; }
    RecordState state() const;
    bool isActive() const { return state() != RecordState::Inactive; }
    Field* fieldByName(const QString& name) const;

    // Auto-edit: asks the record set to edit when it browses. Returns whether it now
    // edits or inserts, so a control knows whether to let the change through.
    bool edit();

    void addLink(DataLink* link);
    void removeLink(DataLink* link);

    // Called by the record set.
    void notifyActiveChanged();
    void notifyDataSetChanged();
    void notifyScrolled();
    void notifyEditingChanged();
    void notifyFieldChanged(const Field& field);
    void notifyUpdateData();
    void notifyLayoutChanged();

private:
    // Tells every link; the first error is raised after all were told.
    void tellAll(const std::function<void(DataLink&)>& tell);

    QString name_;
    RecordSet* recordSet_ = nullptr;
    bool autoEdit_ = true;
    std::vector<DataLink*> links_;
};
