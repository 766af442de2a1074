#pragma once

#include "ColumnInfo.h"
#include "Field.h"
#include "FieldCatalogue.h"
#include "FieldDef.h"
#include "Notice.h"
#include "RecordSetObserver.h"
#include "RecordState.h"
#include "RowChange.h"
#include "RowMirror.h"
#include "RowWriteObserver.h"
#include "RowWriter.h"
#include "Snapshot.h"
#include "SqliteStatement.h"

#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class Connection;

// An open table or query: a snapshot of its rows as the file held them at open, a current
// record, and the browse / edit / insert states with their record buffer. Every value
// shown comes from the snapshot (or the buffer); the file is read again at the next open,
// or when the connection finds it changed by another program. A post or delete writes one
// row at once through the row writer, and the rows other record sets over the connection
// write are mirrored into the snapshot.
//
// An open may return after the connection's first rows: the rest stay in the open's read
// transaction and are read later, in runs while the program is idle, or at once by
// whatever needs them (the count, the last record, a row beyond those read, a write).
// Every command and count is the same as if the open had read them all.
class RecordSet : private RowWriteObserver {
public:
    RecordSet(QString name, Connection& connection);
    virtual ~RecordSet();
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;

    const QString& name() const { return name_; }
    Connection& connection() const { return connection_; }

    // Declared fields live as long as the record set, across every close and open, so
    // what a user changes in them (a dragged width) stays. Without declared fields the
    // record set makes one default field per column at each open.
    void setFieldDefs(const std::vector<FieldDef>& defs);
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // Looks at a changed or new record before a post writes it: it may store values of its
    // own, or refuse the record by throwing DataError, the typed values staying pending.
    void setRecordCheck(std::function<void(RecordSet&)> check) { recordCheck_ = std::move(check); }

    void open();
    // Drops the rows and any pending change without a word.
    void close();
    bool isActive() const { return state_ != RecordState::Inactive; }
    RecordState state() const { return state_; }
    bool isEditing() const { return state_ == RecordState::Edit || state_ == RecordState::Insert; }
    bool canModify() const;

    const std::vector<std::unique_ptr<Field>>& fields() const { return fields_.fields(); }
    Field* fieldByName(const QString& name) const { return fields_.fieldByName(name); }
    Field* field(int index) const { return fields_.field(index); }
    int indexOf(const Field* field) const { return fields_.indexOf(field); }
    // Puts the field at `from` in place `to` of the field order, as dragging a grid's
    // column title does; the order lasts as long as the fields do.
    void moveField(int from, int to);
    // Shows or hides `field` in the grids, which lay their columns out anew.
    void setFieldVisible(Field& field, bool visible);
    const std::vector<ColumnInfo>& columns() const { return columns_; }

    // The record set's view: its rows, with a pending new record in its place.
    int recordCount() const;
    int currentIndex() const { return current_; }
    bool isEmpty() const { return rows_.rowCount() == 0 && state_ != RecordState::Insert; }
    bool atStart() const { return bof_; }
    bool atEnd() const { return eof_; }
    bool isModified() const { return modified_; }
    const std::vector<int>& changedColumns() const { return changed_; }

    // The eight record commands.
    void first();
    void prior();
    void next();
    void last();
    void insert();
    void edit();
    void post();
    void remove(); // the delete command
    // Insert at the end, as a grid does below its last row.
    void append();
    // Moves to a record of the view, as a grid does: the leave-editing step, then the move.
    void moveTo(int index);
    // The leave-editing step that every move takes first, for whoever closes a record set
    // that may hold typed values: asks the controls for their pending text, then posts a
    // modified edit or insert (raising the post's error, the values staying pending) or
    // cancels an untouched one. Nothing happens unless it edits or inserts.
    void leaveEditing();
    // Asks the controls for their pending text and tells whether the edit or insert then
    // holds a change; a text its field refuses raises. False unless it edits or inserts.
    bool holdsChange();
    // Cancel: pending values go, a new record is dropped. Reached through delete and
    // by controls that undo a whole record.
    void cancel();

    // Values of the current record (pending ones while editing) and of any view row.
    QVariant currentValue(int column) const;
    QVariant valueAt(int row, int column) const;
    // The rows as the file holds them: without the values typed into an edit and without
    // a new record, until a post writes them.
    int storedRowCount() const {
        readAll();
        return rows_.rowCount();
    }
    QVariant storedValueAt(int row, int column) const;
    // Stores a field's converted value into the record buffer; throws unless editing.
    void storeValue(const Field& field, const QVariant& value);

    // The data sources pointing here; a data source attaches and detaches itself.
    void attach(RecordSetObserver* observer);
    void detach(RecordSetObserver* observer) noexcept;

    std::size_t snapshotMemory() const {
        readAll();
        return rows_.memoryUsed();
    }
    // Whether rows of the open are still to be read.
    bool hasUnreadRows() const { return unread_.has_value(); }

protected:
    // The statement that returns the rows, and whether each row's rowid follows its
    // columns as one more column.
    struct OpenStatement {
        SqliteStatement statement;
        bool rowIdLast = false;
    };
    // A query binds its parameters here.
    virtual OpenStatement prepareOpen() = 0;
    // Once the statement has returned its rows: binds it for one more run whose rows join
    // them, or tells that there is none.
    virtual bool bindNextRun(SqliteStatement&) { return false; }
    // Whether a row inserted through another record set joins the rows here.
    virtual bool showsRowsInsertedElsewhere() const = 0;

private:
    // Reads rows the open left until `count` are read or none is left. Const, since the
    // record set already stands for every row of the table as opened: this only reads
    // them now.
    void readUntil(qint64 count) const;
    void readAll() const;
    // Reads up to `count` more rows of the open's statement; false once none is left.
    bool readRows(int count);
    bool readOn(int count) override;
    std::exception_ptr takeReadFailure() override { return std::exchange(readFailure_, nullptr); }
    void ensureActive() const;
    void ensureModifiable() const;
    void beginInsert(int position);
    void endEditing();
    // The row being edited was changed or deleted elsewhere since `read`: shows what is
    // stored now beside the pending values, and says so.
    [[noreturn]] void refuseStaleEdit(const ReadRow& read);
    // The current row as read, for the row writer.
    ReadRow currentRow() const;
    // The position of the row `read` among the rows now, or -1.
    int rowOf(const ReadRow& read) const;
    // A delete of `read` was refused: the row shows as it is stored now, or goes.
    void showRefusedDelete(const ReadRow& read);
    // The row `read` once its changed columns hold the record buffer's values.
    std::vector<QVariant> postedRow(const ReadRow& read) const;
    void reread();
    // Another record set over the connection wrote a row: the same row here shows what
    // is stored now. A row being edited here is left to its own post, which then finds
    // it changed.
    void rowWrittenElsewhere(const RowChange& change) override;
    // Another program changed the file: reads every row again, keeping the current record
    // where it still is, and a pending edit or insert with what was typed. The pending
    // edit's columns being changed keep their values as first read, so its post is still
    // refused when another program changed one of them. The controls' typed text is taken
    // into the record first; a text its field refuses leaves everything as it is.
    bool fileChangedElsewhere() override;
    void insertedElsewhere(const RowChange& change);
    void removedElsewhere(int row);
    void notify(const Notice& notice);

    QString name_;
    Connection& connection_;
    bool readOnly_ = false;
    std::function<void(RecordSet&)> recordCheck_;

    RecordState state_ = RecordState::Inactive;
    std::vector<ColumnInfo> columns_;
    RowWriter writer_;
    FieldCatalogue fields_;
    Snapshot rows_;
    // The open's statement while rows of it are unread; its read transaction keeps the
    // file as it was at the open.
    std::optional<OpenStatement> unread_;
    std::exception_ptr readFailure_;
    RowMirror mirror_;
    int current_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    // Edit and insert: the record buffer, the modified flag and the changed columns.
    std::vector<QVariant> buffer_;
    bool modified_ = false;
    std::vector<int> changed_;
    ReadRow editRead_; // the row being edited as read, which its post must still find
    int insertPosition_ = -1;
    int currentBeforeInsert_ = -1;

    std::vector<RecordSetObserver*> observers_;
};
