#pragma once

#include "DataLink.h"

#include <QString>

#include <functional>

class DataComponents;
class QLabel;
class QWidget;

// Says whose records the window shows: the child's name and the file in the banner beside
// the title and in the window's accessible description. Follows the study records, so a
// name typed or changed there shows once it is saved.
class WhoseFile : public DataLink {
public:
    // Shows it in `label` (inside the banner) and on `window`; `renamed` hears of every
    // later change of the child's name.
    WhoseFile(DataComponents& data, QLabel& label, QWidget& window, std::function<void()> renamed);

    // The child's name from the newest study record; empty when the file names none.
    const QString& child() const { return child_; }
    // The child's name, or the file's name while the file names no child.
    QString shownName() const;
    // Reads the name again and shows it.
    void refresh();

    void activeChanged() override { refresh(); }
    void dataSetChanged() override { refresh(); }
    void editingChanged() override { refresh(); }

private:
    DataComponents& data_;
    QLabel& label_;
    QWidget& window_;
    std::function<void()> renamed_;
    QString child_;
};
