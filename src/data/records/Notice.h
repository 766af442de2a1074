#pragma once

#include <algorithm>
#include <exception>
#include <vector>

class Field;

// What a record set tells its data sources, and a data source its controls.
struct Notice {
    enum Kind {
        ActiveChanged,     // opened or closed, or the data source was re-bound
        DataSetChanged,    // rows, current record and state may all have changed
        Scrolled,          // only the current record moved
        EditingChanged,    // edit or insert began or ended
        FieldChanged,      // one value of the current record was stored: `field`'s
        UpdateData,        // controls write changed text back now
        FieldOrderChanged, // a field moved in the field order
    };
    Kind kind;
    const Field* field = nullptr;
};

// Passes a notice to each receiver still in `receivers`. A write-back request stops at
// the first refusal, which stops the command that asked; every other notice reaches
// all, and the first error is raised after all were told.
template <typename Receiver, typename Tell>
void tellEach(const std::vector<Receiver*>& receivers, const Notice& notice, Tell tell) {
    std::exception_ptr first;
    const auto told = receivers; // receivers may leave while being told
    for (Receiver* receiver : told) {
        if (std::find(receivers.begin(), receivers.end(), receiver) == receivers.end())
            continue;
        if (notice.kind == Notice::UpdateData) {
            tell(*receiver);
            continue;
        }
        try {
            tell(*receiver);
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}
