/*
 * Shows in a label, its tool tip and the window's accessible description whose records are open
 * and in which file. The last name found is held in child_, and the callback runs only when
 * refresh finds a different one.
 */
#include "WhoseFile.h"

#include "ChildName.h"
#include "DataComponents.h"
#include "DataError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QWidget>

WhoseFile::WhoseFile(DataComponents& data, QLabel& label, QWidget& window,
                     std::function<void()> renamed)
    : data_(data), label_(label), window_(window), renamed_(std::move(renamed)) {
    linkTo(&data_.studySource);
    refresh();
}

QString WhoseFile::shownName() const {
    return ChildName::shown(child_, data_.connection.databasePath());
}

void WhoseFile::refresh() {
    const QString path = data_.connection.databasePath();
    QString child = child_;
    // The name only tells whose file it is: a file that cannot give it keeps the last one.
    if (data_.connection.isOpen()) {
        try {
            child = ChildName::newest(data_.connection.database());
        } catch (const DataError&) {
        }
    }
    const bool renamed = child != child_;
    // An empty label is filled even when no name was found, as on a first run.
    if (!renamed && !label_.text().isEmpty())
        return;
    // Stored before shownName and the callback run, since shownName reads it.
    child_ = child;
    const QString file = QFileInfo(path).fileName();
    // Child "Mia" in "school.db" gives "Mia (school.db)"; without a name it is just "school.db".
    label_.setText(child_.isEmpty()
                       ? file
                       : QCoreApplication::translate("WhoseFile", "%1 (%2)").arg(child_, file));
    label_.setToolTip(path);
    window_.setAccessibleDescription(
        QCoreApplication::translate("WhoseFile", "The records of %1, in the file %2")
            .arg(shownName(), path));
    if (renamed && renamed_)
        renamed_();
}
