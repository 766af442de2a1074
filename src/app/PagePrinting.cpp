#include "PagePrinting.h"

#include "DataComponents.h"
#include "DatabaseReport.h"
#include "Dialogs.h"
#include "ErrorReport.h"
#include "RecordSetReport.h"
#include "ReportWriter.h"

#include <QShortcut>
#include <QTabWidget>

namespace {

using Kind = ReportDocument::Kind;

void preview(const ReportDocument& document) {
    Dialogs::current().printPreview(
        ReportWriter::title(document.kind), ReportWriter::pageLayout(),
        [&document](QPagedPaintDevice& printer) { ReportWriter::write(printer, {document}); });
}

} // namespace

PagePrinting::PagePrinting(QWidget& window, QTabWidget& pages, DataComponents& data,
                           const std::array<QWidget*, 3>& tabs)
    : QObject(&window), pages_(pages), data_(data), tabs_(tabs) {
    auto* shortcut = new QShortcut(QKeySequence::Print, &window);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &PagePrinting::printShownPage);
}

void PagePrinting::printShownPage() {
    guarded([this] {
        QWidget* shown = pages_.currentWidget();
        if (shown == tabs_[0])
            printStudy();
        else if (shown == tabs_[1] || shown == tabs_[2])
            printList(shown == tabs_[1] ? 1 : 2);
    });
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
    DataSource& source = tab == 1 ? data_.teachersSource : data_.classmatesSource;
    RecordSet* shown = source.recordSet();
    if (!shown)
        return;
    shown->leaveEditing();
    preview(RecordSetReport::list(*shown, tab == 1 ? Kind::Teachers : Kind::Classmates));
}
