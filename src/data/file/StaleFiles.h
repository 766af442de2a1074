#pragma once

#include <QByteArray>
#include <QString>

class QRegularExpression;

// The hidden temporary files that a maker killed half-way leaves behind. While a maker
// writes one it holds an exclusive flock on it, which the kernel lets go when the maker ends
// in any way, so a file of ours whose lock can be taken was left by one that died.
namespace StaleFiles {

// Marks the file open as `fd` as being made. Without flock (some network file systems) no
// sweep can take its lock either, so the file is safe all the same.
void holdWhileMaking(int fd);

// Whether `name` still names the file open as `fd`: a sweep may have removed a new file in
// the moment before its maker held it.
bool stillNames(const QByteArray& name, int fd);

// Removes from `folder` each file whose whole name `ours` matches and whose lock can be
// taken, with its "-journal"; a journal whose file is gone goes too. Files of other names,
// and files still held by their makers, stay.
void remove(const QString& folder, const QRegularExpression& ours);

// The same for folders: removes from `folder`, with all they hold, the folders whose whole
// name `ours` matches and whose lock can be taken.
void removeFolders(const QString& folder, const QRegularExpression& ours);

} // namespace StaleFiles
