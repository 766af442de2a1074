#pragma once

#include <QScrollArea>

// A scroll box with fixed ranges: the content's height is its own (not computed from
// what it holds), it never scrolls sideways, an arrow click moves 20 pixels and a
// dragged thumb moves the content when let go. Tall enough to show the content whole, it
// has no scroll bar. A control inside that gets the focus,
// by Tab or by a click, is scrolled just into view.
class ScrollBox : public QScrollArea {
    Q_OBJECT

public:
    explicit ScrollBox(QWidget* parent = nullptr);
    ~ScrollBox() override;

    // Scrolls the least that shows `control` (a widget inside the content): a control
    // above the visible part comes to the top edge, one below it to the bottom edge, or
    // to the top edge when it is taller than the visible part.
    void scrollInView(QWidget* control);

protected:
    // Tab moves on as anywhere else; the scrolling follows the focus.
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void focusChanged(QWidget* now);
};
