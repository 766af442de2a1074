#pragma once

#include "ReportChart.h"

#include <QObject>

#include <array>
#include <optional>

class DataComponents;
class QTabWidget;
class QWidget;

// Ctrl+P on the window: Qt's print preview of the shown page's document, from which the
// parent prints or saves a PDF file. The study page first asks for the current term or
// every term; the teachers and classmates pages print what they show, the scores page its
// term's scores and the chart of the subject it shows. A pending edit on
// the page is posted first, as a search posts it; when that is refused its report is shown
// and nothing is printed. A file that is not open prints nothing, and the report says why.
// The window gains no button or menu for it.
class PagePrinting : public QObject {
    Q_OBJECT
public:
    // `tabs` are the study, teachers, classmates and scores pages of `pages`.
    PagePrinting(QWidget& window, QTabWidget& pages, DataComponents& data,
                 const std::array<QWidget*, 4>& tabs);

    // What Ctrl+P does.
    void printShownPage();

private:
    // Throws, saying why, when the file is not open: there is nothing to print then.
    void requireOpenFile() const;
    void printStudy();
    void printList(int tab);
    std::optional<ReportChart> shownChart() const;
    void printScoreCards();

    QTabWidget& pages_;
    DataComponents& data_;
    std::array<QWidget*, 4> tabs_;
};
