/*
 * Paints the mark of the current record into a vertical header and turns a mouse press into
 * rowClicked. The row and the shape are read from the model at each paint, so no state is kept
 * here and a changed record needs only a repaint of the sections concerned.
 */
#include "DbGridIndicator.h"

#include "DbGridModel.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

DbGridIndicator::DbGridIndicator(DbGridModel& model, QWidget* parent)
    : QHeaderView(Qt::Vertical, parent), model_(model) {
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(false);
    setHighlightSections(false);
}

void DbGridIndicator::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    // The style may leave the painter clipped to the (empty) label of a narrow section.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    // The current record's row; the blank row when there is none.
    if (!model_.activeRecordSet() || logicalIndex != std::max(model_.currentRow(), 0))
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(Qt::black);
    painter->setBrush(Qt::black);
    const QPoint c = rect.center();
    switch (model_.state()) {
    case RecordState::Edit:
        painter->drawLine(c.x(), c.y() - 4, c.x(), c.y() + 4);
        painter->drawLine(c.x() - 2, c.y() - 5, c.x() + 2, c.y() - 5);
        painter->drawLine(c.x() - 2, c.y() + 5, c.x() + 2, c.y() + 5);
        break;
    case RecordState::Insert:
        painter->drawLine(c.x(), c.y() - 4, c.x(), c.y() + 4);
        painter->drawLine(c.x() - 4, c.y(), c.x() + 4, c.y());
        painter->drawLine(c.x() - 3, c.y() - 3, c.x() + 3, c.y() + 3);
        painter->drawLine(c.x() - 3, c.y() + 3, c.x() + 3, c.y() - 3);
        break;
    default: {
        // With the centre at (10, 10) the corners are (8, 6), (8, 14) and (12, 10): an arrow
        // pointing right.
        const QPoint points[] = {
            {c.x() - 2, c.y() - 4}, {c.x() - 2, c.y() + 4}, {c.x() + 2, c.y()}};
        painter->drawPolygon(points, 3);
    }
    }
    painter->restore();
}

// The base class is not called, so the header starts no selection or resizing of its own. Below
// the last row logicalIndexAt gives -1 and no signal goes out.
void DbGridIndicator::mousePressEvent(QMouseEvent* event) {
    const int row = logicalIndexAt(event->position().toPoint());
    if (row >= 0)
        Q_EMIT rowClicked(row);
}

// Empty like the two handlers below, since the press has already done all there is to do.
void DbGridIndicator::mouseMoveEvent(QMouseEvent*) {}

void DbGridIndicator::mouseReleaseEvent(QMouseEvent*) {}

void DbGridIndicator::mouseDoubleClickEvent(QMouseEvent*) {}
