#include "NewDatabase.h"

#include "DataError.h"
#include "FileName.h"
#include "FileStatus.h"
#include "SqliteDatabase.h"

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
    return DataError(QStringLiteral("\"%1\" already exists; it was left unchanged").arg(path));
}

// The half-built file goes away whatever happens; once published, `path` holds its own link.
class TemporaryFile {
public:
    explicit TemporaryFile(QByteArray name) : name_(std::move(name)) {}
    ~TemporaryFile() {
        ::unlink(name_.constData());
        ::unlink((name_ + "-journal").constData());
    }
    const QByteArray& name() const { return name_; }

private:
    QByteArray name_;
};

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
    return DataError(QStringLiteral("Cannot create \"%1\": %2").arg(path, reason));
}

void createNewDatabase(const QString& path, const QString& sql) {
    createNewFile(path, [&](const QString& file) {
        try {
            SqliteDatabase db;
            db.open(file);
            db.execute(QStringLiteral("BEGIN;\n") + sql + QStringLiteral("\nCOMMIT;"));
            db.close();
        } catch (const DataError& e) {
            throw cannotCreate(path, e.message());
        }
    });
}

void createNewFile(const QString& path, const std::function<void(const QString&)>& fill) {
    if (FileStatus::exists(path))
        throw alreadyExists(path);
    const QString folder = FileStatus::folderOf(path);
    if (!FileStatus::isFolder(folder))
        throw cannotCreate(path, QStringLiteral("the folder \"%1\" does not exist").arg(folder));

    QByteArray name = FileName::toBytes(folder + QStringLiteral("/.pellomar-db-XXXXXX"));
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        const int error = errno;
        throw cannotCreate(path, QStringLiteral("no file can be made in the folder \"%1\" (%2)")
                                     .arg(folder, systemError(error)));
    }
    const TemporaryFile temporary(name);
    // mkstemp makes the file private; give it the permissions of any other new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    ::close(fd);

    fill(FileName::fromBytes(temporary.name()));
    publish(temporary.name(), path);
}

void createNewDatabase(const QString& path, const std::function<void(SqliteDatabase&)>& fill) {
    createNewFile(path, [&](const QString& file) {
        SqliteDatabase db;
        try {
            db.open(file);
            db.execute(QStringLiteral("BEGIN"));
        } catch (const DataError& e) {
            throw cannotCreate(path, e.message());
        }
        fill(db);
        try {
            db.execute(QStringLiteral("COMMIT"));
            db.close();
        } catch (const DataError& e) {
            throw cannotCreate(path, e.message());
        }
    });
}
