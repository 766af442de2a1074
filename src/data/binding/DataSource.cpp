#include "DataSource.h"

#include "DataLink.h"
#include "RecordSet.h"

#include <algorithm>

DataSource::DataSource(QString name, RecordSet* recordSet) : name_(std::move(name)) {
    if (recordSet) {
        recordSet_ = recordSet;
        recordSet_->attach(this);
    }
}

DataSource::~DataSource() {
    if (recordSet_)
        recordSet_->detach(this);
    // Controls may outlive the window's data components; they must not call back here.
    const auto links = links_;
    links_.clear();
    for (DataLink* link : links) {
        link->linkedTo(nullptr);
        try {
            link->dataSourceDestroyed();
        } catch (...) {
            // Nothing is left to report it to; the other links are told all the same.
        }
    }
}

void DataSource::setRecordSet(RecordSet* recordSet) {
    const Notice activeChanged{Notice::ActiveChanged};
    if (recordSet_) {
        recordSet_->detach(this);
        recordSet_ = nullptr;
        notify(activeChanged);
    }
    recordSet_ = recordSet;
    if (recordSet_) {
        recordSet_->attach(this);
        notify(activeChanged);
    }
}

void DataSource::recordSetDestroyed() noexcept {
    recordSet_ = nullptr;
    try {
        notify(Notice{Notice::ActiveChanged});
    } catch (...) {
        // The record set is being destroyed: no one is left to report it to.
    }
}

RecordState DataSource::state() const {
    return recordSet_ ? recordSet_->state() : RecordState::Inactive;
}

Field* DataSource::fieldByName(const QString& name) const {
    return recordSet_ && recordSet_->isActive() ? recordSet_->fieldByName(name) : nullptr;
}

bool DataSource::edit() {
    if (!recordSet_)
        return false;
    if (recordSet_->state() == RecordState::Browse)
        recordSet_->edit();
    return recordSet_->isEditing();
}

void DataSource::addLink(DataLink* link) {
    if (link->dataSource() == this)
        return;
    if (link->dataSource())
        link->dataSource()->removeLink(link);
    links_.push_back(link);
    link->linkedTo(this);
}

void DataSource::removeLink(DataLink* link) noexcept {
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
    if (link->dataSource() == this)
        link->linkedTo(nullptr);
}

void DataSource::notify(const Notice& notice) {
    tellEach(links_, notice, [&notice](DataLink& link) { link.receive(notice); });
}
