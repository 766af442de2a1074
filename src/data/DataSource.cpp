/*
 * Passes a record set's notices to the links of one page and keeps both sides' pointers in step:
 * attach and detach on the record set, links_ against each link's source_. The DataLink members
 * that join and leave a source are defined here too. Nothing is owned in either direction, so each
 * destructor unhooks itself from the other side.
 */
#include "DataSource.h"

#include "DataError.h"
#include "DataLink.h"
#include "RecordSet.h"

#include <algorithm>
#include <exception>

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
    // The list is emptied and each source_ cleared before the callback, so a link that unlinks
    // itself in it finds nothing left to remove.
    links_.clear();
    for (DataLink* link : links) {
        link->source_ = nullptr;
        link->dataSourceDestroyed();
    }
}

DataLink::~DataLink() {
    linkTo(nullptr);
}

void DataLink::linkTo(DataSource* source) {
    if (source == source_)
        return;
    if (source_)
        source_->removeLink(this);
    if (source)
        source->addLink(this);
}

void DataSource::setRecordSet(RecordSet* recordSet) {
    // Checked before the old record set is detached, so a refusal leaves the present binding as it
    // is.
    if (recordSet && recordSet->masterSource() == this)
        throw DataError(QStringLiteral("Circular datalinks are not allowed"));
    if (recordSet_) {
        recordSet_->detach(this);
        recordSet_ = nullptr;
        // The links are told while recordSet_ is null, so they find the source inactive between
        // the two record sets.
        tellAll([](DataLink& link) { link.activeChanged(); });
    }
    recordSet_ = recordSet;
    if (recordSet_) {
        recordSet_->attach(this);
        tellAll([](DataLink& link) { link.activeChanged(); });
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
    // An empty record set goes into an insert here, since RecordSet::edit falls back to one.
    if (autoEdit_ && recordSet_->state() == RecordState::Browse)
        recordSet_->edit();
    return recordSet_->isEditing();
}

void DataSource::addLink(DataLink* link) {
    if (link->source_ == this)
        return;
    if (link->source_)
        link->source_->removeLink(link);
    links_.push_back(link);
    link->source_ = this;
}

void DataSource::removeLink(DataLink* link) {
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
    if (link->source_ == this)
        link->source_ = nullptr;
}

void DataSource::tellAll(const std::function<void(DataLink&)>& tell) {
    std::exception_ptr first;
    // Looping over a copy lets a callback add or remove links; the search in links_ compares
    // pointers only, so a link destroyed meanwhile is skipped without being touched.
    const auto links = links_;
    for (DataLink* link : links) {
        if (std::find(links_.begin(), links_.end(), link) == links_.end())
            continue; // removed meanwhile
        try {
            tell(*link);
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

void DataSource::notifyActiveChanged() {
    tellAll([](DataLink& link) { link.activeChanged(); });
}

void DataSource::notifyDataSetChanged() {
    tellAll([](DataLink& link) { link.dataSetChanged(); });
}

void DataSource::notifyScrolled() {
    tellAll([](DataLink& link) { link.scrolled(); });
}

void DataSource::notifyEditingChanged() {
    tellAll([](DataLink& link) { link.editingChanged(); });
}

void DataSource::notifyFieldChanged(const Field& field) {
    tellAll([&field](DataLink& link) { link.fieldChanged(field); });
}

void DataSource::notifyLayoutChanged() {
    tellAll([](DataLink& link) { link.layoutChanged(); });
}

void DataSource::notifyUpdateData() {
    // A refused write-back stops the command at once.
    const auto links = links_;
    for (DataLink* link : links)
        link->updateData();
}
