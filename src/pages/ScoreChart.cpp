#include "ScoreChart.h"

#include "Appearance.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QEvent>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineSeries>
#include <QMap>
#include <QTableWidget>
#include <QValueAxis>

namespace {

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
    table_->setHorizontalHeaderLabels({tr("Date"), tr("Exam"), tr("Percent")});
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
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
                            const std::vector<ScoreFigures::Point>& points) {
    QChart* chart = view_->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes())
        chart->removeAxis(axis), delete axis;

    const QString name =
        subject.isEmpty() ? tr("Score trend chart") : tr("%1 score trend chart").arg(subject);
    chart->setTitle(name);
    view_->setAccessibleName(name);
    view_->setAccessibleDescription(
        tr("%n point(s), listed in the table beside the chart", nullptr, int(points.size())));
    table_->setAccessibleName(tr("%1: points").arg(name));

    // A line per kind of exam, in the order the kinds first come.
    QMap<int, QLineSeries*> byOrder;
    QHash<QString, int> order;
    for (const ScoreFigures::Point& point : points) {
        if (!order.contains(point.exam)) {
            const int rank = int(order.size());
            order.insert(point.exam, rank);
            auto* series = new QLineSeries(chart);
            series->setName(point.exam.isEmpty() ? tr("Other") : point.exam);
            series->setPointsVisible(true);
            byOrder.insert(rank, series);
        }
        byOrder.value(order.value(point.exam))
            ->append(double(point.when.startOfDay().toMSecsSinceEpoch()), point.percent);
    }
    // The dates need no axis title: they read as dates.
    const QFont figures = Appearance::font(QStringLiteral("宋体"), 11);
    auto* time = new QDateTimeAxis(chart);
    time->setFormat(QStringLiteral("yyyy-MM"));
    time->setLabelsFont(figures);
    auto* percent = new QValueAxis(chart);
    percent->setRange(0, 100);
    percent->setTickCount(5);
    percent->setLabelFormat(QStringLiteral("%d%%"));
    percent->setLabelsFont(figures);
    percent->setTitleText(tr("% of full marks"));
    percent->setTitleFont(figures);
    chart->addAxis(time, Qt::AlignBottom);
    chart->addAxis(percent, Qt::AlignLeft);
    if (!points.empty()) {
        // A single day still spans a little, so its point shows.
        const QDate first = points.front().when;
        const QDate last = points.back().when;
        time->setRange(first.addDays(-15).startOfDay(), last.addDays(15).startOfDay());
    }
    for (QLineSeries* series : byOrder) {
        chart->addSeries(series);
        series->attachAxis(time);
        series->attachAxis(percent);
    }
    fillTable(points);
}

void ScoreChart::fillTable(const std::vector<ScoreFigures::Point>& points) {
    table_->setRowCount(int(points.size()));
    for (int row = 0; row < int(points.size()); ++row) {
        const ScoreFigures::Point& point = points[std::size_t(row)];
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
