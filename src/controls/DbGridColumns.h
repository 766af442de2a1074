#pragma once

#include <QFont>
#include <QObject>
#include <QSet>
#include <QString>

class DbGridModel;
class Field;
class QTableView;

// The columns of a grid: each as wide as its field's width in characters and at least its
// title, sharing the width past the designed one. A width or order the user drags goes
// into the fields, so it lasts as long as they do: across searches and mode switches.
class DbGridColumns : public QObject {
public:
    DbGridColumns(QTableView& view, DbGridModel& model);

    // The title row's font; the cells use the grid's own font.
    const QFont& titleFont() const { return titleFont_; }
    void setTitleFont(const QFont& font);

    // Past `designedWidth` the columns share the added width in proportion to their
    // widths; a column the user dragged keeps its width. Without it they keep theirs.
    void shareWidthPast(int designedWidth);
    bool sharesWidth() const { return designedWidth_ > 0; }

    // Lays the columns out again, after their fields, the grid's font or width changed.
    void layOut();

private:
    void resized(int column, int oldWidth, int newWidth);
    void moved(int column, int from, int to);
    // Names the field, for the columns dragged.
    static QString draggedKey(const Field& field);

    QTableView& view_;
    DbGridModel& model_;
    bool layingOut_ = false;
    QFont titleFont_;
    int designedWidth_ = 0;
    // The fields whose columns the user dragged, by record set and field name.
    QSet<QString> dragged_;
};
