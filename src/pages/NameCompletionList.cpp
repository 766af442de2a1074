#include "NameCompletionList.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

namespace {

constexpr int shownRows = 8;

// The part of `page` that its ancestors leave in view (a scroll area shows only some).
QRect visiblePart(const QWidget& page) {
    QRect part = page.rect();
    for (const QWidget* widget = &page; !widget->isWindow() && widget->parentWidget();
         widget = widget->parentWidget()) {
        const QWidget* parent = widget->parentWidget();
        part &= parent->rect().translated(-page.mapTo(parent, QPoint(0, 0)));
    }
    return part;
}

} // namespace

NameCompletionList::NameCompletionList(QLineEdit& box, Completer complete, QWidget& page)
    : QListWidget(&page), box_(box), complete_(std::move(complete)) {
    setObjectName(QStringLiteral("nameCompletions"));
    setAccessibleName(tr("Names in the list"));
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFont(box.font());
    hide();
    box_.installEventFilter(this);
    connect(&box_, &QLineEdit::textEdited, this, &NameCompletionList::offer);
    connect(this, &QListWidget::itemClicked, this, &NameCompletionList::choose);
}

bool NameCompletionList::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &box_)
        return QListWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // Reads the list's names now, if they changed, so the first keystroke finds them
        // ready; a blank text offers nothing.
        complete_(QString());
    } else if (event->type() == QEvent::FocusOut) {
        close();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        switch (key) {
        case Qt::Key_Down:
        case Qt::Key_Up:
            if (isHidden())
                offer(box_.text());
            else
                step(key == Qt::Key_Down ? 1 : -1);
            return true;
        case Qt::Key_Escape:
            if (isHidden())
                break;
            close();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // With no name picked, Enter goes to the box and searches for what is typed.
            if (isVisible() && currentItem() && currentItem()->isSelected()) {
                choose(currentItem());
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QListWidget::eventFilter(watched, event);
}

void NameCompletionList::offer(const QString& typed) {
    const QStringList names = complete_(typed);
    if (names.isEmpty()) {
        close();
        return;
    }
    clear();
    addItems(names);
    // A row at the font's height with a little room above and below, so that no glyph of
    // a fallback face touches its neighbours; as wide as its name.
    const int rowHeight = fontMetrics().height() + 4;
    for (int row = 0; row < count(); ++row)
        item(row)->setSizeHint(
            QSize(fontMetrics().horizontalAdvance(names.at(row)) + 8, rowHeight));
    setCurrentRow(-1);
    clearSelection();
    place();
    raise();
    show();
}

void NameCompletionList::choose(QListWidgetItem* item) {
    if (!item)
        return;
    const QString name = item->text();
    close();
    box_.setText(name);
    Q_EMIT chosen(name);
}

void NameCompletionList::step(int by) {
    const int row = std::clamp(currentRow() + by, 0, count() - 1);
    setCurrentRow(row);
    scrollToItem(item(row));
}

QSize NameCompletionList::wantedSize() const {
    const int rowHeight = std::max(sizeHintForRow(0), fontMetrics().height() + 4);
    const int rows = std::min(count(), shownRows);
    const int scrollBar = count() > shownRows ? verticalScrollBar()->sizeHint().width() : 0;
    const int longest = sizeHintForColumn(0) + scrollBar + 2 * frameWidth();
    return {std::max(box_.width(), longest), rows * rowHeight + 2 * frameWidth()};
}

void NameCompletionList::place() {
    // Under the box when every row fits below it in the part of the page on the screen,
    // else on the side with more room; as wide as the page allows.
    const QWidget& page = *parentWidget();
    const QRect visible = visiblePart(page);
    const QPoint boxTop = box_.mapTo(&page, QPoint(0, 0));
    const QSize wanted = wantedSize();
    const int below = visible.bottom() + 1 - (boxTop.y() + box_.height());
    const int above = boxTop.y() - visible.top();
    const bool goesBelow = wanted.height() <= below || below >= above;
    const int height = std::max(1, std::min(wanted.height(), goesBelow ? below : above));
    const int top = goesBelow ? boxTop.y() + box_.height() : boxTop.y() - height;
    const int left = std::max(0, std::min(boxTop.x(), page.width() - wanted.width()));
    setGeometry(left, top, std::min(wanted.width(), page.width() - left), height);
}
