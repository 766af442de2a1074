#pragma once

#include <functional>

class QWidget;
class RecordSet;

// Text typed into a control and not yet written into its field, and the rules that the
// grid's cell editor and the single data-bound controls follow alike for it.
class TypedText {
public:
    // Whether typing waits to be written: the user changed the text since it was last
    // loaded or written back.
    bool isPending() const { return pending_; }
    void setPending() { pending_ = true; }
    void clear() { pending_ = false; }

    // Writes the waiting typing through `store`. When the field refuses it, the typing
    // stays for the user to correct: `control` takes the focus back, `selectText` marks
    // the text for typing over, and the refusal propagates.
    void writeBack(QWidget& control, const std::function<void()>& store,
                   const std::function<void()>& selectText);
    // Escape: the typing goes (`dropTyping` shows the record buffer again). With nothing
    // typed since the last write-back or Escape, the record's edit or insert goes too.
    void escape(RecordSet* records, const std::function<void()>& dropTyping);
    // A new record that nothing went into, neither stored nor typed: leaving it drops it.
    bool isUntouchedNewRecord(const RecordSet& records) const;

private:
    bool pending_ = false;
};
