#pragma once

#include <QStyledItemDelegate>

class DbGrid;

// Makes the grid's cell editors: an edit box without a frame that holds a text column
// to its size in GB2312 bytes, as the edit boxes do. Writing the text into the field is
// the grid's, never Qt's own commit, so the editor's keys and focus are left to the grid.
class DbGridDelegate : public QStyledItemDelegate {
public:
    explicit DbGridDelegate(DbGrid* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    DbGrid* grid_;
};
