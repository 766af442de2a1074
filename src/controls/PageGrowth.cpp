/*
 * Places each control from its designed rectangle plus the page's growth, worked out afresh at
 * every resize, so a series of resizes adds up no error and shrinking back restores the design.
 */
#include "PageGrowth.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

PageGrowth::PageGrowth(QWidget& page) : QObject(&page), page_(page), designed_(page.size()) {
    page.installEventFilter(this);
}

PageGrowth::~PageGrowth() = default;

void PageGrowth::add(QWidget* control, Changes changes) {
    entries_.push_back({control, control->geometry(), changes});
    // A control destroyed before the page leaves the list.
    connect(control, &QObject::destroyed, this, [this](QObject* gone) {
        std::erase_if(entries_, [gone](const Entry& entry) { return entry.control == gone; });
    });
    // Applied at once because the page may already be larger than designed when the control is
    // added.
    apply();
}

bool PageGrowth::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &page_ && event->type() == QEvent::Resize)
        apply();
    return QObject::eventFilter(watched, event);
}

void PageGrowth::apply() {
    // Smaller than designed, nothing shrinks: the page's surroundings scroll instead.
    const int wider = std::max(0, page_.width() - designed_.width());
    const int taller = std::max(0, page_.height() - designed_.height());
    // With a page designed 400 wide and now 460, wider is 60: a control at x 300 with MovesRight
    // goes to 360, one with Wider grows by 60.
    for (const Entry& entry : entries_) {
        QRect place = entry.designed;
        if (entry.changes & MovesRight)
            place.translate(wider, 0);
        if (entry.changes & MovesDown)
            place.translate(0, taller);
        if (entry.changes & Wider)
            place.setWidth(place.width() + wider);
        if (entry.changes & Taller)
            place.setHeight(place.height() + taller);
        if (entry.control->geometry() != place)
            entry.control->setGeometry(place);
    }
}
