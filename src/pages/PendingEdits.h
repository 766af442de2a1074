#pragma once

#include <exception>
#include <functional>
#include <vector>

class DataSource;
class RecordSet;

// The edits and inserts of a window's record sets, checked and saved before the window
// closes or the session ends, so that a parent's typing is not lost. The typing still in
// a control counts: the data sources that show a record set write it back first.
class PendingEdits {
public:
    PendingEdits(std::vector<RecordSet*> recordSets, std::vector<DataSource*> sources);

    // Writes the controls' typing back and tells whether any edit or insert then holds a
    // change. A text its field refuses counts as one; it stays in its control.
    bool any() const;
    // Posts every edit or insert that holds a change, the controls' typing first. Each
    // refusal goes to `refused` and its values stay. True when every one was saved.
    bool save(const std::function<void(std::exception_ptr)>& refused) const;

private:
    void writeBack(RecordSet& records) const;

    std::vector<RecordSet*> recordSets_;
    std::vector<DataSource*> sources_;
};
