/*
 * Holds the rows of an opened statement, a current position among them and at most one record
 * being edited or inserted. open reads the first rows, and later calls read on as they need more.
 * Typed values gather in buffer_ with their columns in changed_, until post writes them through
 * writer_ and tells the connection. rowWrittenElsewhere and fileChangedElsewhere bring in what
 * others wrote and adjust the positions. During an insert the new record exists only in buffer_,
 * so rows shown below insertPosition_ stand one place further down than in rows_.
 */
#include "RecordSet.h"

#include "Connection.h"
#include "DataError.h"
#include "SqliteDatabase.h"

#include <QCoreApplication>
#include <algorithm>
#include <limits>
#include <new>
#include <optional>

namespace {

QString closedMessage() {
    return QCoreApplication::translate("RecordSet",
                                       "Cannot perform this operation on a closed dataset");
}
QString notEditingMessage() {
    return QCoreApplication::translate("RecordSet", "Dataset not in edit or insert mode");
}

QString changedElsewhereMessage() {
    return QCoreApplication::translate(
        "RecordSet", "The record was changed elsewhere (by another program, or through a name "
                     "search) after it was read; it was not overwritten. The stored values are now "
                     "shown, with your changes kept: press 确定 again to save your changes over "
                     "them, or Escape to drop your changes");
}
QString deletedElsewhereMessage() {
    return QCoreApplication::translate(
        "RecordSet", "The record was deleted elsewhere (by another program, or through a name "
                     "search) after it was read; your changes were not saved. Press Escape to drop "
                     "them");
}
QString notDeletedMessage() {
    return QCoreApplication::translate(
        "RecordSet",
        "The record was changed or deleted elsewhere (by another program, or through a "
        "name search) after it was read, so it was not deleted");
}

} // namespace

// mirror_ is built from writer_.table(), and members are initialised in the order the class
// declares them, so writer_ has to be declared before mirror_.
RecordSet::RecordSet(QString name, Connection& connection)
    : name_(std::move(name)), connection_(connection), writer_(connection.database(), columns_),
      fields_(*this), mirror_(rows_, columns_, writer_.table()) {
    connection_.attach(this);
}

RecordSet::~RecordSet() {
    // Pending values go unsaved; the data sources stop pointing here.
    connection_.detach(this);
    unread_.reset();
    state_ = RecordState::Inactive;
    // Told from a copy, because an observer that detaches itself while being told changes
    // observers_.
    const auto observers = observers_;
    for (RecordSetObserver* observer : observers)
        observer->recordSetDestroyed();
}

void RecordSet::setFieldDefs(const std::vector<FieldDef>& defs) {
    fields_.declare(defs);
}

bool RecordSet::canModify() const {
    return isActive() && !readOnly_ && !writer_.table().isEmpty();
}

void RecordSet::moveField(int from, int to) {
    if (fields_.move(from, to))
        notify({Notice::FieldOrderChanged});
}

void RecordSet::setFieldVisible(Field& field, bool visible) {
    if (field.isVisible() == visible)
        return;
    field.setVisible(visible);
    // Hiding or showing a field is announced with the same notice as a move in the order.
    notify({Notice::FieldOrderChanged});
}

int RecordSet::recordCount() const {
    // The full count is known only after the last row is read, so this call can be slow on a large
    // table. A new record not yet posted counts as one.
    readAll();
    return rows_.rowCount() + (state_ == RecordState::Insert ? 1 : 0);
}

// ---- rows read after the open -----------------------------------------------

void RecordSet::readUntil(qint64 count) const {
    // Const callers such as valueAt may need rows not read yet, hence the cast. With 200 rows read
    // and a count of 201 one more row is read; the limit keeps the difference within int.
    if (unread_ && rows_.rowCount() < count)
        const_cast<RecordSet*>(this)->readOn(
            int(std::min<qint64>(count - rows_.rowCount(), std::numeric_limits<int>::max())));
}

void RecordSet::readAll() const {
    readUntil(std::numeric_limits<int>::max());
}

// Reads up to `count` further rows, going on to the next run when one ends. True means the count
// was reached, not that more rows exist.
bool RecordSet::readRows(int count) {
    SqliteStatement& statement = unread_->statement;
    for (int read = 0; read < count;) {
        if (statement.step()) {
            rows_.appendRowFrom(statement);
            ++read;
        } else if (!bindNextRun(statement)) {
            // `statement` refers into unread_ and is gone after this, so the function has to
            // return without touching it.
            unread_.reset(); // ends its read transaction
            return false;
        }
    }
    return true;
}

// For reading after the open: a failure is not thrown but kept in readFailure_, and the set goes
// on with the rows it has. Dropping unread_ stops later calls from trying again.
bool RecordSet::readOn(int count) {
    if (!unread_)
        return false;
    // The rows read before stay; the connection's reader reports why the rest did not.
    auto stop = [this](const QString& why) {
        unread_.reset();
        readFailure_ = std::make_exception_ptr(DataError::headed(name_, why));
        return false;
    };
    try {
        return readRows(count);
    } catch (const DataError& error) {
        return stop(QCoreApplication::translate("RecordSet",
                                                "Only the first %1 rows could be read, so only "
                                                "they are shown: %2. Check the file with "
                                                "pellomar-db check")
                        .arg(rows_.rowCount())
                        .arg(error.message()));
    } catch (const std::bad_alloc&) {
        return stop(QCoreApplication::translate("RecordSet",
                                                "Only the first %1 rows fit into memory, so only "
                                                "they are shown. Close other programs and open "
                                                "the file again")
                        .arg(rows_.rowCount()));
    }
}

// ---- opening and closing ----------------------------------------------------

void RecordSet::open() {
    if (isActive())
        return;
    connection_.open();
    OpenStatement opened = prepareOpen();
    columns_ = describeColumns(opened.statement.columns());
    // The row id was selected as an extra last column. It leaves columns_ here, while rows_ is
    // told to expect it.
    if (opened.rowIdLast)
        columns_.pop_back(); // kept beside the rows, seen by no field
    rows_.reset(int(columns_.size()), opened.rowIdLast);
    unread_.reset();
    readFailure_ = nullptr;
    // Calls readRows and not readOn, so a failure in the first rows makes the open itself fail.
    // The handler then puts rows, columns and fields back to the closed state before passing the
    // error on.
    try {
        unread_.emplace(std::move(opened));
        const int first = connection_.firstRows();
        // A limit of zero or less means reading everything now.
        readRows(first > 0 ? first : std::numeric_limits<int>::max());
        fields_.bind(columns_);
    } catch (...) {
        unread_.reset();
        rows_.reset(0);
        columns_.clear();
        fields_.unbind();
        throw;
    }
    writer_.columnsChanged();
    // State and position are set before the notice, so that observers asking for values already
    // find an open set.
    state_ = RecordState::Browse;
    current_ = rows_.rowCount() > 0 ? 0 : -1;
    bof_ = true;
    eof_ = rows_.rowCount() == 0;
    notify({Notice::ActiveChanged});
    // Asked after the notice, since an observer may have read the remaining rows by then.
    if (unread_)
        connection_.rowsLeftUnread();
}

// Drops a pending record without asking the controls and without posting it; a caller that wants
// it saved has to post first.
void RecordSet::close() {
    if (!isActive())
        return;
    state_ = RecordState::Inactive;
    buffer_.clear();
    changed_.clear();
    modified_ = false;
    insertPosition_ = currentBeforeInsert_ = -1;
    unread_.reset();
    readFailure_ = nullptr;
    rows_.reset(0);
    columns_.clear();
    writer_.columnsChanged();
    current_ = -1;
    bof_ = eof_ = true;
    fields_.unbind();
    notify({Notice::ActiveChanged});
}

// ---- the record commands ----------------------------------------------------

void RecordSet::ensureActive() const {
    if (!isActive())
        throw DataError::headed(name_, closedMessage());
}

void RecordSet::ensureModifiable() const {
    if (!canModify())
        throw DataError::headed(
            name_, QCoreApplication::translate("RecordSet", "Cannot modify a read-only dataset"));
}

// Run by the commands that move or start a new record. Controls hand over their text first, since
// that may set modified_. An error from them or from post passes through and stops the command,
// with the position unmoved.
void RecordSet::leaveEditing() {
    if (!isEditing())
        return;
    notify({Notice::UpdateData});
    if (modified_)
        post();
    else
        cancel();
}

// Asks the controls before answering, so text typed but not yet stored counts as a change.
bool RecordSet::holdsChange() {
    if (!isEditing())
        return false;
    notify({Notice::UpdateData});
    return modified_;
}

void RecordSet::first() {
    ensureActive();
    leaveEditing();
    current_ = rows_.rowCount() > 0 ? 0 : -1;
    bof_ = true;
    eof_ = rows_.rowCount() == 0;
    notify({Notice::Scrolled});
}

void RecordSet::last() {
    ensureActive();
    leaveEditing();
    readAll();
    current_ = rows_.rowCount() - 1;
    eof_ = true;
    bof_ = rows_.rowCount() == 0;
    notify({Notice::Scrolled});
}

void RecordSet::next() {
    ensureActive();
    leaveEditing();
    if (eof_)
        return;
    bof_ = eof_ = false;
    // Moving on needs the row at current_ + 1, which takes current_ + 2 rows: from row 199 to row
    // 200 means 201 rows read.
    readUntil(qint64(current_) + 2);
    if (current_ + 1 < rows_.rowCount()) {
        ++current_;
        notify({Notice::Scrolled});
    } else {
        // On the last row the position stays and only eof_ is set; no notice is sent. prior does
        // the same with bof_.
        eof_ = true;
    }
}

void RecordSet::prior() {
    ensureActive();
    leaveEditing();
    if (bof_)
        return;
    bof_ = eof_ = false;
    if (current_ > 0) {
        --current_;
        notify({Notice::Scrolled});
    } else {
        bof_ = true;
    }
}

void RecordSet::moveTo(int index) {
    ensureActive();
    // Going to the row already current leaves an edit open and sends nothing.
    if (index == current_)
        return;
    const bool wasInsert = state_ == RecordState::Insert;
    const int insertPosition = insertPosition_;
    // Of the rows read so far: a post may read the rest, a dropped new record leaves fewer.
    auto rowsInView = [this] { return rows_.rowCount() + (state_ == RecordState::Insert ? 1 : 0); };
    // Counted before leaving the insert, to tell afterwards whether the new record was stored or
    // dropped.
    const int countBefore = rowsInView();
    leaveEditing();
    // `index` was counted with the new record in view. With five rows and an untouched insert at
    // 2, index 4 shows stored row 3, so it becomes 3 once the insert is dropped. If the insert was
    // posted the count has not fallen and 4 stays right.
    if (wasInsert && index > insertPosition && rowsInView() < countBefore)
        --index; // the untouched new record above was dropped
    readUntil(qint64(index) + 1);
    if (rows_.rowCount() == 0)
        return;
    current_ = std::clamp(index, 0, rows_.rowCount() - 1);
    bof_ = eof_ = false;
    notify({Notice::Scrolled});
}

void RecordSet::edit() {
    if (isEditing())
        return;
    // With no row to edit a new record is begun instead. On a closed set insert() raises the
    // closed error.
    if (!isActive() || rows_.rowCount() == 0) {
        insert();
        return;
    }
    ensureModifiable();
    buffer_ = rows_.rowValues(current_);
    // buffer_ gets the values as shown, editRead_ the stored ones with the row id, which the later
    // update or delete is checked against.
    editRead_ = currentRow();
    changed_.clear();
    modified_ = false;
    state_ = RecordState::Edit;
    notify({Notice::EditingChanged});
}

void RecordSet::insert() {
    ensureActive();
    leaveEditing();
    ensureModifiable();
    // The new record goes in front of the current one. current_ is read only after leaveEditing,
    // which may have changed it.
    beginInsert(current_ < 0 ? 0 : current_);
}

void RecordSet::append() {
    ensureActive();
    leaveEditing();
    ensureModifiable();
    // The rest has to be read first, or the new record would stand at the end of only the rows
    // read so far.
    readAll();
    beginInsert(rows_.rowCount());
}

// Adds nothing to rows_: the new record is a buffer of nulls shown at `position`. The old position
// is kept for cancel to return to, -1 if there was none.
void RecordSet::beginInsert(int position) {
    currentBeforeInsert_ = current_;
    insertPosition_ = position;
    buffer_.assign(columns_.size(), QVariant());
    changed_.clear();
    modified_ = false;
    state_ = RecordState::Insert;
    current_ = position;
    bof_ = eof_ = false;
    notify({Notice::EditingChanged});
    notify({Notice::DataSetChanged});
}

// Shared end of post, cancel and remove. It sends no notice; the callers do that once the state is
// settled.
void RecordSet::endEditing() {
    state_ = RecordState::Browse;
    buffer_.clear();
    changed_.clear();
    editRead_ = {};
    modified_ = false;
    insertPosition_ = currentBeforeInsert_ = -1;
    reread();
}

void RecordSet::cancel() {
    if (!isEditing())
        return;
    // Has to come before endEditing, which clears currentBeforeInsert_.
    if (state_ == RecordState::Insert)
        current_ = currentBeforeInsert_;
    endEditing();
    notify({Notice::EditingChanged});
    notify({Notice::DataSetChanged});
}

// Asks the controls, checks the record, writes it, updates rows_ and only then leaves editing. An
// error on the way leaves the typed values in the buffer, so the user can correct them and post
// again.
void RecordSet::post() {
    if (!isEditing())
        throw DataError::headed(name_, notEditingMessage());
    notify({Notice::UpdateData});
    if (state_ == RecordState::Insert && !modified_) {
        cancel(); // a new record with nothing in it stores nothing
        return;
    }
    connection_.catchUp();
    // An edit that changed no column skips the check, as it writes nothing.
    if (recordCheck_ && (state_ == RecordState::Insert || !changed_.empty()))
        recordCheck_(*this);
    // Stays empty when an edit changed no column, and then the connection is not told of a write.
    std::optional<RowChange> written;
    if (state_ == RecordState::Edit) {
        if (!changed_.empty()) {
            const ReadRow read = editRead_;
            written = writer_.update(read, buffer_, changed_);
            // refuseStaleEdit always throws, so the row in rows_ is replaced only after a
            // successful update.
            if (!written)
                refuseStaleEdit(read);
            rows_.replaceRow(current_, postedRow(read));
        }
    } else {
        const ReadRow stored = writer_.insert(buffer_, changed_);
        // The row is added from what the writer returned, not from buffer_.
        rows_.insertRow(insertPosition_, stored.values, stored.rowId);
        current_ = insertPosition_;
        written = writer_.inserted(stored);
    }
    endEditing();
    notify({Notice::EditingChanged});
    notify({Notice::DataSetChanged});
    // Comes last, when this set is already back in Browse with its own rows up to date.
    if (written)
        connection_.rowWritten(*this, *written);
}

ReadRow RecordSet::currentRow() const {
    return ReadRow{rows_.storedRowValues(current_), rows_.rowId(current_)};
}

std::vector<QVariant> RecordSet::postedRow(const ReadRow& read) const {
    // The buffer shows text that is not UTF-8 with U+FFFD; the columns left alone keep
    // their bytes as read.
    std::vector<QVariant> row = read.values;
    for (int c : changed_)
        row[std::size_t(c)] = buffer_[std::size_t(c)];
    return row;
}

// Reads the row again, shows it and refuses the post, leaving the edit open. Say A was 1 and B was
// 2, B was typed as 5, and A is now 9: editRead_ becomes 9 and 2, the buffer 9 and 5, and the next
// post is checked against 9 and 2.
void RecordSet::refuseStaleEdit(const ReadRow& read) {
    const std::optional<std::vector<QVariant>> stored = writer_.reread(read);
    if (!stored)
        throw DataError(deletedElsewhereMessage()); // a post again is refused again
    // The next post checks against these values, so it saves the pending ones over them.
    rows_.replaceRow(current_, *stored);
    editRead_.values = *stored;
    for (std::size_t c = 0; c < buffer_.size(); ++c)
        if (std::find(changed_.begin(), changed_.end(), int(c)) == changed_.end())
            buffer_[c] = rows_.value(current_, int(c));
    // Sent before the throw, so the stored values are on display when the message appears.
    notify({Notice::DataSetChanged});
    throw DataError(changedElsewhereMessage());
}

void RecordSet::remove() {
    ensureActive();
    // A new record is not in the database yet, so deleting it is the same as cancelling it.
    if (state_ == RecordState::Insert) {
        cancel();
        return;
    }
    if (rows_.rowCount() == 0)
        throw DataError::headed(
            name_, QCoreApplication::translate(
                       "RecordSet", "Cannot perform this operation on an empty dataset"));
    // Judged against the row as the parent saw it, also when the file changed meanwhile.
    const ReadRow read = state_ == RecordState::Edit ? editRead_ : currentRow();
    connection_.catchUp();
    const std::optional<RowChange> deleted = writer_.remove(read);
    if (!deleted) {
        showRefusedDelete(read);
        throw DataError(notDeletedMessage());
    }
    // The row is looked up again because catchUp may have changed the rows or their order. Keeping
    // its index makes the following row current; after the last of five rows, index 4 is brought
    // back to 3 by endEditing.
    if (const int row = rowOf(read); row >= 0) {
        current_ = row;
        rows_.removeRow(row);
    }
    const bool wasEditing = isEditing();
    endEditing();
    if (wasEditing)
        notify({Notice::EditingChanged});
    notify({Notice::DataSetChanged});
    connection_.rowWritten(*this, *deleted);
}

// Finds where a row read earlier stands now. The current row is tried first by row id and
// identity, then the other rows are searched; a negative result means it is not there.
int RecordSet::rowOf(const ReadRow& read) const {
    // Rows alike in what tells them apart are all the same row: the current one first.
    const RowChange::Values identity = writer_.identity(read);
    if (current_ >= 0 && current_ < rows_.rowCount() && rows_.rowId(current_) == read.rowId &&
        writer_.identity(currentRow()) == identity)
        return current_;
    return mirror_.findRow(
        RowChange{RowChange::Deleted, writer_.table(), identity, {}, read.rowId});
}

void RecordSet::showRefusedDelete(const ReadRow& read) {
    const int row = rowOf(read);
    if (row < 0)
        return; // already shown as it is, or gone
    // Still stored with other values: show those.
    if (const std::optional<std::vector<QVariant>> stored = writer_.reread(read)) {
        rows_.replaceRow(row, *stored);
        if (state_ == RecordState::Edit && row == current_) {
            // The typed values stay; the rest shows what is stored now.
            editRead_.values = *stored;
            for (std::size_t c = 0; c < buffer_.size(); ++c)
                if (std::find(changed_.begin(), changed_.end(), int(c)) == changed_.end())
                    buffer_[c] = rows_.value(row, int(c));
        }
    } else if (writer_.tellsApart(read)) {
        // Deleted elsewhere, as the parent wanted; an edit of it has nothing left to save.
        const bool editedRow = state_ == RecordState::Edit && row == current_;
        removedElsewhere(row);
        if (editedRow) {
            endEditing();
            notify({Notice::EditingChanged});
        }
    } // else changed or deleted, which cannot be told here: shown as read until read again
    notify({Notice::DataSetChanged});
}

// Reads nothing from the database: it brings current_ back into the range of rows_ and sets the
// flags to match. An empty set gets -1 with both flags true.
void RecordSet::reread() {
    if (rows_.rowCount() == 0) {
        current_ = -1;
        bof_ = eof_ = true;
        return;
    }
    current_ = std::clamp(current_, 0, rows_.rowCount() - 1);
    bof_ = eof_ = false;
}

// ---- values -------------------------------------------------------------------

QVariant RecordSet::currentValue(int column) const {
    if (isEditing())
        return buffer_.at(std::size_t(column));
    if (current_ < 0 || current_ >= rows_.rowCount())
        return QVariant();
    return rows_.value(current_, column);
}

QVariant RecordSet::valueAt(int row, int column) const {
    readUntil(qint64(row) + 1);
    // Turns a row as shown into a row of rows_. With a new record at 2, row 1 is stored row 1, row
    // 2 is the buffer and row 3 is stored row 2.
    if (state_ == RecordState::Insert) {
        if (row == insertPosition_)
            return buffer_.at(std::size_t(column));
        if (row > insertPosition_)
            --row;
    } else if (state_ == RecordState::Edit && row == current_) {
        return buffer_.at(std::size_t(column));
    }
    if (row < 0 || row >= rows_.rowCount())
        return QVariant();
    return rows_.value(row, column);
}

// Counts stored rows only: neither typed values nor the place taken by a new record show here.
QVariant RecordSet::storedValueAt(int row, int column) const {
    readUntil(qint64(row) + 1);
    if (row < 0 || row >= rows_.rowCount())
        return QVariant();
    return rows_.value(row, column);
}

void RecordSet::storeValue(const Field& field, const QVariant& value) {
    if (!isEditing())
        throw DataError::headed(name_, notEditingMessage());
    const int column = field.column();
    buffer_.at(std::size_t(column)) = value;
    // Each column is listed once however often it is stored. Storing an equal value still marks it
    // as changed.
    if (std::find(changed_.begin(), changed_.end(), column) == changed_.end())
        changed_.push_back(column);
    modified_ = true;
    notify({Notice::FieldChanged, &field});
}

// ---- rows written by the other record sets ------------------------------------

void RecordSet::rowWrittenElsewhere(const RowChange& change) {
    if (!isActive())
        return;
    if (change.kind == RowChange::Inserted) {
        insertedElsewhere(change);
        return;
    }
    const int row = mirror_.findRow(change);
    // A row being edited here is left as it was read; its own post then meets the newer values and
    // decides.
    if (row < 0 || (state_ == RecordState::Edit && row == current_))
        return;
    if (change.kind == RowChange::Deleted) {
        removedElsewhere(row);
    } else {
        rows_.replaceRow(row, mirror_.updated(row, change));
    }
    // Reached only when a row in view was replaced or removed.
    notify({Notice::DataSetChanged});
}

// False means the controls refused to hand over their text and nothing was refreshed.
bool RecordSet::fileChangedElsewhere() {
    if (!isActive())
        return true;
    if (isEditing()) {
        try {
            notify({Notice::UpdateData});
        } catch (const DataError&) {
            return false; // its report comes with the post or move, as ever
        }
    }
    // During an insert current_ is the place of the new record, so the row to find again is the
    // one it was begun from.
    const int kept = state_ == RecordState::Insert ? currentBeforeInsert_ : current_;
    std::optional<ReadRow> keep;
    if (state_ == RecordState::Edit)
        keep = editRead_;
    else if (kept >= 0 && kept < rows_.rowCount())
        keep = ReadRow{rows_.storedRowValues(kept), rows_.rowId(kept)};

    // Has to be settled against the old rows, before they are replaced, so that a record begun at
    // the end can stay at the end.
    const bool appending = state_ == RecordState::Insert && insertPosition_ >= rows_.rowCount();
    OpenStatement opened = prepareOpen();
    const std::size_t columnCount = columns_.size() + (opened.rowIdLast ? 1 : 0);
    if (opened.statement.columns().size() != columnCount) {
        // The table itself was rebuilt: read it as an open does.
        close();
        open();
        return true;
    }
    Snapshot fresh;
    fresh.reset(int(columns_.size()), opened.rowIdLast);
    while (opened.statement.step())
        fresh.appendRowFrom(opened.statement);
    rows_ = std::move(fresh);

    // Indexes may mean other rows by now, so the kept row is looked up by its identity.
    int row = keep ? rowOf(*keep) : -1;
    switch (state_) {
    case RecordState::Edit:
        if (row < 0) {
            // Deleted elsewhere: it stays in view with what was typed, and its post says so.
            row = std::clamp(current_, 0, rows_.rowCount());
            rows_.insertRow(row, editRead_.values, editRead_.rowId);
        } else {
            // The other columns show what is stored now; the key and the changed ones
            // keep what was read, which the post must still find.
            std::vector<int> checked = changed_;
            for (std::size_t c : writer_.identityColumns(editRead_.values))
                checked.push_back(int(c));
            std::vector<QVariant> read = rows_.storedRowValues(row);
            for (std::size_t c = 0; c < buffer_.size(); ++c) {
                if (std::find(checked.begin(), checked.end(), int(c)) != checked.end())
                    read[c] = editRead_.values[c];
                if (std::find(changed_.begin(), changed_.end(), int(c)) == changed_.end())
                    buffer_[c] = rows_.value(row, int(c));
            }
            editRead_.values = std::move(read);
        }
        current_ = row;
        break;
    case RecordState::Insert:
        // Before the record it was begun on, or at the end.
        currentBeforeInsert_ = row;
        insertPosition_ = current_ = appending  ? rows_.rowCount()
                                     : row >= 0 ? row
                                                : std::clamp(insertPosition_, 0, rows_.rowCount());
        break;
    default:
        // If the row is gone, current_ keeps its index and reread brings it into range.
        if (row >= 0)
            current_ = row;
        reread();
        break;
    }
    notify({Notice::DataSetChanged});
    return true;
}

void RecordSet::insertedElsewhere(const RowChange& change) {
    // A Query answers false here, so its rows stay those of its own search.
    if (!showsRowsInsertedElsewhere())
        return;
    const std::optional<std::vector<QVariant>> values = mirror_.inserted(change);
    if (!values)
        return;
    // At the end, where reading the table afresh would show it.
    rows_.insertRow(rows_.rowCount(), *values, change.rowId);
    // Gives a set that was empty a current row: -1 becomes 0.
    if (state_ != RecordState::Insert)
        reread();
    notify({Notice::DataSetChanged});
}

// Takes a row out and shifts the positions so that they stay on the same records. With row 4
// current, removing row 2 makes it 3; removing the current row leaves the index on the one that
// followed. Callers send the notice.
void RecordSet::removedElsewhere(int row) {
    rows_.removeRow(row);
    if (state_ == RecordState::Insert) {
        // During an insert current_ equals insertPosition_, so both move together. A removed row
        // at or after that place shifts neither.
        if (row < insertPosition_) {
            --insertPosition_;
            --current_;
        }
        if (row < currentBeforeInsert_)
            --currentBeforeInsert_;
        return;
    }
    if (row < current_)
        --current_;
    reread();
}

// ---- data sources -------------------------------------------------------------

void RecordSet::attach(RecordSetObserver* observer) {
    // Attaching twice has no effect, so an observer gets each notice once.
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void RecordSet::detach(RecordSetObserver* observer) noexcept {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

// observers_ itself is passed, not a copy, so that tellEach can skip an observer that detached
// during the round.
void RecordSet::notify(const Notice& notice) {
    tellEach(observers_, notice,
             [&notice](RecordSetObserver& observer) { observer.notify(notice); });
}
