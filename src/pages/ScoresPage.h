#pragma once

#include "RecordSetObserver.h"
#include "ScoreHistory.h"

#include <QWidget>

#include <memory>
#include <optional>

class DataSource;
class DbGrid;
class Query;
class ScoreChart;
class QCheckBox;
class QComboBox;
class QLabel;
namespace Ui {
class ScoresPage;
}

// The scores page: a choice of term, the grid of that term's scores edited in place,
// the term's average per kind of exam under it, and the chart of one subject over time.
// scoresQuery holds the rows of the chosen term; its parameters are set here.
class ScoresPage : public QWidget, private RecordSetObserver {
    Q_OBJECT
public:
    ScoresPage(DataSource& scoresSource, Query& scoresQuery, QWidget* parent = nullptr);
    ~ScoresPage() override;

    QComboBox* termBox() const;
    QComboBox* subjectBox() const;
    // What the chart draws.
    enum class ChartKind { Subject, Totals, Ranking };
    QComboBox* chartKindBox() const;
    // Whether the school's first term is in spring (by the calendar year), remembered in the
    // settings; by default a school year runs from autumn.
    QCheckBox* springFirstBox() const;
    ScoreHistory::SchoolOrder schoolOrder() const;
    DbGrid* grid() const;
    QLabel* averagesLabel() const;
    ScoreChart* chart() const;

    // The subjects 科目 offers: the common ones, then those entered that are not.
    static QStringList commonSubjects();

    // Reads the study table's terms into the term choice anew, keeping the chosen one.
    void refreshTerms();
    // Shows the term at `index` of the term choice (0: every term). The typing of a record
    // being edited is saved first; when it is refused the choice stays as it was.
    void chooseTerm(int index);
    // Reads the averages, the subjects and the chart anew.
    void refreshFigures();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void notify(const Notice& notice) override;
    void recordSetDestroyed() noexcept override;
    std::optional<ScoreHistory::Term> chosenTerm() const;
    void showTermColumns(bool shown);
    // The study table's years and terms, offered by the grid's 年份 and 学期.
    void offerTermChoices();
    void rereadWhenChangedElsewhere();
    void showAverages();
    // Shows `lines` on one line, cut with "…" where the label is narrower.
    void setAverages(const QStringList& lines);
    void elideAverages();
    void refreshSubjects();
    void drawChart();
    void scheduleRefresh();

    Query* scoresQuery_;
    std::unique_ptr<Ui::ScoresPage> ui_;
    QString averagesText_;
    int shownTerm_ = 0;
    bool refreshPending_ = false;
};
