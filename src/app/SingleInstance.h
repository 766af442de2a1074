#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;
class QWidget;

// One program per database file: a running program listens under a name made from its
// file's device and inode (and the user), and a later start on the same file, however it
// names the file, asks that program to come to the front instead of opening a second
// window. A name left behind by a killed program is taken over, never waited for.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // Listens for later starts on `path`, in place of the file listened for so far (call
    // it again when the window turns to another file). When a running program already
    // has that file open, asks it to come to the front instead and returns false.
    bool listenFor(const QString& path);

    // The name the programs on `path` meet under.
    static QString nameFor(const QString& path);

    // Asks the program of this user that has `path` open to come to the front; false when
    // none takes the call within a few seconds.
    static bool askToComeForward(const QString& path);

Q_SIGNALS:
    // A later start on the file asked this program to come to the front.
    void activationRequested();

private:
    void stopListening();
    void takeCalls();

    QString name_;          // the name listened under, empty when not listening
    QByteArray socketPath_; // its socket file in the user's runtime folder
    quint64 socketDevice_ = 0, socketInode_ = 0; // that file, to leave another's alone
    int socket_ = -1;
    std::unique_ptr<QSocketNotifier> calls_;
};

// Shows `window` at the front, as the window the user works in: restored when it was
// minimised, raised and activated.
void bringToFront(QWidget& window);
