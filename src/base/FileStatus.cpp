/*
 * Asks the system about a path through its exact bytes, encoding with FileName::toBytes() on the
 * way in and decoding with fromBytes() on the way out. The status queries follow links, except
 * exists(), and a failed call gives false or -1.
 */
#include "FileStatus.h"

#include "FileName.h"

#include <QDir>

#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace FileStatus {

bool exists(const QString& path) {
    struct stat status {};
    return ::lstat(FileName::toBytes(path).constData(), &status) == 0;
}

bool isFolder(const QString& path) {
    struct stat status {};
    return ::stat(FileName::toBytes(path).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool isSpecial(const QString& path) {
    struct stat status {};
    return ::stat(FileName::toBytes(path).constData(), &status) == 0 && !S_ISREG(status.st_mode) &&
           !S_ISDIR(status.st_mode);
}

qint64 size(const QString& path) {
    struct stat status {};
    if (::stat(FileName::toBytes(path).constData(), &status) != 0)
        return -1;
    return qint64(status.st_size);
}

QString folderOf(const QString& path) {
    QString absolute = path;
    if (!path.startsWith(QLatin1Char('/'))) {
        // getcwd() allocates the buffer itself when given none, so it must be released with
        // free().
        const std::unique_ptr<char, decltype(&std::free)> current(::getcwd(nullptr, 0), &std::free);
        absolute = (current ? FileName::fromBytes(current.get()) : QDir::currentPath()) +
                   QLatin1Char('/') + path;
    }
    // Cleaning also drops a trailing slash, so "/a/b/" gives "/a", as "/a/b" does.
    absolute = QDir::cleanPath(absolute);
    const qsizetype slash = absolute.lastIndexOf(QLatin1Char('/'));
    // For "/a" the only slash is at 0, and cutting there would leave an empty path.
    return slash <= 0 ? QStringLiteral("/") : absolute.left(slash);
}

QString canonicalPath(const QString& path) {
    const std::unique_ptr<char, decltype(&std::free)> resolved(
        ::realpath(FileName::toBytes(path).constData(), nullptr), &std::free);
    return resolved ? FileName::fromBytes(resolved.get()) : QString();
}

} // namespace FileStatus
