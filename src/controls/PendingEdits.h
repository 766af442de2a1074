#pragma once

#include <exception>
#include <functional>
#include <vector>

class RecordSet;

// The edits and inserts of a window's record sets, checked and saved before the window
// closes or the session ends, so that a parent's typing is not lost. The typing still in
// a control counts: each record set asks its controls for it first.
class PendingEdits {
public:
    explicit PendingEdits(std::vector<RecordSet*> recordSets);

    // Whether any edit or insert holds a change, the controls' typing included. A text
    // its field refuses counts as one; it stays in its control.
    bool any() const;
    // Leaves every edit or insert as a move does: one that holds a change is posted, an
    // untouched one dropped. Each refusal goes to `refused` and its values stay. True
    // when every one was saved.
    bool save(const std::function<void(std::exception_ptr)>& refused) const;

private:
    std::vector<RecordSet*> recordSets_;
};
