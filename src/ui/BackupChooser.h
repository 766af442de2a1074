#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

// The list of a file's backups, newest first, each with the day and time it was made and
// what it holds, from which the parent picks the one to restore: 恢复 restores the chosen
// one, 取消 none. The newest is chosen at first.
class BackupChooser : public QDialog {
    Q_OBJECT
public:
    BackupChooser(const QString& caption, const QString& text, const QStringList& copies,
                  QWidget* parent = nullptr);
    // The index of the chosen copy; -1 when none is.
    int chosen() const;

private:
    QListWidget* list_;
};
