/*
 * Runs the record commands and the name search shared by the pages built on it. The constructor
 * only stores its references; the derived page makes its controls and then calls setUp, which
 * connects the buttons and creates the finder that searchByName and exitSearch rely on. Record
 * commands go through the data source, while a search goes through search_ and then reads query_
 * to see what came back. Button commands do their record work inside guarded.
 */
#include "SearchPage.h"

#include "DataSource.h"
#include "DbGrid.h"
#include "ErrorReport.h"
#include "NameFinder.h"
#include "PageGrowth.h"
#include "PageSetup.h"
#include "Query.h"
#include "RecordCommand.h"
#include "SearchText.h"
#include "Table.h"
#include "TightPadding.h"

#include <QLineEdit>
#include <QPushButton>

SearchPage::SearchPage(DataSource& source, Table& table, Query& query, QWidget* parent)
    : QWidget(parent), source_(source), table_(table), query_(query),
      search_(source, table, query) {}

// Defined here because NameFinder is only declared in the header, and unique_ptr needs the whole
// type to destroy it.
SearchPage::~SearchPage() = default;

void SearchPage::setUp(const std::array<QPushButton*, 5>& commandButtons, QLineEdit* nameEdit,
                       QPushButton* searchButton, QPushButton* exitButton) {
    nameEdit_ = nameEdit;
    const auto& [prior, next, insert, edit, confirm] = commandButtons;
    PageSetup::paintCommandButtons({prior, next, insert, edit, confirm, searchButton, exitButton});
    PageSetup::fitLabels(*this);
    // Every edit box keeps its text whole in its designed size under every style.
    QList<QWidget*> edits;
    // findChildren looks through the whole tree below the page, so edits inside frames are found
    // too; one that already has a TightPadding keeps it.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        if (!qobject_cast<TightPadding*>(edit->style()))
            edits << edit;
    // One style object serves all these edits. It belongs to the page, since QWidget::setStyle
    // takes no ownership.
    TightPadding::apply(this, edits);
    connect(prior, &QPushButton::clicked, this, &SearchPage::priorRecord);
    connect(next, &QPushButton::clicked, this, &SearchPage::nextRecord);
    connect(insert, &QPushButton::clicked, this, &SearchPage::newRecord);
    connect(edit, &QPushButton::clicked, this, &SearchPage::editRecord);
    connect(confirm, &QPushButton::clicked, this, &SearchPage::confirmRecord);
    connect(searchButton, &QPushButton::clicked, this, &SearchPage::searchByName);
    connect(exitButton, &QPushButton::clicked, this, &SearchPage::exitSearch);
    PageSetup::bindControls(*this, source_);
    // The table's name picks the wording, and %1 is left unfilled in the text handed to the
    // finder.
    const QString notFound = table_.tableName() == QLatin1String("teacher")
                                 ? tr("No teacher named “%1” is in the list.")
                                 : tr("No classmate named “%1” is in the list.");
    // Until this line finder_ is null, and searchByName and exitSearch use it unchecked, so setUp
    // must come before either.
    finder_ = std::make_unique<NameFinder>(*this, *nameEdit, *searchButton, *exitButton, table_,
                                           notFound, [this] { searchByName(); });
}

void SearchPage::growWithTheWindow(std::initializer_list<QWidget*> wider,
                                   std::initializer_list<QWidget*> atTheRight,
                                   std::initializer_list<QWidget*> grid) {
    auto* growth = new PageGrowth(*this);
    for (QWidget* control : wider)
        growth->add(control, PageGrowth::Wider);
    for (QWidget* control : atTheRight)
        growth->add(control, PageGrowth::MovesRight);
    for (QWidget* control : grid) {
        growth->add(control, PageGrowth::Wider | PageGrowth::Taller);
        // The width passed is the grid's at this moment, so call this while the page still has its
        // designed size.
        if (auto* columns = qobject_cast<DbGrid*>(control))
            columns->shareWidthPast(columns->width());
    }
}

void SearchPage::priorRecord() {
    guarded([this] { runOn(source_, &RecordSet::prior); });
}

void SearchPage::nextRecord() {
    guarded([this] { runOn(source_, &RecordSet::next); });
}

void SearchPage::newRecord() {
    guarded([this] { runOn(source_, &RecordSet::insert); });
}

void SearchPage::editRecord() {
    guarded([this] { runOn(source_, &RecordSet::edit); });
}

void SearchPage::confirmRecord() {
    guarded([this] { runOn(source_, &RecordSet::post); });
}

void SearchPage::searchByName() {
    const QString typed = SearchText::trimmed(nameEdit_->text());
    finder_->searchStarts();
    guarded([&] {
        const QStringList names = finder_->namesFor(typed);
        // The count comes from the query's rows, not from the names: two names with three records
        // between them are reported as 3.
        if (names.size() > 1) {
            search_.searchEach(names);
            finder_->foundSeveral(foundSeveral(typed, query_.recordCount()));
            return;
        }
        // The one name offered is the one looked up, and the box says so.
        const QString& name = names.constFirst();
        // The comparison is with the trimmed text: " Li " that finds "Li" leaves the box alone,
        // while an offered "Li Ming" is written into it.
        if (name != typed)
            nameEdit_->setText(name);
        search_.search(name);
        if (query_.isEmpty())
            finder_->foundNone(name);
    });
}

QString SearchPage::foundSeveral(const QString& typed, int count) const {
    // tr puts in the number for %n before arg fills %1, so a "%n" in the typed text stays as
    // typed.
    return table_.tableName() == QLatin1String("teacher")
               ? tr("%n teacher(s) found for “%1”.", "", count).arg(typed)
               : tr("%n classmate(s) found for “%1”.", "", count).arg(typed);
}

void SearchPage::exitSearch() {
    // The finder is told before the guarded part, so it knows of the exit even when restoring the
    // table fails.
    finder_->exited();
    guarded([this] { search_.exit(); });
}

bool SearchPage::focusNextPrevChild(bool next) {
    // Stays false when the page's own order moves no focus, and Qt's usual tab order then takes
    // over.
    bool moved = false;
    guarded([&] { moved = PageSetup::focusNextOnPage(*this, next); });
    return moved || QWidget::focusNextPrevChild(next);
}
