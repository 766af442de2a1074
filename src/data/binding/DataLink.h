#pragma once

#include "Notice.h"

class DataSource;
class Field;

// What a data source tells each linked control. Every call may raise DataError; the
// write-back request in particular stops the command that asked for it. A link knows
// its data source and leaves it when either of them goes.
class DataLink {
public:
    DataLink() = default;
    DataLink(const DataLink&) = delete;
    DataLink& operator=(const DataLink&) = delete;
    virtual ~DataLink();

    DataSource* dataSource() const { return source_; }
    // Leaves the data source it is linked to, if any, and links to `source` (or none).
    void linkTo(DataSource* source);
    // Kept by the data source as it adds and removes the link; nothing else calls it.
    void linkedTo(DataSource* source) noexcept { source_ = source; }
    // Hands a notice to the call below that takes it.
    void receive(const Notice& notice);

    // One call per kind of notice; Notice::Kind says what each means.
    virtual void activeChanged() {}
    virtual void dataSetChanged() {}
    virtual void scrolled() {}
    virtual void editingChanged() {}
    virtual void fieldChanged(const Field&) {}
    virtual void updateData() {}
    virtual void fieldOrderChanged() {}
    // The data source is going away; the link has already let go of it.
    virtual void dataSourceDestroyed() {}

private:
    DataSource* source_ = nullptr;
};
