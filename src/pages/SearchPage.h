#pragma once

#include "NameSearch.h"

#include <QWidget>

#include <array>
#include <initializer_list>
#include <memory>

class DataSource;
class NameFinder;
class QLineEdit;
class QPushButton;
class Query;
class Table;

// What the teachers and classmates pages share: a record area of bound controls, the
// button column that runs its record commands on whatever record set the page's data
// source holds, and below the search row and the grid. A name search shows the name
// query's rows instead of the table's; the exit shows the table again.
class SearchPage : public QWidget {
    Q_OBJECT
public:
    ~SearchPage() override;

protected:
    SearchPage(DataSource& source, Table& table, Query& query, QWidget* parent);

    // Once the page has made its controls: paints the buttons, fits the labels to their
    // captions, connects the button column (prior, next, new, edit, confirm) and the
    // search row's buttons to the commands below, and binds the data-bound controls.
    void setUp(const std::array<QPushButton*, 5>& commandButtons, QLineEdit* nameEdit,
               QPushButton* searchButton, QPushButton* exitButton);

    // Past the designed size the record area's `wider` controls take the added width, the
    // controls `atTheRight` keep their distance from the right edge, and the grid area's
    // `grid` controls take the added width and height, a grid's columns sharing the width.
    void growWithTheWindow(std::initializer_list<QWidget*> wider,
                           std::initializer_list<QWidget*> atTheRight,
                           std::initializer_list<QWidget*> grid);

    // The commands behind the buttons; each reports its own error.
    void priorRecord();
    void nextRecord();
    void newRecord();
    void editRecord();
    void confirmRecord();
    // Looks up the name in the search row, without the blanks around it: a whole stored
    // name as typed, else the names the list offers for it.
    void searchByName();
    void exitSearch();

    bool focusNextPrevChild(bool next) override;

private:
    // What the notice says when `count` rows were found for the names offered for `typed`.
    QString foundSeveral(const QString& typed, int count) const;

    DataSource& source_;
    Table& table_;
    Query& query_;
    NameSearch search_;
    QLineEdit* nameEdit_ = nullptr;
    std::unique_ptr<NameFinder> finder_;
};
