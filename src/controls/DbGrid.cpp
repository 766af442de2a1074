/*
 * Turns keys, input method text and mouse clicks into moves and edits on the record set, and keeps
 * Qt's current cell in step with it. The record set decides the row and column_ remembers the
 * column; followRecordSet() brings both into the view whenever the model signals a change. Editing
 * goes through openEditor(), which has the data source start an edit before cellEditor_ opens a
 * widget on the cell. Grid keys pressed in that widget come back through eventFilter() to the same
 * handleKey() that keyPressEvent() uses. Leaving the grid ends in focusLeft(), which writes the
 * typing or drops an untouched new record.
 */
#include "DbGrid.h"

#include "Appearance.h"
#include "DataSource.h"
#include "DbGridColumns.h"
#include "DbGridDelegate.h"
#include "DbGridIndicator.h"
#include "DbGridModel.h"
#include "ErrorReport.h"
#include "RecordSet.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace {

constexpr int indicatorWidth = 12;

bool isMove(const QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

// The keys that the cell editor leaves to the grid; the others (Left, Right, Home, End,
// typing) edit the text.
bool isGridKey(const QKeyEvent* key) {
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    if (isMove(key))
        return true;
    // With Shift or Ctrl, Insert stays with the editor for copy and paste, and plain Delete, Home
    // and End stay for the text. Ctrl+Delete, Ctrl+Home and Ctrl+End act on records and go to the
    // grid.
    switch (key->key()) {
    case Qt::Key_Insert:
        return !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier));
    case Qt::Key_Delete:
    case Qt::Key_Home:
    case Qt::Key_End:
        return modifiers & Qt::ControlModifier;
    default:
        return false;
    }
}

} // namespace

DbGrid::DbGrid(QWidget* parent) : QTableView(parent), model_(new DbGridModel(this)) {
    auto* indicator = new DbGridIndicator(*model_, this);
    setVerticalHeader(indicator);
    setModel(model_);
    setItemDelegate(new DbGridDelegate(this));
    // The view never opens an editor by itself; openEditor() does it, so that the record set is
    // already editing when the widget appears.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setAutoScroll(false);

    QHeaderView* titles = horizontalHeader();
    titles->setSectionsClickable(false);
    titles->setHighlightSections(false);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    // A dragged title does not stay moved in the header: DbGridColumns puts it back and moves the
    // field instead.
    titles->setSectionsMovable(true);
    titles->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titles->setStretchLastSection(false);
    titles->setMinimumSectionSize(1);
    verticalHeader()->setFixedWidth(indicatorWidth);

    // The cells draw in the page's font; text and titles are purple like the window's.
    Appearance::setTextColour(*this, QPalette::Text, Appearance::purple());
    Appearance::setTextColour(*this, QPalette::ButtonText, Appearance::purple());
    // The current cell is marked only while the grid has the focus; the indicator
    // shows the current record at all times.
    markCurrentCellOnlyWithFocus();
    // Must exist before setTitleFont() and the model's signals below, which go straight to it.
    columns_ = std::make_unique<DbGridColumns>(*this, *model_);
    setTitleFont(Appearance::window());

    model_->setUpdateDataHandler([this] { cellEditor_.write(); });
    // Widths are laid out before the scroll to the current cell, which depends on them.
    connect(model_, &DbGridModel::columnsRebuilt, this, [this] {
        columns_->layOut();
        followRecordSet();
    });
    connect(model_, &DbGridModel::currentRecordChanged, this, [this] { followRecordSet(); });
    connect(indicator, &DbGridIndicator::rowClicked, this,
            [this](int row) { guarded([&] { selectCell(row, currentColumn()); }); });
    columns_->layOut();
}

DbGrid::~DbGrid() {
    // The data source must not call into a grid that is going away, and the grid does
    // not follow the model's last reset.
    disconnect(model_, &DbGridModel::columnsRebuilt, this, nullptr);
    disconnect(model_, &DbGridModel::currentRecordChanged, this, nullptr);
    model_->release();
}

DataSource* DbGrid::dataSource() const {
    return model_->dataSource();
}

void DbGrid::setDataSource(DataSource* source) {
    model_->setDataSource(source);
}

QFont DbGrid::titleFont() const {
    return columns_->titleFont();
}

void DbGrid::setTitleFont(const QFont& font) {
    columns_->setTitleFont(font);
}

QLineEdit* DbGrid::cellEditor() const {
    return qobject_cast<QLineEdit*>(activeEditor());
}

RecordSet* DbGrid::records() const {
    return model_->activeRecordSet();
}

int DbGrid::currentColumn() const {
    // column_ can be left over from a wider record set: with column_ 5 and three columns the
    // result is 2. std::clamp needs a lower bound no greater than the upper, so the model must
    // have at least one column.
    return std::clamp(column_, 0, model_->columnCount() - 1);
}

int DbGrid::currentDisplayRow() const {
    return std::max(model_->currentRow(), 0);
}

// ---- looks and columns -----------------------------------------------------------

void DbGrid::shareWidthPast(int designedWidth) {
    columns_->shareWidthPast(designedWidth);
}

void DbGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        guarded([&] { columns_->layOut(); });
    // A new palette brings a new base colour for the unfocused current cell to match.
    if (event->type() == QEvent::PaletteChange)
        guarded([&] { markCurrentCellOnlyWithFocus(); });
}

void DbGrid::resizeEvent(QResizeEvent* event) {
    // layOut() shares out the view's width past the designed one, so it runs again on each resize:
    // designed for 600 and now 680 wide, the columns get 80 more.
    QTableView::resizeEvent(event);
    if (columns_->sharesWidth())
        guarded([&] { columns_->layOut(); });
}

void DbGrid::markCurrentCellOnlyWithFocus() {
    QPalette colours = palette();
    const QColor base = colours.color(QPalette::Inactive, QPalette::Base);
    // setPalette() below raises another PaletteChange, which comes back here through
    // changeEvent(). This test ends that round, since the highlight then equals the base.
    if (colours.color(QPalette::Inactive, QPalette::Highlight) == base)
        return;
    colours.setColor(QPalette::Inactive, QPalette::Highlight, base);
    setPalette(colours);
    Appearance::setTextColour(*this, QPalette::HighlightedText, Appearance::purple(),
                              {QPalette::Inactive});
}

// ---- following the record set ---------------------------------------------------

void DbGrid::followRecordSet() {
    // Stores the clamped column, so after a switch to fewer columns the grid stays on the last one
    // instead of jumping back later.
    column_ = currentColumn();
    const QModelIndex cell = model_->index(currentDisplayRow(), column_);
    if (!cell.isValid())
        return;
    if (cell != currentIndex())
        selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
    // Done even when the cell is unchanged, because a new layout can have moved it out of sight.
    scrollTo(cell);
    verticalHeader()->viewport()->update();
}

// ---- keys and mouse ---------------------------------------------------------------

void DbGrid::keyPressEvent(QKeyEvent* event) {
    // If handleKey() throws, the assignment never happens and the key still counts as taken, so it
    // does not go on to the parent widget.
    bool taken = true;
    guarded([&] { taken = handleKey(event); });
    event->setAccepted(taken);
}

// Returns false only for keys that have no meaning here, which then pass to the parent. A key that
// is known but can do nothing at the moment still returns true.
bool DbGrid::handleKey(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Up:
        ctrl ? moveToVisible(true) : moveUp();
        return true;
    case Qt::Key_Down:
        ctrl ? moveToVisible(false) : moveDown();
        return true;
    case Qt::Key_PageUp:
        ctrl ? moveToVisible(true) : movePage(-1);
        return true;
    case Qt::Key_PageDown:
        ctrl ? moveToVisible(false) : movePage(1);
        return true;
    case Qt::Key_Home:
        if (ctrl) {
            if (RecordSet* set = records()) {
                // The typing goes into its field while its record is still current. If the field
                // refuses the text, the exception skips the move and the user stays on the record.
                cellEditor_.finish();
                set->first();
            }
        } else {
            moveToColumn(0);
        }
        return true;
    case Qt::Key_End:
        if (ctrl) {
            if (RecordSet* set = records()) {
                cellEditor_.finish();
                set->last();
            }
        } else {
            moveToColumn(model_->columnCount() - 1);
        }
        return true;
    case Qt::Key_Left:
        moveToColumn(currentColumn() - 1);
        return true;
    case Qt::Key_Right:
        moveToColumn(currentColumn() + 1);
        return true;
    case Qt::Key_Tab:
        shift ? tabBackward() : tabForward();
        return true;
    case Qt::Key_Backtab:
        tabBackward();
        return true;
    case Qt::Key_Insert:
        if (!(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
            insertRecord();
        return true;
    case Qt::Key_Delete:
        // Delete without Ctrl is taken but deletes nothing, so a record cannot be lost to a plain
        // key press.
        if (ctrl)
            deleteRecord();
        return true;
    case Qt::Key_F2:
        if (!activeEditor())
            openEditor(nullptr);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (activeEditor())
            cellEditor_.finish();
        else
            openEditor(nullptr);
        return true;
    case Qt::Key_Escape:
        cellEditor_.escape(records());
        return true;
    default:
        break;
    }
    // Only a printable character without Ctrl, Alt or Meta starts typing: "a" or Shift+A opens the
    // editor, while Ctrl+S returns false and travels on.
    const QString text = event->text();
    if (text.isEmpty() || !text.front().isPrint() ||
        (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // The key event is handed along so that the character which opened the editor is also its
    // first input.
    if (!activeEditor())
        openEditor(event);
    return true;
}

void DbGrid::inputMethodEvent(QInputMethodEvent* event) {
    guarded([&] {
        // A composition may begin with preedit text alone, so either kind of text opens the
        // editor. The same event is then forwarded, or the start of the composition would be lost.
        if (!activeEditor() &&
            (!event->commitString().isEmpty() || !event->preeditString().isEmpty()))
            openEditor(nullptr);
        if (QWidget* editor = activeEditor())
            QCoreApplication::sendEvent(editor, event);
    });
}

// QTableView's own handler is not called, so clicks change the current cell only through
// selectCell().
void DbGrid::mousePressEvent(QMouseEvent* event) {
    guarded([&] {
        const QModelIndex cell = indexAt(event->position().toPoint());
        if (cell.isValid() && event->button() == Qt::LeftButton)
            selectCell(cell.row(), cell.column());
    });
}

// Left empty together with the release handler, so that dragging does not start Qt's own
// selection.
void DbGrid::mouseMoveEvent(QMouseEvent*) {}

void DbGrid::mouseReleaseEvent(QMouseEvent*) {}

void DbGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    guarded([&] {
        const QModelIndex cell = indexAt(event->position().toPoint());
        if (!cell.isValid() || event->button() != Qt::LeftButton)
            return;
        // openEditor() works on the current cell, not on the clicked one, so the clicked cell has
        // to become current first.
        selectCell(cell.row(), cell.column());
        if (!activeEditor())
            openEditor(nullptr);
    });
}

bool DbGrid::eventFilter(QObject* object, QEvent* event) {
    QWidget* editor = cellEditor_.widget();
    if (!editor || object != editor)
        return QTableView::eventFilter(object, event);
    // The keys the grid acts on, also when they are typed into the cell editor.
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        if (isGridKey(static_cast<QKeyEvent*>(event)) &&
            !DbGridDelegate::editorTakes(editor, static_cast<QKeyEvent*>(event))) {
            // Accepting the override makes Qt deliver the key as an ordinary KeyPress, handled
            // below, instead of firing a shortcut bound to it.
            event->accept();
            return true;
        }
        return false;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!isGridKey(key) || DbGridDelegate::editorTakes(editor, key))
            return false;
        guarded([&] { handleKey(key); });
        return true;
    }
    // Returning false lets the editor process its own loss of focus as well.
    case QEvent::FocusOut:
        guarded([&] { focusLeft(static_cast<QFocusEvent*>(event)); });
        return false;
    default:
        return false;
    }
}

void DbGrid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    guarded([&] { focusLeft(event); });
}

void DbGrid::focusLeft(QFocusEvent* event) {
    // Switching windows or opening a popup menu is not leaving the grid, so the editor and its
    // typing stay.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    QWidget* now = QApplication::focusWidget();
    if (now && (now == this || isAncestorOf(now)))
        return; // from the grid to its editor or back
    RecordSet* set = records();
    if (!set)
        return;
    // A new record that nothing went into is dropped when the grid is left.
    if (cellEditor_.typing().isUntouchedNewRecord(*set)) {
        // The editor is closed before cancel() takes away the record it was opened on.
        cellEditor_.discard();
        set->cancel();
        return;
    }
    // Only the cell is finished here; this function does not ask the record set to post the
    // record.
    cellEditor_.finish();
}

void DbGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Closings asked for by discard() and those Qt starts itself both pass here, so cellEditor_
    // learns of either.
    QTableView::closeEditor(editor, hint);
    cellEditor_.closed(editor);
}

void DbGrid::openEditor(QKeyEvent* key) {
    // Checked before edit(), so a key on a cell that cannot be edited does not put the record into
    // editing.
    if (!records() || !model_->isEditableCell(currentDisplayRow(), currentColumn()))
        return;
    // Auto-edit: the record set edits (or, without records, inserts) before the typing.
    if (!dataSource()->edit())
        return;
    // Starting the edit may insert or reload a record, so the row is read again and the index made
    // only afterwards.
    followRecordSet();
    cellEditor_.open(model_->index(currentDisplayRow(), currentColumn()), key);
}
