#pragma once

#include <QHeaderView>

class DbGridModel;

// The grid's record indicator column: an arrow at the current record while browsing,
// an I-beam while it is edited, an asterisk for a new record. A click on it asks for
// the record to be selected, as a click on a cell does.
class DbGridIndicator : public QHeaderView {
    Q_OBJECT
public:
    DbGridIndicator(DbGridModel& model, QWidget* parent);

Q_SIGNALS:
    void rowClicked(int row);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    DbGridModel& model_;
};
