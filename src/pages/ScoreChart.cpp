#include "ScoreChart.h"

#include "Appearance.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineSeries>
#include <QTableWidget>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// The most points the chart labels with their figures; more would cover each other.
constexpr std::size_t labelledPoints = 60;

QString percentText(double percent) {
    return QString::number(percent, 'f', 1) + QLatin1Char('%');
}

} // namespace

ScoreChart::ScoreChart(QWidget* parent)
    : QWidget(parent), view_(new QChartView(this)), table_(new QTableWidget(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_, 3);
    layout->addWidget(table_, 1);
    view_->setObjectName(QStringLiteral("scoreChartView"));
    view_->setRenderHint(QPainter::Antialiasing);
    // Small enough for the page at the window's designed size: thin margins, the title and
    // the key in the button font, the axes' figures smaller still.
    view_->setMinimumSize(280, 170);
    QChart* chart = view_->chart();
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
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
    showPoints(QString(), {});
}

void ScoreChart::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        followPalette();
}

void ScoreChart::followPalette() {
    // Light on a light window, dark on a dark one; a theme sets every colour and font anew.
    QChart* chart = view_->chart();
    const bool dark = Appearance::luminance(palette().color(QPalette::Window)) < 0.18;
    const QChart::ChartTheme theme = dark ? QChart::ChartThemeDark : QChart::ChartThemeLight;
    if (chart->theme() != theme || !themed_) {
        chart->setTheme(theme);
        themed_ = true;
    }
    chart->setBackgroundRoundness(0);
    QFont title = Appearance::button();
    title.setBold(true);
    chart->setTitleFont(title);
    chart->legend()->setFont(Appearance::font(QStringLiteral("宋体"), 12));
    chart->legend()->setAlignment(Qt::AlignBottom);
    const QFont figures = Appearance::font(QStringLiteral("宋体"), 11);
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setLabelsFont(figures);
        axis->setTitleFont(figures);
    }
}

QChart* ScoreChart::chart() const {
    return view_->chart();
}

QString ScoreChart::title() const {
    return view_->chart()->title();
}

void ScoreChart::showPoints(const QString& subject,
                            const std::vector<ScoreHistory::Point>& points) {
    const QString name =
        subject.isEmpty() ? tr("Score trend chart") : tr("%1 score trend chart").arg(subject);
    draw(name, ExamLines::of(points), Measure::Percent);
    fillTable(points);
}

void ScoreChart::showTotals(const std::vector<ScoreHistory::ExamTotal>& totals) {
    const QString name = tr("Exam totals (总分) trend chart");
    ExamLines::Line line{tr("Total"), {}, {}};
    for (const ScoreHistory::ExamTotal& total : totals)
        if (total.fullMarks > 0) {
            line.dates.push_back(total.when);
            line.values.push_back(total.percent());
        }
    draw(name, line.dates.empty() ? std::vector<ExamLines::Line>{} : std::vector{line},
         Measure::Percent);
    table_->setRowCount(int(totals.size()));
    for (int row = 0; row < int(totals.size()); ++row) {
        const ScoreHistory::ExamTotal& total = totals[std::size_t(row)];
        table_->setItem(row, 0, new QTableWidgetItem(total.when.toString(Qt::ISODate)));
        table_->setItem(row, 1, new QTableWidgetItem(total.exam));
        table_->setItem(row, 2, new QTableWidgetItem(percentText(total.percent())));
    }
}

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

void ScoreChart::draw(const QString& name, const std::vector<ExamLines::Line>& lines,
                      Measure measure) {
    QChart* chart = view_->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes())
        chart->removeAxis(axis), delete axis;
    chart->setTitle(name);
    std::size_t points = 0;
    for (const ExamLines::Line& line : lines)
        points += line.dates.size();
    view_->setAccessibleName(name);
    view_->setAccessibleDescription(
        tr("%n point(s), listed in the table beside the chart", nullptr, int(points)));
    table_->setAccessibleName(tr("%1: points").arg(name));
    table_->setHorizontalHeaderLabels(
        {tr("Date"), tr("Exam"), measure == Measure::Ranking ? tr("Ranking") : tr("Percent")});

    // A line per kind of exam; each point labelled with its figure.
    std::vector<QLineSeries*> series;
    std::vector<double> values;
    QDate first;
    QDate last;
    for (const ExamLines::Line& line : lines) {
        auto* drawn = new QLineSeries(chart);
        drawn->setName(line.name);
        drawn->setPointsVisible(true);
        // Labels read where they do not crowd each other out.
        drawn->setPointLabelsVisible(points <= labelledPoints);
        drawn->setPointLabelsClipping(false);
        drawn->setPointLabelsFormat(QStringLiteral("@yPoint"));
        drawn->setPointLabelsFont(Appearance::font(QStringLiteral("宋体"), 11));
        series.push_back(drawn);
        for (std::size_t p = 0; p < line.dates.size(); ++p) {
            const QDate& when = line.dates[p];
            drawn->append(double(when.startOfDay().toMSecsSinceEpoch()),
                          ExamLines::shown(line.values[p]));
            values.push_back(line.values[p]);
            if (!first.isValid() || when < first)
                first = when;
            if (!last.isValid() || when > last)
                last = when;
        }
    }
    const QFont figures = Appearance::font(QStringLiteral("宋体"), 11);
    // The dates need no axis title: they read as dates, on the first days of months.
    auto* time = new QCategoryAxis(chart);
    time->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    time->setLabelsFont(figures);
    if (first.isValid()) {
        // A single day still spans a little, so its point shows.
        const QDate from = first.addDays(-20);
        const QDate to = last.addDays(20);
        time->setRange(double(from.startOfDay().toMSecsSinceEpoch()),
                       double(to.startOfDay().toMSecsSinceEpoch()));
        for (const QDate& mark : ScoreHistory::monthMarks(from, to, 5))
            time->append(mark.toString(QStringLiteral("yyyy-MM")),
                         double(mark.startOfDay().toMSecsSinceEpoch()));
    }
    auto* value = new QValueAxis(chart);
    value->setLabelsFont(figures);
    value->setTitleFont(figures);
    if (measure == Measure::Ranking) {
        // Lower is better: the first place at the top.
        const double most = values.empty() ? 10 : *std::max_element(values.begin(), values.end());
        value->setRange(0.5, std::max(most, 1.0) + 0.5);
        value->setReverse(true);
        value->setTickType(QValueAxis::TicksDynamic);
        value->setTickAnchor(1);
        value->setTickInterval(std::max(1.0, std::ceil(most / 5)));
        value->setLabelFormat(QStringLiteral("%d"));
        value->setTitleText(tr("Place in the class"));
    } else {
        const ScoreHistory::AxisRange range = ScoreHistory::percentAxis(values);
        value->setRange(range.low, range.high);
        value->setTickType(QValueAxis::TicksDynamic);
        value->setTickAnchor(range.low);
        value->setTickInterval(range.step);
        value->setLabelFormat(QStringLiteral("%d%%"));
        value->setTitleText(tr("% of full marks"));
    }
    chart->addAxis(time, Qt::AlignBottom);
    chart->addAxis(value, Qt::AlignLeft);
    for (QLineSeries* drawn : series) {
        chart->addSeries(drawn);
        drawn->attachAxis(time);
        drawn->attachAxis(value);
    }
}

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
