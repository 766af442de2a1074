#include "NameCompletionList.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

constexpr int shownRows = 8;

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

void NameCompletionList::place() {
    QWidget* page = parentWidget();
    const QPoint below = box_.mapTo(page, QPoint(0, box_.height()));
    const int rowHeight = std::max(sizeHintForRow(0), fontMetrics().height());
    const int wanted = std::min(count(), shownRows) * rowHeight + 2 * frameWidth();
    const int room = std::max(rowHeight + 2 * frameWidth(), page->height() - below.y());
    const int width = std::max(box_.width(), 2 * box_.width());
    setGeometry(below.x(), below.y(), std::min(width, page->width() - below.x()),
                std::min(wanted, room));
}
