#include "DbGridDelegate.h"

#include "ByteLimit.h"
#include "DbGrid.h"
#include "DbGridModel.h"
#include "Field.h"
#include "FieldKind.h"

#include <QLineEdit>

DbGridDelegate::DbGridDelegate(DbGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

QWidget* DbGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    const Field* field = grid_->gridModel()->fieldAt(index.column());
    if (field && isTextKind(field->kind()) && field->size() > 0) {
        auto* limit = new ByteLimitValidator(editor);
        limit->setLimit(field->size());
        editor->setValidator(limit);
        QObject::connect(editor, &QLineEdit::textChanged, limit,
                         &ByteLimitValidator::setTextBefore);
    }
    return editor;
}

void DbGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (grid_->isCellModified())
        return; // typing is never overwritten
    // A stored value shows whole, even beyond the input limit.
    auto* lineEdit = static_cast<QLineEdit*>(editor);
    const QValidator* limit = lineEdit->validator();
    lineEdit->setValidator(nullptr);
    lineEdit->setText(index.data(Qt::EditRole).toString());
    lineEdit->setValidator(limit);
}

void DbGridDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {}

bool DbGridDelegate::eventFilter(QObject* object, QEvent* event) {
    // Qt's own handling would commit and close the editor on Tab, Enter, Escape and the
    // loss of the focus.
    return QObject::eventFilter(object, event);
}
