#include "SingleInstance.h"

#include "FileName.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QWidget>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// How long a start waits for a running program to take its call.
constexpr int answerMilliseconds = 3000;

// Asks the program listening under `name` to come to the front; false when none is.
bool askToActivate(const QString& name) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(answerMilliseconds))
        return false;
    socket.write("activate\n");
    socket.waitForBytesWritten(answerMilliseconds);
    socket.disconnectFromServer();
    return true;
}

} // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {
    // Only the same user's programs may call.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* caller = server_.nextPendingConnection()) {
            connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
            caller->disconnectFromServer();
            Q_EMIT activationRequested();
        }
    });
}

QString SingleInstance::nameFor(const QString& path) {
    // The device and inode name the file however it is reached (links, relative names);
    // a file not there yet goes by its absolute name.
    const QString user = QString::number(getuid());
    struct stat status {};
    if (::stat(FileName::toBytes(path).constData(), &status) == 0)
        return QStringLiteral("pellomar-%1-%2-%3")
            .arg(user)
            .arg(quint64(status.st_dev))
            .arg(quint64(status.st_ino));
    const QByteArray absolute = FileName::toBytes(QFileInfo(path).absoluteFilePath());
    return QStringLiteral("pellomar-%1-%2")
        .arg(user,
             QString::fromLatin1(
                 QCryptographicHash::hash(absolute, QCryptographicHash::Sha1).toHex().left(24)));
}

bool SingleInstance::listenFor(const QString& path) {
    const QString name = nameFor(path);
    if (server_.isListening() && server_.serverName() == name)
        return true;
    // Two starts at once: the second waits for the first to be listening. A lock left by
    // a killed program is seen as stale and taken over.
    QLockFile lock(QDir(QDir::tempPath()).filePath(name + QStringLiteral(".lock")));
    lock.tryLock(answerMilliseconds);
    if (askToActivate(name))
        return false;
    server_.close();
    // Nobody answered: a socket file left there is a killed program's.
    QLocalServer::removeServer(name);
    server_.listen(name); // without it the program still runs, only not alone
    return true;
}

void bringToFront(QWidget& window) {
    if (window.isMinimized())
        window.showNormal();
    window.show();
    window.raise();
    window.activateWindow();
}
