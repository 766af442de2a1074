#pragma once

#include <QString>

// What the system tells of a file, asked with the exact bytes of its name (see FileName),
// where QFileInfo would ask of another name when the name is not UTF-8.
namespace FileStatus {

// Whether anything is there: a file, a folder, or a link, even one that leads nowhere.
bool exists(const QString& path);
// Whether the path leads to a folder.
bool isFolder(const QString& path);
// Whether the path leads to a named pipe, a device or a socket: nothing to read as a file,
// and opening one may wait for ever.
bool isSpecial(const QString& path);
// The size in bytes of what the path leads to; -1 when nothing is there.
qint64 size(const QString& path);
// The absolute path of the folder holding `path`, as QFileInfo::absolutePath() gives it
// but keeping a name that is not UTF-8.
QString folderOf(const QString& path);
// The full path with links and "." and ".." resolved; empty when nothing is there.
QString canonicalPath(const QString& path);

} // namespace FileStatus
