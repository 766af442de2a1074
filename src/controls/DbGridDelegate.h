#pragma once

#include <QStyledItemDelegate>

class DbGrid;
class QKeyEvent;

// Makes the grid's cell editors: an edit box without a frame that holds a text column
// to its size in GB2312 bytes, as the edit boxes do, or, for a memo whose text the grid
// shows, a multi-line box in which Enter starts a new line. Writing the text into the
// field is the grid's, never Qt's own commit, so the editor's keys and focus are left to
// the grid.
class DbGridDelegate : public QStyledItemDelegate {
public:
    explicit DbGridDelegate(DbGrid* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // The text typed into an editor this delegate made.
    static QString textOf(const QWidget* editor);
    // Marks the whole text of the editor for typing over.
    static void selectAllOf(QWidget* editor);
    // Whether `key` belongs to the editor rather than to the grid: in a multi-line box,
    // Enter starts a line and the arrows move between lines; Ctrl+Enter still leaves it.
    static bool editorTakes(const QWidget* editor, const QKeyEvent* key);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    DbGrid* grid_;
};
