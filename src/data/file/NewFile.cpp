#include "NewFile.h"

#include "FileName.h"
#include "StaleFiles.h"

#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

NewFile::NewFile(const QString& folder, const QString& stem, Wording wording)
    : wording_(std::move(wording)) {
    StaleFiles::remove(
        folder,
        QRegularExpression(
            QStringLiteral("^\\.%1-[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(stem))));
    // A sweep by another maker may remove a new file before it is held; then another name.
    for (int attempt = 0; fd_ < 0; ++attempt) {
        temporary_ = FileName::toBytes(folder + QStringLiteral("/.%1-XXXXXX").arg(stem));
        fd_ = ::mkstemp(temporary_.data());
        if (fd_ < 0)
            throw wording_.notMade(systemError(errno));
        StaleFiles::holdWhileMaking(fd_);
        if (StaleFiles::stillNames(temporary_, fd_) || attempt == 10)
            break;
        ::close(fd_);
        fd_ = -1;
    }
    // mkstemp makes the file private; give it the permissions of any other new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd_, 0666 & ~mask);
    file_.open(fd_, QIODevice::WriteOnly, QFileDevice::DontCloseHandle);
}

NewFile::~NewFile() {
    file_.close();
    if (named_.isEmpty())
        ::unlink(temporary_.constData());
    else if (!kept_)
        ::unlink(named_.constData());
    // What SQLite keeps beside a database being made under the temporary name.
    for (const char* companion : {"-journal", "-wal", "-shm"})
        ::unlink((temporary_ + companion).constData());
    ::close(fd_);
}

QString NewFile::temporaryPath() const {
    return FileName::fromBytes(temporary_);
}

void NewFile::sync() {
    if (!file_.flush() || file_.error() != QFileDevice::NoError)
        throw wording_.notWritten(file_.errorString());
    // On the disk before it has its name, so a crash never leaves an empty file under it.
    if (::fsync(fd_) != 0)
        throw wording_.notWritten(systemError(errno));
}

void NewFile::name(const QString& path) {
    // link() refuses an existing name; file systems without hard links get a rename that
    // refuses it too.
    const QByteArray to = FileName::toBytes(path);
    if (::link(temporary_.constData(), to.constData()) == 0) {
        ::unlink(temporary_.constData());
        named_ = to;
        return;
    }
    int error = errno;
    if (error == EPERM || error == EOPNOTSUPP || error == ENOSYS) {
        if (::renameat2(AT_FDCWD, temporary_.constData(), AT_FDCWD, to.constData(),
                        RENAME_NOREPLACE) == 0) {
            named_ = to;
            return;
        }
        error = errno;
    }
    if (error == EEXIST)
        throw wording_.taken();
    throw wording_.notWritten(systemError(error));
}

void NewFile::replace(const QString& path) {
    const QByteArray to = FileName::toBytes(path);
    if (::rename(temporary_.constData(), to.constData()) != 0)
        throw wording_.notWritten(systemError(errno));
    named_ = to;
    kept_ = true;
}

void NewFile::publish(const QString& path) {
    name(path);
    keep();
}
