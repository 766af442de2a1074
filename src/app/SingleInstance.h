#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

class QWidget;

// One program per database file: a running program listens under a name made from its
// file's device and inode (and the user), and a later start on the same file, however it
// names the file, asks that program to come to the front instead of opening a second
// window. A name left behind by a killed program is taken over, never waited for.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(QObject* parent = nullptr);

    // Listens for later starts on `path`, in place of the file listened for so far (call
    // it again when the window turns to another file). When a running program already
    // has that file open, asks it to come to the front instead and returns false.
    bool listenFor(const QString& path);

    // The name the programs on `path` meet under.
    static QString nameFor(const QString& path);

Q_SIGNALS:
    // A later start on the file asked this program to come to the front.
    void activationRequested();

private:
    QLocalServer server_;
};

// Shows `window` at the front, as the window the user works in: restored when it was
// minimised, raised and activated.
void bringToFront(QWidget& window);
