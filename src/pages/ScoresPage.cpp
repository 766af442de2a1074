/*
 * Shows a scores query in an editable grid, with a line of averages and a trend chart. Choosing a
 * term sets the query's parameters, reopens it if active and renews the averages; the chart reads
 * across all terms and follows the subject, kind and school order boxes. Changes to the rows
 * arrive through notify, which queues one refresh of all the figures. shownTerm_, not the term
 * box's current index, is the term in force. The query belongs to someone else, and scoresQuery_
 * turns null when it is destroyed.
 */
#include "ScoresPage.h"
#include "ui_ScoresPage.h"

#include "Connection.h"
#include "DataSource.h"
#include "DbGrid.h"
#include "DbGridModel.h"
#include "ErrorReport.h"
#include "Field.h"
#include "PageSetup.h"
#include "Query.h"
#include "ScoreChart.h"
#include "ScoreHistory.h"
#include "ScoreRules.h"
#include "SettingsFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QSettings>
#include <QTimer>

namespace {

QString percentText(double percent) {
    return QString::number(percent, 'f', 1) + QLatin1Char('%');
}

// Up to ten significant digits without trailing zeros: 85.50 reads as 85.5 and 300 as 300.
QString numberText(double value) {
    return QString::number(value, 'g', 10);
}

// Packs year and term into one value, so that findData can match both at once. chosenTerm unpacks
// them in the same order.
QVariant termData(const ScoreHistory::Term& term) {
    return QVariantList{term.year, term.term};
}

} // namespace

ScoresPage::ScoresPage(DataSource& scoresSource, Query& scoresQuery, QWidget* parent)
    : QWidget(parent), scoresQuery_(&scoresQuery), ui_(std::make_unique<Ui::ScoresPage>()) {
    ui_->setupUi(this);
    // Named for screen readers also before it holds a text.
    ui_->averagesLabel->setAccessibleName(tr("Averages per kind of exam"));
    // The label can change width on its own when the layout moves, so its resizes are watched to
    // cut the text anew.
    ui_->averagesLabel->installEventFilter(this);
    // At the designed size the grid shows four rows at least and the chart its least
    // readable size; grown, the grid takes more of the added height than the chart. Their
    // preferred sizes are left out, so that the page's preferred height (which its scroller
    // asks for) is the designed one.
    const int fourRows = ui_->scoreGrid->horizontalHeader()->sizeHint().height() +
                         4 * ui_->scoreGrid->verticalHeader()->defaultSectionSize() +
                         2 * ui_->scoreGrid->frameWidth();
    ui_->scoreGrid->setMinimumHeight(fourRows);
    ui_->scoreChart->setMinimumHeight(ui_->scoreChart->minimumSizeHint().height());
    for (QWidget* grows : std::initializer_list<QWidget*>{ui_->scoreGrid, ui_->scoreChart})
        grows->setSizePolicy(grows->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    ui_->pageLayout->setStretchFactor(ui_->scoreGrid, 3);
    ui_->pageLayout->setStretchFactor(ui_->chartRow, 2);
    // Past the designed width the grid's columns share the added width.
    const QMargins margins = ui_->pageLayout->contentsMargins();
    ui_->scoreGrid->shareWidthPast(width() - margins.left() - margins.right());
    // This entry carries no data; chosenTerm reads the missing data as every term. It stays at
    // index 0, which refreshTerms relies on.
    ui_->termBox->addItem(tr("All terms"));
    ui_->scoreGrid->setDataSource(&scoresSource);
    // A remark reads in its cell and is edited there, over several lines when it needs them.
    ui_->scoreGrid->gridModel()->showText(QStringLiteral("mymemo"));
    ui_->scoreGrid->setChoices(QStringLiteral("subject"), commonSubjects());
    ui_->scoreGrid->setChoices(QStringLiteral("exam"), ScoreHistory::examKinds());

    // The check captures this page but lives in a query the page does not own, so the destructor
    // has to take it out again.
    scoresQuery.setRecordCheck([this](RecordSet& scores) {
        // A new score takes the chosen term; under every term, the newest.
        std::optional<ScoreHistory::Term> term = chosenTerm();
        if (!term)
            term = ScoreHistory::newestTerm(scoresQuery_->connection().database());
        if (term)
            ScoreRules::takeTerm(scores, *term);
        // Comes after takeTerm, so the rules see the record with the term it has just been
        // offered.
        ScoreRules::check(scores);
    });
    scoresQuery.attach(this);

    // activated comes only from the user's choice, so the setCurrentIndex calls in chooseTerm do
    // not call it again. The subject and kind boxes use currentIndexChanged, which changes made by
    // code set off as well.
    connect(ui_->termBox, &QComboBox::activated, this,
            [this](int index) { guarded([&] { chooseTerm(index); }); });
    connect(ui_->subjectBox, &QComboBox::currentIndexChanged, this,
            [this] { guarded([&] { drawChart(); }); });
    // Most schools start the school year in autumn; a family whose school counts by the
    // calendar year ticks the box once, and it is remembered.
    ui_->springFirstBox->setChecked(
        SettingsFile::open().value(SettingsFile::firstTermInSpringKey, false).toBool());
    // Connected after the remembered state is set, so restoring it neither writes the setting back
    // nor draws the chart.
    connect(ui_->springFirstBox, &QCheckBox::toggled, this, [this](bool springFirst) {
        QSettings remembered = SettingsFile::open();
        remembered.setValue(SettingsFile::firstTermInSpringKey, springFirst);
        remembered.sync();
        guarded([&] { drawChart(); });
    });
    // What the chart draws: one subject's percentages, the exams' totals or the subject's
    // places in the class.
    ui_->chartKindBox->addItem(tr("One subject"), int(ChartKind::Subject));
    ui_->chartKindBox->addItem(tr("Totals"), int(ChartKind::Totals));
    ui_->chartKindBox->addItem(tr("Ranking"), int(ChartKind::Ranking));
    // Connected after the entries are added, since the first addItem already changes the current
    // index and would draw the chart too early.
    connect(ui_->chartKindBox, &QComboBox::currentIndexChanged, this,
            [this] { guarded([&] { drawChart(); }); });
}

// The query may be destroyed before or after the page. If it still exists, its check and its link
// to the page are removed, as both would point at a page that is gone.
ScoresPage::~ScoresPage() {
    if (scoresQuery_) {
        scoresQuery_->setRecordCheck(nullptr);
        scoresQuery_->detach(this);
    }
}

QComboBox* ScoresPage::termBox() const {
    return ui_->termBox;
}
QComboBox* ScoresPage::subjectBox() const {
    return ui_->subjectBox;
}
DbGrid* ScoresPage::grid() const {
    return ui_->scoreGrid;
}
QLabel* ScoresPage::averagesLabel() const {
    return ui_->averagesLabel;
}
QCheckBox* ScoresPage::springFirstBox() const {
    return ui_->springFirstBox;
}

ScoreHistory::SchoolOrder ScoresPage::schoolOrder() const {
    return ui_->springFirstBox->isChecked() ? ScoreHistory::SchoolOrder::FromSpring
                                            : ScoreHistory::SchoolOrder::FromAutumn;
}

QComboBox* ScoresPage::chartKindBox() const {
    return ui_->chartKindBox;
}
ScoreChart* ScoresPage::chart() const {
    return ui_->scoreChart;
}

QStringList ScoresPage::commonSubjects() {
    return {QStringLiteral("语文"),       QStringLiteral("数学"), QStringLiteral("英语"),
            QStringLiteral("科学"),       QStringLiteral("物理"), QStringLiteral("化学"),
            QStringLiteral("生物"),       QStringLiteral("历史"), QStringLiteral("地理"),
            QStringLiteral("道德与法治"), QStringLiteral("体育"), QStringLiteral("音乐"),
            QStringLiteral("美术")};
}

// The order matters: the terms come first because rereading and the averages depend on the chosen
// one, and the figures come last so that they follow any reopening. One guard covers all three, so
// an error in one step skips the rest.
void ScoresPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    guarded([this] {
        refreshTerms();
        rereadWhenChangedElsewhere();
        refreshFigures();
    });
}

void ScoresPage::refreshTerms() {
    Connection& connection = scoresQuery_->connection();
    if (!connection.isOpen())
        return;
    offerTermChoices();
    // Read before the entries are removed, because the choice is found again by its data and not
    // by its index.
    const QVariant chosen = ui_->termBox->currentData();
    const QSignalBlocker quiet(ui_->termBox);
    // Stops at one entry, so the entry for all terms stays in place.
    while (ui_->termBox->count() > 1)
        ui_->termBox->removeItem(1);
    for (const ScoreHistory::Term& term : ScoreHistory::studyTerms(connection.database())) {
        const QString caption =
            QStringLiteral("%1 %2").arg(term.year.toString(), term.term.toString()).trimmed();
        ui_->termBox->addItem(caption.isEmpty() ? tr("(no term)") : caption, termData(term));
    }
    // No data means that all terms were chosen, which is always index 0. Otherwise findData gives
    // -1 when the term has left the list.
    const int again = chosen.isValid() ? ui_->termBox->findData(chosen) : 0;
    // A term no longer in the study table stays chosen until another is picked.
    if (again < 0) {
        const QVariantList term = chosen.toList();
        ui_->termBox->addItem(
            QStringLiteral("%1 %2").arg(term.value(0).toString(), term.value(1).toString()),
            chosen);
    }
    // The same term may now sit at another index, say 4 instead of 3 after a newer one was listed
    // above it. shownTerm_ moves along with it, and the query is not reopened because the term
    // itself is unchanged.
    ui_->termBox->setCurrentIndex(again < 0 ? ui_->termBox->count() - 1 : again);
    shownTerm_ = ui_->termBox->currentIndex();
}

// Goes by shownTerm_ because the box has already moved when a choice arrives. While chooseTerm
// saves the record being edited, the record check asks for the term here and must still get the
// old one.
std::optional<ScoreHistory::Term> ScoresPage::chosenTerm() const {
    const QVariant data = ui_->termBox->itemData(shownTerm_);
    if (!data.isValid())
        return std::nullopt;
    const QVariantList term = data.toList();
    return ScoreHistory::Term{term.value(0), term.value(1)};
}

void ScoresPage::chooseTerm(int index) {
    if (index < 0 || index >= ui_->termBox->count())
        return;
    // Picking the term already shown ends here, without leaving the edit or reopening the query.
    if (index == shownTerm_) {
        ui_->termBox->setCurrentIndex(index);
        return;
    }
    try {
        // The typing of the record being edited goes with its own term.
        scoresQuery_->leaveEditing();
    } catch (...) {
        // When the save is refused the box goes back to the term still shown, and the error
        // travels on to the guard around the call. shownTerm_ and the parameters have not been
        // touched yet.
        ui_->termBox->setCurrentIndex(shownTerm_);
        throw;
    }
    ui_->termBox->setCurrentIndex(index);
    shownTerm_ = index;
    const std::optional<ScoreHistory::Term> term = chosenTerm();
    showTermColumns(!term);
    // All terms sets everything to 1 with an empty year and term; a single term sets it to 0 with
    // that term's own values.
    scoresQuery_->parameter(QStringLiteral("everything")).value = term ? 0 : 1;
    scoresQuery_->parameter(QStringLiteral("myyear")).value = term ? term->year : QVariant();
    scoresQuery_->parameter(QStringLiteral("term")).value = term ? term->term : QVariant();
    // The parameters take effect on opening, so an active query is run again, while a closed one
    // just keeps them for its next opening.
    if (scoresQuery_->isActive()) {
        scoresQuery_->close();
        scoresQuery_->open();
    }
    showAverages();
}

void ScoresPage::showTermColumns(bool shown) {
    // One term's scores all share its year and term; every term's need them to tell apart.
    for (const char* name : {"myyear", "term"})
        if (Field* field = scoresQuery_->fieldByName(QLatin1String(name)))
            scoresQuery_->setFieldVisible(*field, shown);
}

// Collects each year and each term name once, leaving out nulls, as choices for the grid's two
// columns. Years keep the order in which studyTerms gives them, while the names are sorted.
void ScoresPage::offerTermChoices() {
    QStringList years;
    QStringList names;
    for (const ScoreHistory::Term& term :
         ScoreHistory::studyTerms(scoresQuery_->connection().database())) {
        if (!term.year.isNull() && !years.contains(term.year.toString()))
            years << term.year.toString();
        if (!term.term.isNull() && !names.contains(term.term.toString()))
            names << term.term.toString();
    }
    names.sort();
    ui_->scoreGrid->setChoices(QStringLiteral("myyear"), years);
    ui_->scoreGrid->setChoices(QStringLiteral("term"), names);
}

void ScoresPage::rereadWhenChangedElsewhere() {
    // The study page may have deleted a term's scores with the term; the rows shown are
    // read again then, unless a score is being typed.
    Connection& connection = scoresQuery_->connection();
    if (!connection.isOpen() || !scoresQuery_->isActive() || scoresQuery_->isEditing())
        return;
    const std::optional<ScoreHistory::Term> term = chosenTerm();
    // The number of rows is what is compared: with 12 rows shown and 9 left in the table for the
    // chosen term, the query is run again.
    if (ScoreHistory::scoreCount(connection.database(), term) != scoresQuery_->recordCount()) {
        scoresQuery_->close();
        scoresQuery_->open();
    }
}

// refreshSubjects must come before drawChart, which reads the subject box. The box's signals are
// blocked while it is refilled, so a changed subject is drawn only by the call that follows.
void ScoresPage::refreshFigures() {
    showAverages();
    refreshSubjects();
    drawChart();
}

void ScoresPage::showAverages() {
    Connection& connection = scoresQuery_->connection();
    // The connection is tested first, so the database is asked for its scores table only when it
    // is open.
    if (!connection.isOpen() || !ScoreHistory::hasScoreTable(connection.database())) {
        setAverages({tr("This file holds no scores table.")});
        return;
    }
    const std::optional<ScoreHistory::Term> term = chosenTerm();
    // One read of the table for all three.
    const ScoreHistory::TermFigures figures =
        ScoreHistory::termFigures(connection.database(), term, schoolOrder());
    if (figures.exams.empty()) {
        setAverages({tr("No scores yet: the averages per kind of exam show here.")});
        return;
    }
    QStringList parts;
    // Three scores of one kind averaging 87.5 give "Final 87.5% (3 score(s))" before any
    // translation. Both texts go in through one arg call, so a percent sign and digit inside an
    // exam's name is not taken for a placeholder.
    for (const ScoreHistory::ExamAverage& average : figures.exams)
        parts << tr("%1 %2 (%n score(s))", nullptr, average.scores)
                     .arg(average.exam.isEmpty() ? tr("Other") : average.exam,
                          percentText(average.percent));
    QStringList subjects;
    for (const ScoreHistory::SubjectAverage& average : figures.subjects)
        subjects << QStringLiteral("%1 %2").arg(average.subject, percentText(average.percent));
    QStringList totals;
    for (const ScoreHistory::ExamTotal& total : figures.totals)
        totals << tr("%1 %2 of %3 (%4)")
                      .arg(total.exam.isEmpty() ? tr("Other") : total.exam,
                           numberText(total.points), numberText(total.fullMarks),
                           percentText(total.percent()));
    QStringList lines;
    lines << (term ? tr("Average of the term, as a share of full marks: %1")
                   : tr("Average of every term, as a share of full marks: %1"))
                 .arg(parts.join(QStringLiteral("; ")));
    lines << tr("Each subject: %1").arg(subjects.join(QStringLiteral("; ")));
    // Every term's totals would add up different terms' exams: only a term's are given.
    if (term)
        lines << tr("Exam totals (总分): %1").arg(totals.join(QStringLiteral("; ")));
    setAverages(lines);
}

void ScoresPage::setAverages(const QStringList& lines) {
    // One line under the grid, so the grid keeps its rows; the whole in the tooltip and for
    // screen readers.
    averagesText_ = lines.join(tr(" | "));
    // averagesText_ holds the uncut line, because the label's own text may be shortened and could
    // not be widened again from itself.
    const QString whole = lines.join(QLatin1Char('\n'));
    ui_->averagesLabel->setToolTip(whole);
    ui_->averagesLabel->setAccessibleDescription(whole);
    elideAverages();
}

// Cuts from the full text each time, so a wider label shows more of it again and a narrower one
// ends in an ellipsis.
void ScoresPage::elideAverages() {
    QLabel* label = ui_->averagesLabel;
    label->setText(label->fontMetrics().elidedText(averagesText_, Qt::ElideRight,
                                                   label->contentsRect().width()));
}

bool ScoresPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->averagesLabel && event->type() == QEvent::Resize)
        elideAverages();
    // The event is passed on after the text is cut, so the label still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void ScoresPage::refreshSubjects() {
    Connection& connection = scoresQuery_->connection();
    if (!connection.isOpen() || !ScoreHistory::hasScoreTable(connection.database()))
        return;
    const QStringList entered = ScoreHistory::enteredSubjects(connection.database());
    // The common subjects keep their fixed order at the top; a subject entered by hand is added
    // after them, once.
    QStringList offered = commonSubjects();
    for (const QString& subject : entered)
        if (!offered.contains(subject))
            offered << subject;
    ui_->scoreGrid->setChoices(QStringLiteral("subject"), offered);

    // The text is read before clear empties the box. The choice then falls to the same subject,
    // else to 数学, else to the first entry.
    const QString chosen = ui_->subjectBox->currentText();
    const QSignalBlocker quiet(ui_->subjectBox);
    ui_->subjectBox->clear();
    ui_->subjectBox->addItems(entered);
    int again = ui_->subjectBox->findText(chosen);
    if (again < 0)
        again = ui_->subjectBox->findText(QStringLiteral("数学"));
    ui_->subjectBox->setCurrentIndex(again < 0 ? 0 : again);
}

void ScoresPage::drawChart() {
    Connection& connection = scoresQuery_->connection();
    const QString subject = ui_->subjectBox->currentText();
    // An empty subject leads to an empty percentage chart whatever kind is chosen, which also
    // replaces a chart drawn earlier.
    if (!connection.isOpen() || subject.isEmpty()) {
        ui_->scoreChart->showPoints(subject, {});
        return;
    }
    const ScoreHistory::SchoolOrder order = schoolOrder();
    // The entry's data, and not its index or caption, names the kind, so the entries could be
    // reordered or translated freely.
    switch (ChartKind(ui_->chartKindBox->currentData().toInt())) {
    case ChartKind::Totals:
        // No term is passed, so the totals span every term even when the grid shows one.
        ui_->scoreChart->showTotals(
            ScoreHistory::termFigures(connection.database(), std::nullopt, order).totals);
        return;
    case ChartKind::Ranking:
        ui_->scoreChart->showRankings(subject,
                                      ScoreHistory::trend(connection.database(), subject, order));
        return;
    case ChartKind::Subject:
        break;
    }
    ui_->scoreChart->showPoints(subject,
                                ScoreHistory::trend(connection.database(), subject, order));
}

// Several notices before control returns to the event loop lead to one refresh: the first sets the
// flag and starts the timer, and the others return at once.
void ScoresPage::scheduleRefresh() {
    if (refreshPending_)
        return;
    refreshPending_ = true;
    // After the command that changed the rows has finished, once for all its notices.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the refresh, so a change noticed during it can queue another. The query
        // is tested again because it may have been destroyed while the timer waited; if the page
        // itself goes first, the timer's context object drops the call.
        refreshPending_ = false;
        if (scoresQuery_)
            guarded([this] { refreshFigures(); });
    });
}

// Notices that arrive while a record is being edited are ignored, so the figures are not worked
// out again in the middle of typing.
void ScoresPage::notify(const Notice& notice) {
    if ((notice.kind == Notice::ActiveChanged || notice.kind == Notice::DataSetChanged) &&
        scoresQuery_ && !scoresQuery_->isEditing())
        scheduleRefresh();
}

// Makes the destructor, notify and a refresh already queued leave the destroyed query alone.
void ScoresPage::recordSetDestroyed() noexcept {
    scoresQuery_ = nullptr;
}
