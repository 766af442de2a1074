#include "PagePrinting.h"

#include "DataComponents.h"
#include "DataError.h"
#include "DatabaseReport.h"
#include "Dialogs.h"
#include "ErrorReport.h"
#include "RecordSetReport.h"
#include "ReportChart.h"
#include "ReportWriter.h"
#include "ScoreCard.h"
#include "ScoreChart.h"
#include "ScoreHistory.h"
#include "ScoresPage.h"

#include <QComboBox>
#include <QPagedPaintDevice>
#include <QShortcut>
#include <QTabWidget>

#include <algorithm>

namespace {

using Kind = ReportDocument::Kind;

void preview(const std::vector<ReportDocument>& documents) {
    const ReportDocument& first = documents.front();
    // Each list takes the orientation its values need, until the parent turns the pages in
    // the preview: the printer then stands otherwise than the last drawing left it, and
    // every page follows that choice from then on.
    std::optional<QPageLayout::Orientation> left, chosen;
    Dialogs::current().printPreview(
        first.title.isEmpty() ? ReportWriter::title(first.kind) : first.title,
        ReportWriter::pageLayout(), [&](QPagedPaintDevice& printer) {
            const QPageLayout::Orientation standing = printer.pageLayout().orientation();
            if (left && standing != *left)
                chosen = standing;
            ReportWriter::write(printer, documents, QDate::currentDate(), chosen);
            left = printer.pageLayout().orientation();
        });
}

void preview(const ReportDocument& document) {
    preview(std::vector<ReportDocument>{document});
}

} // namespace

PagePrinting::PagePrinting(QWidget& window, QTabWidget& pages, DataComponents& data,
                           const std::array<QWidget*, 4>& tabs)
    : QObject(&window), pages_(pages), data_(data), tabs_(tabs) {
    auto* shortcut = new QShortcut(QKeySequence::Print, &window);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &PagePrinting::printShownPage);
}

void PagePrinting::printShownPage() {
    guarded([this] {
        requireOpenFile();
        QWidget* shown = pages_.currentWidget();
        if (shown == tabs_[0])
            printStudy();
        else if (shown == tabs_[1] || shown == tabs_[2] || shown == tabs_[3])
            printList(int(std::find(tabs_.begin(), tabs_.end(), shown) - tabs_.begin()));
    });
}

void PagePrinting::requireOpenFile() const {
    const Connection& connection = data_.connection;
    if (connection.isOpen())
        return;
    QString why = data_.whyNotOpen();
    if (why.isEmpty())
        why = tr("it was not opened");
    throw DataError(tr("Nothing can be printed, because the database file \"%1\" is not open: "
                       "%2. Open a Pellomar database with Open... (Ctrl+O)")
                        .arg(connection.databasePath(), why));
}

void PagePrinting::printStudy() {
    // Throws, with the values staying, when the post is refused.
    data_.studyTable.leaveEditing();
    const Dialogs::PrintRange range = Dialogs::current().askPrintRange(
        ReportWriter::title(Kind::Study), tr("Print the term shown, or every term?"));
    if (range == Dialogs::PrintRange::Cancel)
        return;
    if (range == Dialogs::PrintRange::Current)
        preview(RecordSetReport::currentTerm(data_.studyTable));
    else
        preview(DatabaseReport::document(data_.connection.database(), Kind::Study));
}

void PagePrinting::printList(int tab) {
    static constexpr Kind kinds[] = {Kind::Study, Kind::Teachers, Kind::Classmates, Kind::Scores};
    DataSource* sources[] = {nullptr, &data_.teachersSource, &data_.classmatesSource,
                             &data_.scoresSource};
    // The rows the page shows: a search's result, or the scores of the chosen term.
    RecordSet* shown = sources[tab]->recordSet();
    if (!shown)
        return;
    shown->leaveEditing();
    if (kinds[tab] == Kind::Scores) {
        printScoreCards();
        return;
    }
    preview(RecordSetReport::list(*shown, kinds[tab]));
}

void PagePrinting::printScoreCards() {
    // The report card of the term shown, or of every term under 全部; with no scores, the
    // empty list and the chart the page shows.
    const ScoresPage* page = tabs_[3]->findChild<ScoresPage*>();
    if (!page || !data_.connection.isOpen())
        return;
    const QVariantList term = page->termBox()->currentData().toList();
    const std::optional<ScoreHistory::Term> chosen =
        term.isEmpty()
            ? std::nullopt
            : std::optional<ScoreHistory::Term>(ScoreHistory::Term{term.value(0), term.value(1)});
    std::vector<ReportDocument> cards =
        ScoreCard::cards(data_.connection.database(), chosen, page->schoolOrder());
    if (cards.empty()) {
        ReportDocument document = RecordSetReport::list(data_.scoresQuery, Kind::Scores);
        document.chart = shownChart();
        cards.push_back(std::move(document));
    }
    preview(cards);
}

std::optional<ReportChart> PagePrinting::shownChart() const {
    // The chart of the subject the scores page shows, over every term as there.
    const ScoresPage* page = tabs_[3]->findChild<ScoresPage*>();
    if (!page || !data_.connection.isOpen())
        return std::nullopt;
    const QString subject = page->subjectBox()->currentText();
    if (subject.isEmpty())
        return std::nullopt;
    return ReportChart(page->chart()->title(), ScoreHistory::trend(data_.connection.database(),
                                                                   subject, page->schoolOrder()));
}
