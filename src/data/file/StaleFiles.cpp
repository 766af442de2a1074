/*
 * Finds and removes temporary files and folders whose makers have ended, using flock to tell them
 * from those still in use. A maker locks its new file and then asks stillNames whether a sweep got
 * there first; a sweep opens an entry, tries the lock without waiting, and makes the same check
 * before deleting.
 */
#include "StaleFiles.h"

#include "FileName.h"

#include <QDir>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace StaleFiles {

// Without LOCK_NB this waits while a sweep briefly holds the lock, so the caller must check
// stillNames afterwards.
void holdWhileMaking(int fd) {
    ::flock(fd, LOCK_EX);
}

// Device and inode together identify a file. lstat does not follow a link, so a symbolic link
// placed at the name does not count as the file.
bool stillNames(const QByteArray& name, int fd) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(name.constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

void remove(const QString& folder, const QRegularExpression& ours) {
    const QLatin1String journal("-journal");
    const QDir dir(folder);
    const QStringList entries =
        dir.entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        const QByteArray name = FileName::toBytes(dir.filePath(entry));
        // The suffix is cut off before matching because `ours` describes the main file:
        // ".pellomar-db-a1B2c3-journal" is tested as ".pellomar-db-a1B2c3".
        if (entry.endsWith(journal) && ours.match(entry.chopped(journal.size())).hasMatch()) {
            // A journal goes with its file; alone, its file was removed without it.
            const QByteArray file = name.chopped(journal.size());
            // Only ENOENT proves that the file is gone; after any other lstat failure the journal
            // stays, as a database may still need it.
            struct stat status {};
            if (::lstat(file.constData(), &status) != 0 && errno == ENOENT)
                ::unlink(name.constData());
            continue;
        }
        if (!ours.match(entry).hasMatch())
            continue;
        // O_NOFOLLOW refuses symbolic links, and O_NONBLOCK keeps the open from hanging on a FIFO
        // with a matching name.
        const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Between open and lock the name may have passed to another file, and unlink works by
        // name, hence the second test. The descriptor is closed only after the removal, so the
        // lock covers it.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNames(name, fd)) {
            ::unlink(name.constData());
            ::unlink((name + journal.data()).constData());
        }
        ::close(fd);
    }
}

void removeFolders(const QString& folder, const QRegularExpression& ours) {
    const QDir dir(folder);
    for (const QString& entry : dir.entryList({QStringLiteral(".*")}, QDir::Dirs | QDir::Hidden |
                                                                         QDir::NoDotAndDotDot)) {
        if (!ours.match(entry).hasMatch())
            continue;
        const QByteArray name = FileName::toBytes(dir.filePath(entry));
        const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // The lock is taken on the folder's own descriptor, so a maker protects its folder by
        // locking the folder itself, not a file inside it.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNames(name, fd))
            QDir(dir.filePath(entry)).removeRecursively();
        ::close(fd);
    }
}

} // namespace StaleFiles
