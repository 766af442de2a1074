/*
 * Draws score trends and lists the points in a table beside them. Each show method turns its input
 * into lines, passes them to draw for the title, axes and chart, and then fills the table rows.
 * When the chart module does not load, chart_ stays null and a message label stands in the chart's
 * place, while the titles, accessible texts and table still work. A palette change reaches the
 * chart as a new look.
 */
#include "ScoreChart.h"

#include "Appearance.h"
#include "ProgramModule.h"
#include "TrendChart.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace {

// The most points the chart labels with their figures; more would cover each other.
constexpr std::size_t labelledPoints = 60;

// One decimal is kept, so 92.46 reads as 92.5%.
QString percentText(double percent) {
    return QString::number(percent, 'f', 1) + QLatin1Char('%');
}

// The chart from the chart module, or a message in its place saying why there is none.
QWidget* chartOrMessage(QWidget* parent, TrendChart*& chart) {
    QString whyNot;
    // On failure the chart argument is left as it was, so a caller that passed a null pointer can
    // test it later to know that only the message is there.
    if (auto* maker =
            ProgramModule::load<TrendChartMaker>(QStringLiteral("pellomar-chart"), whyNot)) {
        chart = maker->make(parent);
        return chart->widget();
    }
    auto* message = new QLabel(ScoreChart::tr("The chart cannot be drawn. %1").arg(whyNot), parent);
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return message;
}

} // namespace

// chart_ is declared before view_, so its null initializer has already run when chartOrMessage
// sets it by reference. With the two declarations swapped, that initializer would run afterwards
// and wipe the pointer out.
ScoreChart::ScoreChart(QWidget* parent)
    : QWidget(parent), view_(chartOrMessage(this, chart_)), table_(new QTableWidget(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_, 3);
    layout->addWidget(table_, 1);
    view_->setObjectName(QStringLiteral("scoreChartView"));
    // Small enough for the page at the window's designed size: thin margins, the title and
    // the key in the button font, the axes' figures smaller still.
    view_->setMinimumSize(280, 170);
    followPalette();
    table_->setObjectName(QStringLiteral("scorePointsTable"));
    table_->setColumnCount(3);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Measured on the first rows only: a long trend's rows read alike, and measuring each
    // of hundreds of rows would cost more than drawing the chart.
    table_->horizontalHeader()->setResizeContentsPrecision(100);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setMinimumWidth(160);
    // The three columns side by side in the table's width.
    const QFont small = Appearance::font(QStringLiteral("宋体"), 12);
    table_->setFont(small);
    table_->horizontalHeader()->setFont(small);
    table_->verticalHeader()->setDefaultSectionSize(QFontMetrics(small).height() + 4);
    // An empty drawing gives the title, column headers and accessible texts their first values
    // before a caller has shown anything.
    showPoints(QString(), {});
}

void ScoreChart::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        followPalette();
}

// Reads the widget's palette as it is now, so it runs once at construction and again on every
// PaletteChange.
void ScoreChart::followPalette() {
    if (!chart_)
        return;
    // Light on a light window, dark on a dark one.
    TrendChart::Look look;
    look.dark = Appearance::luminance(palette().color(QPalette::Window)) < 0.18;
    look.title = Appearance::button();
    look.title.setBold(true);
    look.legend = Appearance::font(QStringLiteral("宋体"), 12);
    look.figures = Appearance::font(QStringLiteral("宋体"), 11);
    chart_->setLook(look);
}

void ScoreChart::showPoints(const QString& subject,
                            const std::vector<ScoreHistory::Point>& points) {
    const QString name =
        subject.isEmpty() ? tr("Score trend chart") : tr("%1 score trend chart").arg(subject);
    draw(name, ExamLines::of(points), Measure::Percent);
    fillTable(points);
}

// An exam without full marks gets no point on the line but keeps its table row, so the table may
// hold more rows than the chart has points.
void ScoreChart::showTotals(const std::vector<ScoreHistory::ExamTotal>& totals) {
    const QString name = tr("Exam totals (总分) trend chart");
    ExamLines::Line line{tr("Total"), {}, {}};
    for (const ScoreHistory::ExamTotal& total : totals)
        if (total.fullMarks > 0) {
            line.dates.push_back(total.when);
            line.values.push_back(total.percent());
        }
    // With no usable total, an empty list is passed rather than one line without points.
    draw(name, line.dates.empty() ? std::vector<ExamLines::Line>{} : std::vector{line},
         Measure::Percent);
    // QTableWidget owns its items: setItem deletes the item it replaces and a smaller row count
    // deletes the rows cut off, so redrawing does not pile up old items.
    table_->setRowCount(int(totals.size()));
    for (int row = 0; row < int(totals.size()); ++row) {
        const ScoreHistory::ExamTotal& total = totals[std::size_t(row)];
        table_->setItem(row, 0, new QTableWidgetItem(total.when.toString(Qt::ISODate)));
        table_->setItem(row, 1, new QTableWidgetItem(total.exam));
        table_->setItem(row, 2, new QTableWidgetItem(percentText(total.percent())));
    }
}

// Points whose ranking is not above zero are dropped before drawing, and the table is filled from
// the same filtered list, so chart and table agree. The lambda makes ExamLines use the ranking as
// each point's value.
void ScoreChart::showRankings(const QString& subject,
                              const std::vector<ScoreHistory::Point>& points) {
    const QString name = tr("%1 ranking (名次) trend chart").arg(subject);
    std::vector<ScoreHistory::Point> ranked;
    for (const ScoreHistory::Point& point : points)
        if (point.ranking > 0)
            ranked.push_back(point);
    draw(name,
         ExamLines::of(ranked, [](const ScoreHistory::Point& point) { return point.ranking; }),
         Measure::Ranking);
    table_->setRowCount(int(ranked.size()));
    for (int row = 0; row < int(ranked.size()); ++row) {
        const ScoreHistory::Point& point = ranked[std::size_t(row)];
        table_->setItem(row, 0, new QTableWidgetItem(point.when.toString(Qt::ISODate)));
        table_->setItem(row, 1, new QTableWidgetItem(point.exam));
        table_->setItem(row, 2, new QTableWidgetItem(QString::number(point.ranking)));
    }
}

// Title, accessible texts and column headers are set before the test for a chart, so they stay
// right when only the message is shown. The chart gets a Drawing built afresh on each call, so
// nothing of the previous one lingers.
void ScoreChart::draw(const QString& name, const std::vector<ExamLines::Line>& lines,
                      Measure measure) {
    title_ = name;
    std::size_t points = 0;
    for (const ExamLines::Line& line : lines)
        points += line.dates.size();
    view_->setAccessibleName(name);
    view_->setAccessibleDescription(
        tr("%n point(s), listed in the table beside the chart", nullptr, int(points)));
    table_->setAccessibleName(tr("%1: points").arg(name));
    table_->setHorizontalHeaderLabels(
        {tr("Date"), tr("Exam"), measure == Measure::Ranking ? tr("Ranking") : tr("Percent")});
    if (!chart_)
        return;

    // A line per kind of exam; each point labelled with its figure where the labels do not
    // crowd each other out.
    TrendChart::Drawing drawing;
    drawing.title = name;
    // The count runs over all lines together: two lines of 30 points are still labelled, while 30
    // and 31 are not.
    drawing.labelPoints = points <= labelledPoints;
    std::vector<double> values;
    QDate first;
    QDate last;
    for (const ExamLines::Line& line : lines) {
        TrendChart::Line drawn{line.name, {}};
        for (std::size_t p = 0; p < line.dates.size(); ++p) {
            // A date becomes the milliseconds of its local midnight. The axis ends and month marks
            // below use the same conversion, which keeps points and marks aligned.
            const QDate& when = line.dates[p];
            drawn.points.emplace_back(double(when.startOfDay().toMSecsSinceEpoch()),
                                      ExamLines::shown(line.values[p]));
            // The raw figure is kept for working out the axis, while the point itself carries what
            // ExamLines::shown makes of it.
            values.push_back(line.values[p]);
            // Both ends start invalid, so the first date met sets them both; after that the order
            // of the dates, within or between lines, does not matter.
            if (!first.isValid() || when < first)
                first = when;
            if (!last.isValid() || when > last)
                last = when;
        }
        drawing.lines.push_back(std::move(drawn));
    }
    // The dates need no axis title: they read as dates, on the first days of months.
    if (first.isValid()) {
        // A single day still spans a little, so its point shows.
        const QDate from = first.addDays(-20);
        const QDate to = last.addDays(20);
        // A single exam on 2024-05-10 gives an axis from 2024-04-20 to 2024-05-30. With no dates
        // at all, the time range and marks keep the Drawing's defaults.
        drawing.timeFrom = double(from.startOfDay().toMSecsSinceEpoch());
        drawing.timeTo = double(to.startOfDay().toMSecsSinceEpoch());
        for (const QDate& mark : ScoreHistory::monthMarks(from, to, 5))
            drawing.timeMarks.emplace_back(mark.toString(QStringLiteral("yyyy-MM")),
                                           double(mark.startOfDay().toMSecsSinceEpoch()));
    }
    if (measure == Measure::Ranking) {
        // Lower is better: the first place at the top.
        const double most = values.empty() ? 10 : *std::max_element(values.begin(), values.end());
        // Half a place of room is left at either end. With 12 as the worst place, the axis runs
        // from 0.5 to 12.5 and the ticks step by ceil(12 / 5) = 3 from 1: 1, 4, 7, 10. The step is
        // at least 1, so ticks fall on whole places. Without values, 10 stands in as the worst
        // place, since max_element would have nothing to point at.
        drawing.low = 0.5;
        drawing.high = std::max(most, 1.0) + 0.5;
        drawing.reverse = true;
        drawing.tickAnchor = 1;
        drawing.tickInterval = std::max(1.0, std::ceil(most / 5));
        drawing.labelFormat = QStringLiteral("%d");
        drawing.valueTitle = tr("Place in the class");
    } else {
        // The low end serves as the tick anchor too, so the ticks count up from the bottom edge of
        // the axis.
        const ScoreHistory::AxisRange range = ScoreHistory::percentAxis(values);
        drawing.low = range.low;
        drawing.high = range.high;
        drawing.tickAnchor = range.low;
        drawing.tickInterval = range.step;
        drawing.labelFormat = QStringLiteral("%d%%");
        drawing.valueTitle = tr("% of full marks");
    }
    chart_->draw(drawing);
}

// A point without a date of its own shows its term instead, such as "2024 Spring (term)". When the
// year is empty the text would begin with a space, which trimmed removes.
void ScoreChart::fillTable(const std::vector<ScoreHistory::Point>& points) {
    table_->setRowCount(int(points.size()));
    for (int row = 0; row < int(points.size()); ++row) {
        const ScoreHistory::Point& point = points[std::size_t(row)];
        QString when = point.when.toString(Qt::ISODate);
        if (!point.dated)
            when = tr("%1 %2 (term)")
                       .arg(point.term.year.toString(), point.term.term.toString())
                       .trimmed();
        table_->setItem(row, 0, new QTableWidgetItem(when));
        table_->setItem(row, 1, new QTableWidgetItem(point.exam));
        table_->setItem(row, 2, new QTableWidgetItem(percentText(point.percent)));
    }
}
