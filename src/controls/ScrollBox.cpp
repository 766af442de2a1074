#include "ScrollBox.h"

#include "ErrorReport.h"

#include <QApplication>
#include <QScrollBar>

ScrollBox::ScrollBox(QWidget* parent) : QScrollArea(parent) {
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setTracking(false);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { guarded([&] { focusChanged(now); }); });
}

ScrollBox::~ScrollBox() {
    // The controls inside give up the focus while they are destroyed after this.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

bool ScrollBox::focusNextPrevChild(bool next) {
    // QScrollArea's own version scrolls the new focus into view with a margin of 50.
    return QWidget::focusNextPrevChild(next);
}

void ScrollBox::resizeEvent(QResizeEvent* event) {
    // The bar stands beside the content and never over it, so whether the content shows
    // whole does not depend on the bar.
    const bool whole = widget() && maximumViewportSize().height() >= widget()->minimumHeight();
    setVerticalScrollBarPolicy(whole ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    QScrollArea::resizeEvent(event);
}

void ScrollBox::focusChanged(QWidget* now) {
    QWidget* content = widget();
    if (!now || !content || !content->isAncestorOf(now))
        return;
    QWidget* control = now;
    while (control->parentWidget() != content)
        control = control->parentWidget();
    scrollInView(control);
}

void ScrollBox::scrollInView(QWidget* control) {
    QWidget* content = widget();
    if (!content || !content->isAncestorOf(control))
        return;
    const QRect bounds(control->mapTo(content, QPoint(0, 0)), control->size());
    QScrollBar* bar = verticalScrollBar();
    const int top = bar->value();
    const int visible = viewport()->height();
    if (bounds.top() < top)
        bar->setValue(bounds.top());
    else if (bounds.top() + bounds.height() > top + visible)
        bar->setValue(bounds.height() > visible ? bounds.top()
                                                : bounds.top() + bounds.height() - visible);
}
