#pragma once

#include "TableNames.h"

#include <QObject>

#include <functional>

class NameCompletionList;
class QLabel;
class QLineEdit;
class QWidget;

// What helps a parent reach a name on a page with a name search: the names of the page's
// table offered under the search box as it is typed (by part, pinyin, initials), Enter in
// the box searching as the search button does, and a plain notice on the page when a
// search found no one. The notice goes with the next search or the exit.
class NameFinder : public QObject {
    Q_OBJECT
public:
    // `notFound` says that no one of the name %1 is in the list; `search` runs the page's
    // name search.
    NameFinder(QWidget& page, QLineEdit& box, RecordSet& table, QString notFound,
               std::function<void()> search);
    ~NameFinder() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    // A search is about to run: the list and the last notice go.
    void searchStarts();
    // A search for `name` found no one: says so, with the names close to it.
    void foundNone(const QString& name);
    // The page shows its table again.
    void exited();

private:
    void placeNotice();

    QWidget& page_;
    TableNames names_;
    QString notFound_;
    NameCompletionList* list_;
    QLabel* notice_;
};
