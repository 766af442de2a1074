/*
 * Presents a record set to the view as a table, reading cells on demand and keeping the field
 * list, the row count and the current row as last announced. Notices of change end either in
 * rebuild, which resets the model and makes the columns anew, or in sync, which keeps the columns
 * and announces the change in rows; a changed field repaints one cell. The record set has already
 * changed when sync runs, so rows_, current_ and shift_ carry the older picture until the views
 * have been told.
 */
#include "DbGridModel.h"

#include "DataSource.h"
#include "Field.h"
#include "FieldKind.h"
#include "RecordSet.h"

#include <algorithm>

DbGridModel::DbGridModel(QObject* parent) : QAbstractTableModel(parent) {}

DbGridModel::~DbGridModel() = default;

void DbGridModel::setDataSource(DataSource* source) {
    if (source == dataSource())
        return;
    linkTo(source);
    rebuild();
}

void DbGridModel::release() noexcept {
    // The handler goes first, so that nothing can call back into the grid through it while the
    // link is being undone.
    updateData_ = {};
    setDataSource(nullptr);
}

RecordSet* DbGridModel::activeRecordSet() const {
    return bound_ && bound_->isActive() ? bound_ : nullptr;
}

Field* DbGridModel::fieldAt(int column) const {
    if (column < 0 || column >= int(fields_.size()))
        return nullptr;
    return fields_[std::size_t(column)];
}

int DbGridModel::recordOf(int row) const {
    // While rows are announced as coming or going, the record set has already changed
    // but the rows must still read as before.
    if (shift_.at >= 0 && row >= shift_.at) {
        if (shift_.by < 0 && row == shift_.at)
            return -1; // the record that went
        // While an insert at row 2 is announced, row 2 still reads its old record, now number 3.
        // While a delete at row 2 is announced, row 3 reads record 2 and row 2 has already
        // returned as blank.
        row += shift_.by;
    }
    const RecordSet* records = activeRecordSet();
    return records && row >= 0 && row < records->recordCount() ? row : -1;
}

// Unlike recordOf, this ignores shift_ and asks about the record set as it is now.
bool DbGridModel::isRecordRow(int row) const {
    const RecordSet* records = activeRecordSet();
    return records && row >= 0 && row < records->recordCount();
}

void DbGridModel::showText(const QString& fieldName) {
    textShown_ << fieldName.toLower();
    if (rows_ > 0 && !fields_.empty())
        Q_EMIT dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
}

bool DbGridModel::showsText(const Field* field) const {
    return field && field->kind() == FieldKind::Memo &&
           textShown_.contains(field->fieldName().toLower());
}

bool DbGridModel::isEditableCell(int row, int column) const {
    const RecordSet* records = activeRecordSet();
    const Field* field = fieldAt(column);
    if (!records || !field || (field->kind() == FieldKind::Memo && !showsText(field)) ||
        isBinaryKind(field->kind()) || !field->canModify())
        return false;
    return isRecordRow(row) || (row == 0 && records->isEmpty());
}

// Read live from the record set, whereas current_ is the row as of the last rebuild or sync.
int DbGridModel::currentRow() const {
    const RecordSet* records = activeRecordSet();
    return records && !records->isEmpty() ? records->currentIndex() : -1;
}

RecordState DbGridModel::state() const {
    return bound_ ? bound_->state() : RecordState::Inactive;
}

int DbGridModel::displayedRows() const {
    const RecordSet* records = activeRecordSet();
    return records ? std::max(records->recordCount(), 1) : 1;
}

int DbGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int DbGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(int(fields_.size()), 1);
}

QVariant DbGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.model() != this)
        return {};
    const Field* field = fieldAt(index.column());
    // Shown memos come first because they also answer the tooltip and accessibility roles, which
    // the check below turns away for other fields.
    if (showsText(field))
        return textData(*field, recordOf(index.row()), role);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const int record = recordOf(index.row());
    if (!field || record < 0)
        return QString();
    // Both sides are record numbers, not grid rows, so the test holds while shift_ is set.
    if (role == Qt::EditRole && record == currentRow())
        return field->editText();
    return field->displayTextAt(record);
}

QVariant DbGridModel::textData(const Field& field, int record, int role) const {
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole &&
        role != Qt::AccessibleTextRole)
        return {};
    if (record < 0)
        return QString();
    if (field.column() < 0)
        return QString();
    const QString text = record == currentRow()
                             ? field.editText()
                             : bound_->valueAt(record, field.column()).toString();
    if (role != Qt::DisplayRole)
        return text;
    // The first line; the view cuts it with … where the cell is narrower.
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    if (end < 0)
        return text;
    // For "one\r\ntwo" the break is at 4: left gives "one\r", the chop leaves "one", and the
    // ellipsis is added.
    QString first = text.left(end);
    if (first.endsWith(QLatin1Char('\r')))
        first.chop(1);
    return first + QChar(0x2026);
}

QVariant DbGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return QString(); // the indicator is drawn by the grid
    const Field* field = fieldAt(section);
    return field ? field->displayName() : QString();
}

Qt::ItemFlags DbGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this)
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (isEditableCell(index.row(), index.column()))
        result |= Qt::ItemIsEditable;
    return result;
}

void DbGridModel::rebuild() {
    beginResetModel();
    // The pointers into the record set are replaced inside the reset, together with rows_ and
    // current_, so the views ask again only once the new state is whole. The two signals follow
    // the reset so that their listeners find the new columns.
    bound_ = dataSource() ? dataSource()->recordSet() : nullptr;
    fields_.clear();
    if (activeRecordSet())
        for (const auto& field : bound_->fields())
            if (field->isVisible())
                fields_.push_back(field.get());
    rows_ = displayedRows();
    current_ = currentRow();
    endResetModel();
    Q_EMIT columnsRebuilt();
    Q_EMIT currentRecordChanged();
}

void DbGridModel::sync() {
    const int rows = displayedRows();
    const int previous = current_;
    // An empty set already shows a blank row, so its first new record leaves the count at 1 and
    // takes none of these branches; the repaint below is enough.
    if (rows == rows_ + 1 && state() == RecordState::Insert) {
        const int at = bound_->currentIndex();
        // shift_ lasts only for the begin call, during which views may still read the old rows.
        // rows_ changes between begin and end, as Qt requires.
        shift_ = {at, 1};
        beginInsertRows({}, at, at);
        shift_ = {};
        rows_ = rows;
        endInsertRows();
    } else if (rows == rows_ - 1 && previous >= 0 && previous < rows_) {
        // Only a delete or a dropped new record takes one record away: the current one.
        shift_ = {previous, -1};
        beginRemoveRows({}, previous, previous);
        shift_ = {};
        rows_ = rows;
        endRemoveRows();
    } else if (rows != rows_) {
        // Any other difference in the count cannot be pinned to one row, so everything is reset.
        beginResetModel();
        rows_ = rows;
        endResetModel();
    }
    current_ = currentRow();
    Q_EMIT dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
    // Only the indicator changes in the row titles: repaint where it was and where it is.
    for (int row : {previous, current_})
        if (row >= 0 && row < rows_)
            Q_EMIT headerDataChanged(Qt::Vertical, row, row);
    Q_EMIT currentRecordChanged();
}

void DbGridModel::activeChanged() {
    rebuild();
}

void DbGridModel::dataSetChanged() {
    sync();
}

void DbGridModel::scrolled() {
    sync();
}

void DbGridModel::editingChanged() {
    sync();
}

void DbGridModel::fieldChanged(const Field& field) {
    const auto it = std::find(fields_.begin(), fields_.end(), &field);
    const int row = currentRow();
    // A field that is not shown has no cell. The record set may also be ahead of rows_, and a row
    // the views have not heard of must not be announced.
    if (it == fields_.end() || row < 0 || row >= rows_)
        return;
    const QModelIndex cell = index(row, int(it - fields_.begin()));
    Q_EMIT dataChanged(cell, cell);
}

void DbGridModel::dataSourceDestroyed() noexcept {
    // Its record set may be going too: show the closed look. Without a data source the
    // rebuild reaches no record set, so nothing here raises.
    rebuild();
}

void DbGridModel::fieldOrderChanged() {
    rebuild();
}

void DbGridModel::updateData() {
    if (updateData_)
        updateData_();
}
