#pragma once

#include <QFlags>
#include <QObject>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

// Gives the room a page has beyond its designed size to the controls that hold text. At
// the designed size, and below it, every control keeps its designed place and size; past
// it, a control that grows takes the added width or height and one that follows an edge
// moves with it, so a control at the right keeps its distance from the right edge. Only
// the controls added here change; the others keep their places from the top left.
class PageGrowth : public QObject {
public:
    enum Change {
        Wider = 0x1,      // takes the added width
        Taller = 0x2,     // takes the added height
        MovesRight = 0x4, // keeps its distance from the right edge
        MovesDown = 0x8,  // keeps its distance from the bottom edge
    };
    Q_DECLARE_FLAGS(Changes, Change)

    // `page` is at its designed size when this is made; it owns the growth.
    explicit PageGrowth(QWidget& page);
    ~PageGrowth() override;

    // `control`'s present geometry is its designed one. It may lie deeper inside the page
    // (a memo in a scroll box); it changes with the page's own size.
    void add(QWidget* control, Changes changes);

    QSize designedSize() const { return designed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();

    struct Entry {
        QWidget* control;
        QRect designed;
        Changes changes;
    };
    QWidget& page_;
    QSize designed_;
    std::vector<Entry> entries_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(PageGrowth::Changes)
