#include "NewDatabase.h"

#include "DataError.h"
#include "FileName.h"
#include "FileStatus.h"
#include "SqliteDatabase.h"
#include "SqliteError.h"
#include "StaleFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

DataError alreadyExists(const QString& path) {
    return DataError(
        QCoreApplication::translate("NewDatabase", "\"%1\" already exists; it was left unchanged")
            .arg(path));
}

// The half-built file goes away whatever happens; once published, `path` holds its own link.
// While it is being built its maker holds it (StaleFiles).
class TemporaryFile {
public:
    TemporaryFile(QByteArray name, int fd) : name_(std::move(name)), fd_(fd) {}
    ~TemporaryFile() {
        ::unlink(name_.constData());
        for (const char* companion : {"-journal", "-wal", "-shm"})
            ::unlink((name_ + companion).constData());
        ::close(fd_);
    }
    const QByteArray& name() const { return name_; }

private:
    QByteArray name_;
    int fd_;
};

// Why `path` cannot be made, when building it in `temporary` met `error`: the hidden
// temporary file means nothing to the reader, so the file being made is named in its place,
// and a full disk is told as such. An error that already names `path` passes as it is.
DataError namingTarget(const DataError& error, const QString& temporary, const QString& path) {
    const auto* engine = dynamic_cast<const SqliteError*>(&error);
    if (engine && engine->kind() == SqliteError::Kind::DiskFull)
        return cannotCreate(
            path, QCoreApplication::translate("NewDatabase", "the disk holding it is full"));
    const QString message = QString(error.message()).replace(temporary, path);
    if (engine)
        return cannotCreate(path, message);
    return DataError(message, error.className());
}

// Gives the finished file its name without ever replacing what is there. link() refuses an
// existing name; file systems without hard links get a rename that refuses it too.
void publish(const QByteArray& from, const QString& path) {
    const QByteArray to = FileName::toBytes(path);
    if (::link(from.constData(), to.constData()) == 0)
        return;
    int error = errno;
    if (error == EPERM || error == EOPNOTSUPP || error == ENOSYS) {
        const int renamed =
            ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
        if (renamed == 0)
            return;
        error = errno;
    }
    if (error == EEXIST)
        throw alreadyExists(path);
    throw cannotCreate(path, systemError(error));
}

} // namespace

DataError cannotCreate(const QString& path, const QString& reason) {
    return DataError(
        QCoreApplication::translate("NewDatabase", "Cannot create \"%1\": %2").arg(path, reason));
}

void createNewDatabase(const QString& path, const QString& sql) {
    createNewFile(path, [&](const QString& file) {
        try {
            SqliteDatabase db;
            db.open(file);
            db.execute(QStringLiteral("BEGIN;\n") + sql + QStringLiteral("\nCOMMIT;"));
            db.close();
        } catch (const DataError& e) {
            throw namingTarget(e, file, path);
        }
    });
}

namespace {

// Gives the finished file the name `path`, putting it in the place of whatever is there.
void replaceWith(const QByteArray& from, const QString& path) {
    if (::rename(from.constData(), FileName::toBytes(path).constData()) != 0)
        throw cannotCreate(path, systemError(errno));
}

// Builds `path` in a temporary file of its folder, filled by `fill`, and gives it the name
// through `publish` once it is complete and on the disk.
void buildFile(const QString& path, const std::function<void(const QString&)>& fill,
               void (*publish)(const QByteArray&, const QString&)) {
    const QString folder = FileStatus::folderOf(path);
    if (!FileStatus::isFolder(folder))
        throw cannotCreate(
            path, QCoreApplication::translate("NewDatabase", "the folder \"%1\" does not exist")
                      .arg(folder));

    static const QRegularExpression ours(QStringLiteral("^\\.pellomar-db-[A-Za-z0-9]{6}$"));
    StaleFiles::remove(folder, ours);
    QByteArray name;
    int fd = -1;
    // A sweep by another maker may remove a new file before it is locked; then another name.
    for (int attempt = 0; fd < 0; ++attempt) {
        name = FileName::toBytes(folder + QStringLiteral("/.pellomar-db-XXXXXX"));
        fd = ::mkstemp(name.data());
        if (fd < 0) {
            const int error = errno;
            throw cannotCreate(
                path, QCoreApplication::translate("NewDatabase",
                                                  "no file can be made in the folder \"%1\" (%2)")
                          .arg(folder, systemError(error)));
        }
        StaleFiles::holdWhileMaking(fd);
        if (StaleFiles::stillNames(name, fd) || attempt == 10)
            break;
        ::close(fd);
        fd = -1;
    }
    const TemporaryFile temporary(name, fd);
    // mkstemp makes the file private; give it the permissions of any other new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);

    const QString temporaryName = FileName::fromBytes(temporary.name());
    try {
        fill(temporaryName);
    } catch (const DataError& error) {
        throw namingTarget(error, temporaryName, path);
    }
    if (::fsync(fd) != 0)
        throw cannotCreate(path, systemError(errno));
    publish(temporary.name(), path);
}

} // namespace

void createNewFile(const QString& path, const std::function<void(const QString&)>& fill) {
    if (FileStatus::exists(path))
        throw alreadyExists(path);
    buildFile(path, fill, &publish);
}

void replaceFile(const QString& path, const std::function<void(const QString&)>& fill) {
    if (FileStatus::isFolder(path))
        throw cannotCreate(path, QCoreApplication::translate("NewDatabase", "it is a folder"));
    buildFile(path, fill, &replaceWith);
}

void createNewDatabase(const QString& path, const std::function<void(SqliteDatabase&)>& fill) {
    createNewFile(path, [&](const QString& file) {
        SqliteDatabase db;
        try {
            db.open(file);
            db.execute(QStringLiteral("BEGIN"));
        } catch (const DataError& e) {
            throw namingTarget(e, file, path);
        }
        fill(db);
        try {
            db.execute(QStringLiteral("COMMIT"));
            db.close();
        } catch (const DataError& e) {
            throw namingTarget(e, file, path);
        }
    });
}
