#pragma once

#include "DataLink.h"
#include "RecordState.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>
#include <vector>

class DataSource;
class Field;
class RecordSet;

// The grid's view of the record set its data source holds. It keeps no rows: every
// cell is read from the record set when it is painted. The columns are the visible
// fields, remade whenever the data source becomes active or is re-bound. A record set
// without records shows one blank row; a closed one a single untitled column too.
class DbGridModel : public QAbstractTableModel, public DataLink {
    Q_OBJECT
public:
    explicit DbGridModel(QObject* parent = nullptr);
    ~DbGridModel() override;

    void setDataSource(DataSource* source);
    // Lets go of the data source and of the update handler, as the grid does on its way
    // out. Never raises: no record set is reached, only the views hear the reset.
    void release() noexcept;
    // The record set the data source holds, when it is open.
    RecordSet* activeRecordSet() const;

    // The field shown in a column; null for the untitled column of a closed record set.
    Field* fieldAt(int column) const;
    // Shows the text of the memo field `fieldName` in its cells, where the grid would show
    // (MEMO): the first line, whole in a tooltip and to screen readers, and edited in place.
    void showText(const QString& fieldName);
    // Whether `field` is a memo whose text this grid shows.
    bool showsText(const Field* field) const;
    // Whether a row stands for a record (and is not the blank row of an empty set).
    bool isRecordRow(int row) const;
    // Whether the cell can take typing: a record's (or the empty set's blank) row in a
    // column whose field can be changed and is not a memo, unless its text is shown.
    bool isEditableCell(int row, int column) const;
    // The record the indicator marks, or -1.
    int currentRow() const;
    RecordState state() const;
    // Called when the record set asks for pending text (before a post or a move): the
    // grid writes its cell editor there. It may throw to stop the command.
    void setUpdateDataHandler(std::function<void()> handler) { updateData_ = std::move(handler); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // DataLink
    void activeChanged() override;
    void dataSetChanged() override;
    void scrolled() override;
    void editingChanged() override;
    void fieldChanged(const Field& field) override;
    void updateData() override;
    void fieldOrderChanged() override;
    void dataSourceDestroyed() noexcept override;

Q_SIGNALS:
    // The columns were made anew from the fields.
    void columnsRebuilt();
    // The current record or the record set's state may have changed.
    void currentRecordChanged();

private:
    void rebuild();
    // Brings the rows in line with the record set after a notice, as a row inserted or
    // removed where one record came or went, so a large grid is not laid out anew.
    void sync();
    int displayedRows() const;
    // A cell of a memo whose text is shown: `role`'s view of `record`'s text.
    QVariant textData(const Field& field, int record, int role) const;
    // The record set's row that a grid row shows, or -1 for a blank row.
    int recordOf(int row) const;

    RecordSet* bound_ = nullptr;
    std::vector<Field*> fields_;
    int rows_ = 1;
    int current_ = -1;
    // Rows from `at` on are shifted by `by` records while a change is announced.
    struct Shift {
        int at = -1;
        int by = 0;
    } shift_;
    std::function<void()> updateData_;
    QStringList textShown_;
};
