#pragma once

#include <exception>

struct RowChange;

// What a connection tells the record sets reading through it, and asks of them: a row
// that another of them wrote, a file that another program changed, and the rows an open
// left to be read later.
class RowWriteObserver {
public:
    // Another record set over the connection wrote `change`.
    virtual void rowWrittenElsewhere(const RowChange& change) = 0;
    // Another program (or another connection) changed the file since it was read. False
    // when the rows could not be read again yet (typed text its field refuses).
    virtual bool fileChangedElsewhere() = 0;
    // Reads up to `count` of the rows its open left unread; false once none is left.
    virtual bool readOn(int count) = 0;
    // Why reading the rows left unread stopped early, once; null when it did not.
    virtual std::exception_ptr takeReadFailure() = 0;

protected:
    ~RowWriteObserver() = default;
};
