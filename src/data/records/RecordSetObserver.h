#pragma once

#include "Notice.h"

// What a record set tells those that watch it (the data sources above it).
class RecordSetObserver {
public:
    // Every change of the record set's rows, state or current record.
    virtual void notify(const Notice& notice) = 0;
    // The record set is going away: let go of it.
    virtual void recordSetDestroyed() noexcept = 0;

protected:
    ~RecordSetObserver() = default;
};
