#pragma once

#include "DbGridCellEditor.h"

#include <QStringList>
#include <QTableView>

#include <memory>

class DataSource;
class DbGridColumns;
class DbGridModel;
class QLineEdit;
class RecordSet;

// A grid over the record set that its data source holds. Its columns are that record
// set's visible fields, with titles and widths taken from the fields; the record
// indicator marks the current record. The keys and the mouse work on the record set:
// moving, appending below the last record, inserting, deleting after a question, and
// editing a cell in place through the field's own text conversion.
class DbGrid : public QTableView {
    Q_OBJECT
public:
    explicit DbGrid(QWidget* parent = nullptr);
    ~DbGrid() override;

    DataSource* dataSource() const;
    void setDataSource(DataSource* source);
    DbGridModel* gridModel() const { return model_; }

    // Past `designedWidth` the columns share the added width in proportion to their
    // widths; a column the user dragged keeps its width. Without it they keep theirs.
    void shareWidthPast(int designedWidth);

    // The title row's font; the cells use the grid's own font.
    QFont titleFont() const;
    void setTitleFont(const QFont& font);

    // The texts a cell editor of the field `fieldName` offers as the typing begins; any
    // other text may still be typed.
    void setChoices(const QString& fieldName, const QStringList& choices) {
        cellEditor_.setChoices(fieldName, choices);
    }

    // The open cell editor, or null: an edit box, or a multi-line one for a memo's text.
    QWidget* activeEditor() const { return cellEditor_.active(); }
    // The open cell editor when it is an edit box, or null.
    QLineEdit* cellEditor() const;
    // Whether the open cell editor holds typing not yet written into its field.
    bool isCellModified() const { return cellEditor_.isModified(); }
    // The user changed the open cell editor's text.
    void markCellTyped() { cellEditor_.markTyped(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // The cell editor opens and closes through the view's own editing.
    friend class DbGridCellEditor;

    // Unfocused, the current cell looks like the others: highlight in the base colour.
    void markCurrentCellOnlyWithFocus();
    // The keys the grid acts on, also when they are typed into the cell editor. True
    // when the key was taken.
    bool handleKey(QKeyEvent* event);
    // The cell editor lost the focus, or the grid itself did.
    void focusLeft(QFocusEvent* event);

    RecordSet* records() const;
    int currentColumn() const;
    // The row that shows the current record (the blank row when there is none).
    int currentDisplayRow() const;
    void followRecordSet();

    // Moving.
    void moveUp();
    void moveDown();
    void movePage(int direction);
    void moveToVisible(bool top);
    void moveToColumn(int column);
    void tabForward();
    void tabBackward();
    void selectCell(int row, int column);

    // Changing.
    void insertRecord();
    void deleteRecord();
    // Opens the editor on the current cell; the record set starts an edit first.
    // `key` (a typed character) is passed on to the editor.
    void openEditor(QKeyEvent* key);

    DbGridModel* model_;
    DbGridCellEditor cellEditor_{*this};
    std::unique_ptr<DbGridColumns> columns_;
    int column_ = 0;
};
