#include "NameFinder.h"

#include "DbGrid.h"
#include "NameCompletionList.h"
#include "NameKeyMaker.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

// How many close names the notice suggests.
constexpr int suggested = 5;

} // namespace

NameFinder::NameFinder(QWidget& page, QLineEdit& box, RecordSet& table, QString notFound,
                       std::function<void()> search)
    : QObject(&page), page_(page), names_(table, QStringLiteral("name")),
      notFound_(std::move(notFound)),
      list_(new NameCompletionList(
          box, [this](const QString& typed) { return names_.index().complete(typed); }, page)),
      notice_(new QLabel(&page)) {
    notice_->setObjectName(QStringLiteral("notFoundNotice"));
    notice_->setWordWrap(true);
    notice_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    notice_->setTextFormat(Qt::PlainText);
    // It lies over the grid; clicks go to the grid beneath.
    notice_->setAttribute(Qt::WA_TransparentForMouseEvents);
    notice_->hide();
    connect(&box, &QLineEdit::returnPressed, this, search);
    connect(list_, &NameCompletionList::chosen, this, search);
    page.installEventFilter(this);
}

bool NameFinder::eventFilter(QObject* watched, QEvent* event) {
    // ICU's transliterators take a good part of a second on a core of their own: made
    // when the page is first turned to, they leave the window's first paint alone and
    // are ready before the first keystroke.
    if (watched == &page_ && event->type() == QEvent::Show)
        NameKeyMaker::prepare();
    return QObject::eventFilter(watched, event);
}

NameFinder::~NameFinder() = default;

void NameFinder::searchStarts() {
    list_->close();
    notice_->hide();
    notice_->clear();
}

void NameFinder::foundNone(const QString& name) {
    QString text = notFound_.arg(name);
    QStringList close = names_.index().complete(name, suggested);
    if (!close.isEmpty())
        text = tr("%1 Names like it: %2.", "a notice, then close names")
                   .arg(text, close.join(tr(", ", "between two names")));
    notice_->setText(text);
    placeNotice();
    notice_->raise();
    notice_->show();
}

void NameFinder::exited() {
    searchStarts();
}

void NameFinder::placeNotice() {
    // Where an empty grid's rows would be: under the title row and the one blank row.
    const auto* grid = page_.findChild<DbGrid*>();
    const QRect area = grid ? grid->geometry() : page_.rect();
    const int top = area.top() + 2 * page_.fontMetrics().height() + 16;
    notice_->setGeometry(area.left() + 8, top, area.width() - 16,
                         std::max(page_.fontMetrics().height() * 3, area.bottom() - top - 4));
}
