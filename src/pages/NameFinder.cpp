/*
 * Joins a page's search box to the names in its table: it completes what is typed, widens a
 * partial name to the names it may stand for, and shows how a search ended. Enter, a chosen
 * completion and a clicked close name all run the page's own search callback. searchStarts wipes
 * what the previous search left, so it belongs before foundNone or foundSeveral.
 */
#include "NameFinder.h"

#include "Appearance.h"
#include "DbGrid.h"
#include "NameCompletionList.h"
#include "NameKeyMaker.h"
#include "SearchText.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>

namespace {

// How many close names the notice suggests.
constexpr int suggested = 5;

// A close name's link: the name itself, percent-encoded.
const QString linkScheme = QStringLiteral("name:");

// All three values go into one arg call, because in chained calls a "%20" from the encoded name
// would be taken for a placeholder. The name "A&B" gets the target "name:A%26B", while its visible
// text is escaped as HTML.
QString linkTo(const QString& name) {
    return QStringLiteral("<a href=\"%1%2\">%3</a>")
        .arg(linkScheme, QString::fromLatin1(QUrl::toPercentEncoding(name)), name.toHtmlEscaped());
}

} // namespace

NameFinder::NameFinder(QWidget& page, QLineEdit& box, QWidget& searchButton, QWidget& exitButton,
                       RecordSet& table, QString notFound, std::function<void()> search)
    : QObject(&page), page_(page), box_(box), searchButton_(searchButton), exitButton_(exitButton),
      names_(table, QStringLiteral("name")), notFound_(std::move(notFound)),
      search_(std::move(search)),
      list_(new NameCompletionList(
          box, [this](const QString& typed) { return names_.index().complete(typed); }, page)),
      notFoundNotice_(new QLabel(&page)), foundNotice_(new QLabel(&page)) {
    notFoundNotice_->setObjectName(QStringLiteral("notFoundNotice"));
    notFoundNotice_->setWordWrap(true);
    notFoundNotice_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    notFoundNotice_->setTextFormat(Qt::RichText);
    notFoundNotice_->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    Appearance::setTextColour(*notFoundNotice_, QPalette::Link, Appearance::blue());
    connect(notFoundNotice_, &QLabel::linkActivated, this, [this](const QString& link) {
        if (link.startsWith(linkScheme))
            searchFor(QUrl::fromPercentEncoding(link.mid(linkScheme.size()).toLatin1()));
    });
    foundNotice_->setObjectName(QStringLiteral("foundNotice"));
    foundNotice_->setTextFormat(Qt::PlainText);
    foundNotice_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    foundNotice_->setFont(Appearance::button());
    for (QLabel* notice : {notFoundNotice_, foundNotice_})
        notice->hide();
    page.installEventFilter(this);
    connect(&box, &QLineEdit::returnPressed, this, [this] { search_(); });
    connect(list_, &NameCompletionList::chosen, this, [this] { search_(); });
}

NameFinder::~NameFinder() = default;

// The result always holds at least one entry. Blank text and an exact name stand for themselves
// alone, even if longer names begin the same way; text without completions is passed on as typed.
QStringList NameFinder::namesFor(const QString& typed) {
    const NameIndex& index = names_.index();
    if (typed.isEmpty() || index.contains(typed))
        return {typed};
    const QStringList offered = index.complete(typed);
    return offered.isEmpty() ? QStringList{typed} : offered;
}

void NameFinder::searchStarts() {
    list_->close();
    for (QLabel* notice : {notFoundNotice_, foundNotice_}) {
        notice->hide();
        notice->clear();
        // The tooltip must go too: placeNotices takes the full text from it and would bring the
        // old notice back at the next resize.
        notice->setToolTip(QString());
        notice->setAccessibleName(QString());
    }
}

void NameFinder::foundNone(const QString& name) {
    // The label shows rich text, so the sentence is escaped together with the name before any
    // links are added.
    QString text = notFound_.arg(name).toHtmlEscaped();
    QStringList close;
    // The limit applies before the name itself is left out, so fewer than five links may remain.
    for (const QString& alike : names_.index().alike(name, suggested))
        if (alike != name)
            close << linkTo(alike);
    if (!close.isEmpty())
        text = tr("%1 Names like it: %2.", "a notice, then close names")
                   .arg(text, close.join(tr(", ", "between two names")));
    notFoundNotice_->setText(text);
    placeNotices();
    notFoundNotice_->raise();
    notFoundNotice_->show();
}

void NameFinder::foundSeveral(const QString& text) {
    foundNotice_->setAccessibleName(text);
    // Set before placeNotices, which shortens this text to the room between the buttons.
    foundNotice_->setToolTip(text);
    foundNotice_->setText(text);
    placeNotices();
    foundNotice_->raise();
    foundNotice_->show();
}

void NameFinder::exited() {
    searchStarts();
}

bool NameFinder::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &page_ && event->type() == QEvent::Resize)
        placeNotices();
    // ICU's transliterators take a good part of a second on a core of their own: made
    // when the page is first turned to, they leave the window's first paint alone and
    // are ready before the first keystroke.
    if (watched == &page_ && event->type() == QEvent::Show)
        NameKeyMaker::prepare();
    return QObject::eventFilter(watched, event);
}

void NameFinder::searchFor(const QString& name) {
    // Setting the text in code does not emit textEdited, so the completion list stays shut.
    box_.setText(name);
    search_();
}

void NameFinder::placeNotices() {
    // Not found: where an empty grid's rows would be, under the title row and the one
    // blank row.
    const auto* grid = page_.findChild<DbGrid*>();
    const QRect area = grid ? grid->geometry() : page_.rect();
    // With a font 16 pixels high the notice starts 48 pixels below the grid's top and is at least
    // 48 pixels tall, even where a low grid has less room.
    const int top = area.top() + 2 * page_.fontMetrics().height() + 16;
    notFoundNotice_->setGeometry(
        area.left() + 8, top, area.width() - 16,
        std::max(page_.fontMetrics().height() * 3, area.bottom() - top - 4));
    // Found: on the search row, between the search and the exit buttons, the whole text
    // in its tooltip when it does not fit.
    const QRect search = searchButton_.geometry();
    // right() is the button's last pixel, so 9 leaves a gap of 8. A search button ending at 179
    // and an exit button starting at 400 give left 188 and width 204; buttons too close together
    // give width 0, not a negative one.
    const int left = search.right() + 9;
    const int width = std::max(0, exitButton_.geometry().left() - 8 - left);
    foundNotice_->setGeometry(left, search.top(), width, search.height());
    // Shortened afresh from the full text each time, so a page made wider shows the cut words
    // again.
    const QString full = foundNotice_->toolTip();
    if (!full.isEmpty())
        foundNotice_->setText(foundNotice_->fontMetrics().elidedText(full, Qt::ElideRight, width));
}
