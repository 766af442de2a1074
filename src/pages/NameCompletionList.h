#pragma once

#include <QListWidget>

#include <functional>

class QLineEdit;

// The names that match what is typed into a search box, in a list laid over the page
// just under the box (above it when there is more room there): up to eight rows at the
// font's height, as wide as the longest name. A child widget, not a pop-up window: screen readers
// read the names, and a click elsewhere acts at once. Arrow keys in the box move through the names,
// Enter or a click chooses one; Escape, the box losing the focus and close() put the list away. The
// list never takes the focus from the box.
class NameCompletionList : public QListWidget {
    Q_OBJECT
public:
    using Completer = std::function<QStringList(const QString& typed)>;

    // Over `page` (an ancestor of `box`), fed by `complete`.
    NameCompletionList(QLineEdit& box, Completer complete, QWidget& page);

Q_SIGNALS:
    // A name was chosen; the box already holds it.
    void chosen(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void offer(const QString& typed);
    void choose(QListWidgetItem* item);
    void step(int by);
    // Up to eight rows tall, as wide as the box or the longest name with the scroll bar.
    QSize wantedSize() const;
    void place();

    QLineEdit& box_;
    Completer complete_;
};
