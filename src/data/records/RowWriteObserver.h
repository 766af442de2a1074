#pragma once

struct RowChange;

// What a connection tells the record sets reading through it: a row that another of
// them wrote, or a file that another program changed.
class RowWriteObserver {
public:
    // Another record set over the connection wrote `change`.
    virtual void rowWrittenElsewhere(const RowChange& change) = 0;
    // Another program (or another connection) changed the file since it was read. False
    // when the rows could not be read again yet (typed text its field refuses).
    virtual bool fileChangedElsewhere() = 0;

protected:
    ~RowWriteObserver() = default;
};
