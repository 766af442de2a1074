/*
 * The record commands settle the open cell editor before they move or change the set, since its
 * typing belongs to the record being left. A change of column sets column_ and then calls
 * followRecordSet. tabForward and tabBackward join the two: within a row they move by column, and
 * at its end they go through moveDown or moveUp.
 */
#include "DbGrid.h"

#include "DbGridModel.h"
#include "RecordCommand.h"
#include "RecordSet.h"

#include <QHeaderView>

#include <algorithm>

// What the grid's keys and clicks do to the record set: moving between its records and
// the cells of a row, appending below the last record, inserting and deleting. An open
// cell editor's typing is written first, or dropped with an untouched new record.

// ---- moving -------------------------------------------------------------------------

void DbGrid::moveUp() {
    RecordSet* set = records();
    if (!set)
        return;
    if (cellEditor_.typing().isUntouchedNewRecord(*set) &&
        set->currentIndex() == set->recordCount() - 1) {
        // Cancelling is the whole move here: prior() is not called on top of it.
        cellEditor_.discard();
        set->cancel();
        return;
    }
    cellEditor_.finish();
    set->prior();
}

void DbGrid::moveDown() {
    RecordSet* set = records();
    if (!set)
        return;
    if (cellEditor_.typing().isUntouchedNewRecord(*set)) {
        if (set->currentIndex() == set->recordCount() - 1)
            return; // the untouched new record at the end stays as it is
        cellEditor_.discard();
        set->cancel();
        return;
    }
    cellEditor_.finish();
    // On the last of 5 records 4 >= 4 holds and a new one is appended; a set that cannot be
    // modified gets next() instead.
    if (set->currentIndex() >= set->recordCount() - 1 && set->canModify())
        set->append();
    else
        set->next();
}

void DbGrid::movePage(int direction) {
    RecordSet* set = records();
    if (!set || set->isEmpty())
        return;
    cellEditor_.finish();
    const int rowHeight = std::max(verticalHeader()->defaultSectionSize(), 1);
    // A viewport of 205 with rows of 20 gives pages of 10, so paging up from record 3 aims at -7
    // and is clamped to 0.
    const int page = std::max(viewport()->height() / rowHeight, 1);
    set->moveTo(std::clamp(set->currentIndex() + direction * page, 0, set->recordCount() - 1));
}

void DbGrid::moveToVisible(bool top) {
    RecordSet* set = records();
    if (!set || set->isEmpty())
        return;
    int row = rowAt(0);
    if (!top) {
        const int height = viewport()->height();
        // rowAt gives -1 below the last row, and then the last row is taken. With rows of 20 in a
        // height of 205, the row starting at 200 ends at 220, so the one above it is chosen.
        row = rowAt(height - 1);
        if (row < 0)
            row = model_->rowCount() - 1;
        else if (rowViewportPosition(row) + rowHeight(row) > height && row > rowAt(0))
            --row; // only partly in view
    }
    if (row < 0)
        return;
    cellEditor_.finish();
    set->moveTo(std::clamp(row, 0, set->recordCount() - 1));
}

void DbGrid::moveToColumn(int column) {
    if (column < 0 || column >= model_->columnCount() || column == currentColumn())
        return;
    cellEditor_.finish();
    column_ = column;
    followRecordSet();
}

namespace {

struct Position {
    int index;
    int count;
    RecordState state;
    bool operator==(const Position&) const = default;
};

Position positionOf(const RecordSet& set) {
    return {set.currentIndex(), set.recordCount(), set.state()};
}

} // namespace

void DbGrid::tabForward() {
    if (currentColumn() + 1 < model_->columnCount()) {
        moveToColumn(currentColumn() + 1);
        return;
    }
    RecordSet* set = records();
    if (!set)
        return;
    const Position before = positionOf(*set);
    moveDown();
    // moveDown may do nothing, as on an untouched new record at the end, and then the column stays
    // too. Count and state are compared as well, because a record can come or go while the index
    // stays the same.
    if (!(positionOf(*set) == before)) {
        column_ = 0;
        followRecordSet();
    }
}

void DbGrid::tabBackward() {
    if (currentColumn() > 0) {
        moveToColumn(currentColumn() - 1);
        return;
    }
    RecordSet* set = records();
    if (!set)
        return;
    const Position before = positionOf(*set);
    moveUp();
    if (!(positionOf(*set) == before)) {
        column_ = model_->columnCount() - 1;
        followRecordSet();
    }
}

void DbGrid::selectCell(int row, int column) {
    cellEditor_.finish();
    RecordSet* set = records();
    if (set && model_->isRecordRow(row) && row != set->currentIndex())
        set->moveTo(row);
    column_ = column;
    followRecordSet();
}

// ---- changing -----------------------------------------------------------------------

void DbGrid::insertRecord() {
    RecordSet* set = records();
    if (!set || !set->canModify())
        return;
    cellEditor_.finish();
    set->insert();
}

void DbGrid::deleteRecord() {
    RecordSet* set = records();
    // confirmDelete comes last, so it runs only when there is a record to delete.
    if (!set || !hasRecordToDelete(*set) || !confirmDelete(*set))
        return;
    // Discarded rather than finished, as the typing would go into a record about to be removed. A
    // refused deletion returns above and leaves the editor as it was.
    cellEditor_.discard();
    set->remove();
}
