#include "DbGrid.h"

#include "Appearance.h"
#include "ColumnShares.h"
#include "DataSource.h"
#include "DbGridDelegate.h"
#include "DbGridIndicator.h"
#include "DbGridModel.h"
#include "ErrorReport.h"
#include "Field.h"
#include "RecordCommand.h"
#include "RecordSet.h"

#include <QApplication>
#include <QCompleter>
#include <QFocusEvent>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

#include <algorithm>

namespace {

// A column without a field (the closed record set's) is as wide as a default column.
constexpr int untitledColumnWidth = 64;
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
    setTitleFont(Appearance::window());

    model_->setUpdateDataHandler([this] { writeCell(); });
    connect(model_, &DbGridModel::columnsRebuilt, this, [this] {
        layoutColumns();
        followRecordSet();
    });
    connect(model_, &DbGridModel::currentRecordChanged, this, [this] { followRecordSet(); });
    connect(titles, &QHeaderView::sectionResized, this, &DbGrid::columnResized);
    connect(titles, &QHeaderView::sectionMoved, this, &DbGrid::columnMoved);
    connect(indicator, &DbGridIndicator::rowClicked, this,
            [this](int row) { guarded([&] { selectCell(row, currentColumn()); }); });
    layoutColumns();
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
    return titleFont_;
}

void DbGrid::setTitleFont(const QFont& font) {
    titleFont_ = font;
    horizontalHeader()->setFont(font);
    layoutColumns();
}

QWidget* DbGrid::activeEditor() const {
    return state() == QAbstractItemView::EditingState ? editor_.data() : nullptr;
}

QLineEdit* DbGrid::cellEditor() const {
    return qobject_cast<QLineEdit*>(activeEditor());
}

bool DbGrid::isCellModified() const {
    return activeEditor() && typed_.isPending();
}

TypedText& DbGrid::cellTyping() {
    if (!activeEditor())
        typed_.clear(); // Qt closed the editor on its own, dropping the typing
    return typed_;
}

RecordSet* DbGrid::records() const {
    return model_->activeRecordSet();
}

int DbGrid::currentColumn() const {
    return std::clamp(column_, 0, model_->columnCount() - 1);
}

int DbGrid::currentDisplayRow() const {
    return std::max(model_->currentRow(), 0);
}

// ---- columns ------------------------------------------------------------------

void DbGrid::shareWidthPast(int designedWidth) {
    designedWidth_ = designedWidth;
    layoutColumns();
}

QString DbGrid::draggedKey(const Field& field) {
    return field.recordSet().name() + QLatin1Char('.') + field.fieldName();
}

void DbGrid::layoutColumns() {
    QScopedValueRollback<bool> guard(layingOut_, true);
    const QFontMetrics cells(font());
    const QFontMetrics titles(titleFont_);
    verticalHeader()->setDefaultSectionSize(cells.height() + 4);
    horizontalHeader()->setFixedHeight(titles.height() + 4);
    const int zero = cells.horizontalAdvance(QLatin1Char('0'));
    std::vector<int> widths;
    std::vector<bool> dragged;
    for (int column = 0; column < model_->columnCount(); ++column) {
        const Field* field = model_->fieldAt(column);
        int width = untitledColumnWidth;
        if (field)
            width = std::max(zero * field->displayWidth() + 4,
                             titles.horizontalAdvance(field->displayName()) + 4);
        widths.push_back(width);
        dragged.push_back(field && dragged_.contains(draggedKey(*field)));
    }
    const int added = designedWidth_ > 0 ? width() - designedWidth_ : 0;
    widths = ColumnShares::widths(widths, dragged, added);
    for (int column = 0; column < int(widths.size()); ++column)
        horizontalHeader()->resizeSection(column, widths[std::size_t(column)]);
}

void DbGrid::columnResized(int column, int, int newWidth) {
    if (layingOut_)
        return;
    guarded([&] {
        Field* field = model_->fieldAt(column);
        if (!field)
            return;
        // The width goes back into the field in whole average characters, so it
        // lasts as long as the field does: across searches and mode switches.
        const int average = std::max(QFontMetrics(font()).averageCharWidth(), 1);
        field->setDisplayWidth(std::max((newWidth + average / 2 - 3) / average, 1));
        dragged_.insert(draggedKey(*field));
        layoutColumns();
    });
}

void DbGrid::columnMoved(int column, int from, int to) {
    guarded([&] {
        // The titles go back to their places and the move is made in the fields'
        // order instead, so it lasts across searches and mode switches like a width.
        {
            const QSignalBlocker quiet(horizontalHeader());
            horizontalHeader()->moveSection(to, from);
        }
        RecordSet* set = records();
        Field* moved = model_->fieldAt(column);
        Field* target = model_->fieldAt(to);
        if (set && moved && target)
            set->moveField(set->indexOf(moved), set->indexOf(target));
    });
}

void DbGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        guarded([&] { layoutColumns(); });
    // A new palette brings a new base colour for the unfocused current cell to match.
    if (event->type() == QEvent::PaletteChange)
        guarded([&] { markCurrentCellOnlyWithFocus(); });
}

void DbGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    if (designedWidth_ > 0)
        guarded([&] { layoutColumns(); });
}

void DbGrid::markCurrentCellOnlyWithFocus() {
    QPalette colours = palette();
    const QColor base = colours.color(QPalette::Inactive, QPalette::Base);
    if (colours.color(QPalette::Inactive, QPalette::Highlight) == base)
        return;
    colours.setColor(QPalette::Inactive, QPalette::Highlight, base);
    setPalette(colours);
    Appearance::setTextColour(*this, QPalette::HighlightedText, Appearance::purple(),
                              {QPalette::Inactive});
}

// ---- following the record set ---------------------------------------------------

void DbGrid::followRecordSet() {
    column_ = currentColumn();
    const QModelIndex cell = model_->index(currentDisplayRow(), column_);
    if (!cell.isValid())
        return;
    if (cell != currentIndex())
        selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
    scrollTo(cell);
    verticalHeader()->viewport()->update();
}

// ---- keys and mouse ---------------------------------------------------------------

void DbGrid::keyPressEvent(QKeyEvent* event) {
    bool taken = true;
    guarded([&] { taken = handleKey(event); });
    event->setAccepted(taken);
}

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
                finishEditing();
                set->first();
            }
        } else {
            moveToColumn(0);
        }
        return true;
    case Qt::Key_End:
        if (ctrl) {
            if (RecordSet* set = records()) {
                finishEditing();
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
            finishEditing();
        else
            openEditor(nullptr);
        return true;
    case Qt::Key_Escape:
        escape();
        return true;
    default:
        break;
    }
    const QString text = event->text();
    if (text.isEmpty() || !text.front().isPrint() ||
        (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    if (!activeEditor())
        openEditor(event);
    return true;
}

void DbGrid::inputMethodEvent(QInputMethodEvent* event) {
    guarded([&] {
        if (!activeEditor() &&
            (!event->commitString().isEmpty() || !event->preeditString().isEmpty()))
            openEditor(nullptr);
        if (QWidget* editor = activeEditor())
            QCoreApplication::sendEvent(editor, event);
    });
}

void DbGrid::mousePressEvent(QMouseEvent* event) {
    guarded([&] {
        const QModelIndex cell = indexAt(event->position().toPoint());
        if (cell.isValid() && event->button() == Qt::LeftButton)
            selectCell(cell.row(), cell.column());
    });
}

void DbGrid::mouseMoveEvent(QMouseEvent*) {}

void DbGrid::mouseReleaseEvent(QMouseEvent*) {}

void DbGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    guarded([&] {
        const QModelIndex cell = indexAt(event->position().toPoint());
        if (!cell.isValid() || event->button() != Qt::LeftButton)
            return;
        selectCell(cell.row(), cell.column());
        if (!activeEditor())
            openEditor(nullptr);
    });
}

bool DbGrid::eventFilter(QObject* object, QEvent* event) {
    if (object != editor_)
        return QTableView::eventFilter(object, event);
    // The keys the grid acts on, also when they are typed into the cell editor.
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        if (isGridKey(static_cast<QKeyEvent*>(event)) &&
            !DbGridDelegate::editorTakes(editor_, static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        return false;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!isGridKey(key) || DbGridDelegate::editorTakes(editor_, key))
            return false;
        guarded([&] { handleKey(key); });
        return true;
    }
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
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    QWidget* now = QApplication::focusWidget();
    if (now && (now == this || isAncestorOf(now)))
        return; // from the grid to its editor or back
    RecordSet* set = records();
    if (!set)
        return;
    // A new record that nothing went into is dropped when the grid is left.
    if (cellTyping().isUntouchedNewRecord(*set)) {
        discardEditor();
        set->cancel();
        return;
    }
    finishEditing();
}

void DbGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableView::closeEditor(editor, hint);
    if (editor == editor_) {
        editor_ = nullptr;
        typed_.clear();
    }
}

// ---- moving -------------------------------------------------------------------------

void DbGrid::moveUp() {
    RecordSet* set = records();
    if (!set)
        return;
    if (cellTyping().isUntouchedNewRecord(*set) && set->currentIndex() == set->recordCount() - 1) {
        discardEditor();
        set->cancel();
        return;
    }
    finishEditing();
    set->prior();
}

void DbGrid::moveDown() {
    RecordSet* set = records();
    if (!set)
        return;
    if (cellTyping().isUntouchedNewRecord(*set)) {
        if (set->currentIndex() == set->recordCount() - 1)
            return; // the untouched new record at the end stays as it is
        discardEditor();
        set->cancel();
        return;
    }
    finishEditing();
    if (set->currentIndex() >= set->recordCount() - 1 && set->canModify())
        set->append();
    else
        set->next();
}

void DbGrid::movePage(int direction) {
    RecordSet* set = records();
    if (!set || set->isEmpty())
        return;
    finishEditing();
    const int rowHeight = std::max(verticalHeader()->defaultSectionSize(), 1);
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
        row = rowAt(height - 1);
        if (row < 0)
            row = model_->rowCount() - 1;
        else if (rowViewportPosition(row) + rowHeight(row) > height && row > rowAt(0))
            --row; // only partly in view
    }
    if (row < 0)
        return;
    finishEditing();
    set->moveTo(std::clamp(row, 0, set->recordCount() - 1));
}

void DbGrid::moveToColumn(int column) {
    if (column < 0 || column >= model_->columnCount() || column == currentColumn())
        return;
    finishEditing();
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
    finishEditing();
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
    finishEditing();
    set->insert();
}

void DbGrid::deleteRecord() {
    RecordSet* set = records();
    if (!set || !hasRecordToDelete(*set) || !confirmDelete(*set))
        return;
    discardEditor();
    set->remove();
}

void DbGrid::openEditor(QKeyEvent* key) {
    if (!records() || !model_->isEditableCell(currentDisplayRow(), currentColumn()))
        return;
    // Auto-edit: the record set edits (or, without records, inserts) before the typing.
    if (!dataSource()->edit())
        return;
    followRecordSet();
    const QModelIndex cell = model_->index(currentDisplayRow(), currentColumn());
    typed_.clear();
    if (!QAbstractItemView::edit(cell, QAbstractItemView::AllEditTriggers, nullptr))
        return;
    editor_ = indexWidget(cell);
    editorColumn_ = cell.column();
    if (!editor_)
        return;
    editor_->installEventFilter(this);
    offerChoices();
    if (key)
        QCoreApplication::sendEvent(editor_, key);
}

void DbGrid::setChoices(const QString& fieldName, const QStringList& choices) {
    choices_.insert(fieldName.toLower(), choices);
}

void DbGrid::offerChoices() {
    const Field* field = model_->fieldAt(editorColumn_);
    if (!field)
        return;
    const auto found = choices_.constFind(field->fieldName().toLower());
    if (found == choices_.constEnd() || found->isEmpty())
        return;
    auto* lineEditor = qobject_cast<QLineEdit*>(editor_);
    if (!lineEditor)
        return;
    auto* completer = new QCompleter(*found, lineEditor);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    // A chosen text is typing like any other.
    connect(completer, qOverload<const QString&>(&QCompleter::activated), this,
            [this] { markCellTyped(); });
    connect(completer, qOverload<const QString&>(&QCompleter::highlighted), this,
            [this] { markCellTyped(); });
    lineEditor->setCompleter(completer);
}

void DbGrid::writeCell() {
    QWidget* editor = activeEditor();
    Field* field = editor ? model_->fieldAt(editorColumn_) : nullptr;
    if (!field)
        return;
    // A refused text stays for the user to correct; the focus stays in the grid.
    typed_.writeBack(
        *editor, [&] { field->setText(DbGridDelegate::textOf(editor)); },
        [editor] { DbGridDelegate::selectAllOf(editor); });
}

void DbGrid::finishEditing() {
    if (!activeEditor())
        return;
    writeCell();
    discardEditor();
}

void DbGrid::discardEditor() {
    if (QWidget* editor = activeEditor()) {
        typed_.clear();
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void DbGrid::escape() {
    // The cell shows the record's value again after the first Escape.
    cellTyping().escape(records(), [this] { discardEditor(); });
}
