#pragma once

#include "TableNames.h"

#include <QObject>

#include <functional>

class NameCompletionList;
class QLabel;
class QLineEdit;
class QWidget;

// What helps a parent reach a name on a page with a name search: the stored names of the
// page's table offered under the search box as it is typed (by part, pinyin, initials),
// Enter in the box searching as the search button does, what a search looks for when the
// typed text is not a whole name, and a plain notice on the page of what a search found.
// The notice goes with the next search or the exit.
class NameFinder : public QObject {
    Q_OBJECT
public:
    // `notFound` says that no one of the name %1 is in the list; `search` runs the page's
    // name search. The notice of what a search found stands between the page's
    // `searchButton` and `exitButton`.
    NameFinder(QWidget& page, QLineEdit& box, QWidget& searchButton, QWidget& exitButton,
               RecordSet& table, QString notFound, std::function<void()> search);
    ~NameFinder() override;

    // The names a search for `typed` (trimmed) looks up: `typed` itself when it is blank,
    // a whole stored name or offers none; else the names the list offers for it, the
    // name that `typed` folds to first.
    QStringList namesFor(const QString& typed);

    // A search is about to run: the list and the last notice go.
    void searchStarts();
    // A search for `name` found no one: says so, with the names close to it as links that
    // search them.
    void foundNone(const QString& name);
    // A search for several names found the rows that `text` tells of.
    void foundSeveral(const QString& text);
    // The page shows its table again.
    void exited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeNotices();
    void searchFor(const QString& name);

    QWidget& page_;
    QLineEdit& box_;
    QWidget& searchButton_;
    QWidget& exitButton_;
    TableNames names_;
    QString notFound_;
    std::function<void()> search_;
    NameCompletionList* list_;
    QLabel* notFoundNotice_;
    QLabel* foundNotice_;
};
