#pragma once

struct RowChange;

// What a connection tells the record sets reading through it: a row that another of
// them wrote.
class RowWriteObserver {
public:
    // Another record set over the connection wrote `change`.
    virtual void rowWrittenElsewhere(const RowChange& change) = 0;

protected:
    ~RowWriteObserver() = default;
};
