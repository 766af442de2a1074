#include "DbGridDelegate.h"

#include "ByteLimit.h"
#include "DbGrid.h"
#include "DbGridModel.h"
#include "Field.h"

#include <QLineEdit>

DbGridDelegate::DbGridDelegate(DbGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

QWidget* DbGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    const Field* field = grid_->gridModel()->fieldAt(index.column());
    ByteLimitValidator::attach(*editor, field ? ByteLimitValidator::limitOf(*field) : 0,
                               [grid = grid_] { grid->markCellTyped(); });
    return editor;
}

void DbGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (grid_->isCellModified())
        return; // typing is never overwritten
    ByteLimitValidator::showWhole(*static_cast<QLineEdit*>(editor),
                                  index.data(Qt::EditRole).toString());
}

void DbGridDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {}

bool DbGridDelegate::eventFilter(QObject* object, QEvent* event) {
    // Qt's own handling would commit and close the editor on Tab, Enter, Escape and the
    // loss of the focus.
    return QObject::eventFilter(object, event);
}
