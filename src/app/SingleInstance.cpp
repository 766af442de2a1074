#include "SingleInstance.h"

#include "FileName.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QWidget>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// How long a start waits for a running program to take its call.
constexpr int answerMilliseconds = 3000;

// Where the programs of this user meet: the user's runtime folder (XDG_RUNTIME_DIR, else
// the one Qt makes in the temporary folder), only when it is the user's own and closed to
// everyone else; empty otherwise, and then every program runs on its own.
QByteArray meetingFolder() {
    // Asked once: Qt makes the folder, and warns each time when XDG_RUNTIME_DIR is unset.
    static const QByteArray folder =
        QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
    struct stat status {};
    if (folder.isEmpty() || ::stat(folder.constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != ::getuid() || (status.st_mode & 077) != 0)
        return {};
    return folder;
}

// The socket file the programs named `name` meet at; empty when there is no safe place.
QByteArray socketPathFor(const QString& name) {
    const QByteArray folder = meetingFolder();
    return folder.isEmpty() ? QByteArray() : folder + '/' + name.toLatin1();
}

// The socket address of `socketPath`; false when it does not fit in one.
bool addressOf(const QByteArray& socketPath, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (socketPath.isEmpty() || socketPath.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
    return true;
}

// A socket listening at `socketPath` for this user only, or -1.
int listeningSocket(const QByteArray& socketPath) {
    sockaddr_un address;
    if (!addressOf(socketPath, address))
        return -1;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket < 0)
        return -1;
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return -1;
    }
    // The folder is closed to others already; the socket itself is the user's alone too.
    if (::chmod(socketPath.constData(), S_IRUSR | S_IWUSR) != 0 ||
        ::listen(socket, SOMAXCONN) != 0) {
        ::close(socket);
        ::unlink(socketPath.constData());
        return -1;
    }
    return socket;
}

// The file at `socketPath` as device and inode, to tell our socket file from another's.
QPair<quint64, quint64> fileIdentity(const QByteArray& socketPath) {
    struct stat status {};
    if (socketPath.isEmpty() || ::lstat(socketPath.constData(), &status) != 0)
        return {};
    return {quint64(status.st_dev), quint64(status.st_ino)};
}

} // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}

SingleInstance::~SingleInstance() {
    stopListening();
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

bool SingleInstance::askToComeForward(const QString& path) {
    sockaddr_un address;
    if (!addressOf(socketPathFor(nameFor(path)), address))
        return false;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    // A program that takes no calls (stopped, its queue full) holds the start up no longer
    // than this; a socket file nobody listens at refuses at once.
    const timeval timeout{answerMilliseconds / 1000, (answerMilliseconds % 1000) * 1000};
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    int connected;
    do
        connected = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    while (connected != 0 && errno == EINTR);
    if (connected == 0) {
        static const char call[] = "activate\n";
        ::send(socket, call, sizeof call - 1, MSG_NOSIGNAL);
    }
    ::close(socket);
    return connected == 0;
}

bool SingleInstance::listenFor(const QString& path) {
    const QString name = nameFor(path);
    if (socket_ >= 0 && name_ == name)
        return true;
    const QByteArray socketPath = socketPathFor(name);
    if (socketPath.isEmpty()) {
        stopListening(); // no safe place to meet: the program runs, only not alone
        return true;
    }
    // Two starts at once: the second waits for the first to be listening. A lock left by
    // a killed program is seen as stale and taken over.
    QLockFile lock(QFile::decodeName(socketPath + ".lock"));
    lock.tryLock(answerMilliseconds);
    if (askToComeForward(path))
        return false;
    stopListening();
    // Nobody answered: a socket file left there is a killed program's.
    ::unlink(socketPath.constData());
    socket_ = listeningSocket(socketPath);
    if (socket_ < 0)
        return true; // without it the program still runs, only not alone
    name_ = name;
    socketPath_ = socketPath;
    const auto identity = fileIdentity(socketPath);
    socketDevice_ = identity.first;
    socketInode_ = identity.second;
    calls_ = std::make_unique<QSocketNotifier>(socket_, QSocketNotifier::Read);
    connect(calls_.get(), &QSocketNotifier::activated, this, &SingleInstance::takeCalls);
    return true;
}

void SingleInstance::takeCalls() {
    int calls = 0;
    for (;;) {
        const int caller = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (caller < 0) {
            if (errno == EINTR)
                continue;
            break; // none left; one that broke off before it was taken is not counted
        }
        // Only the same user's programs may call.
        ucred peer{};
        socklen_t size = sizeof peer;
        if (::getsockopt(caller, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
            peer.uid == ::getuid())
            ++calls;
        ::close(caller);
    }
    // Signalled after the loop: a receiver may turn this program to another file.
    for (; calls > 0; --calls)
        Q_EMIT activationRequested();
}

void SingleInstance::stopListening() {
    if (socket_ < 0)
        return;
    calls_.reset();
    ::close(socket_);
    socket_ = -1;
    // The socket file goes with it, unless another program has taken the name over since.
    if (fileIdentity(socketPath_) == qMakePair(socketDevice_, socketInode_))
        ::unlink(socketPath_.constData());
    name_.clear();
    socketPath_.clear();
}

void bringToFront(QWidget& window) {
    if (window.isMinimized())
        window.showNormal();
    window.show();
    window.raise();
    window.activateWindow();
}
