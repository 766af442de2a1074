#pragma once

#include "CommandLine.h"

#include <QList>
#include <QString>

// The database files the parent opened last, newest first, kept in the settings, so that
// the window offers them again and a start without --database opens the last one.
namespace RecentFiles {

// One file of the list: its full path and whose records it holds, as last seen.
struct Entry {
    QString path;
    QString child;
    bool operator==(const Entry&) const = default;
};

// How many files the list keeps.
constexpr int limit = 8;

// `list` with `entry` on top, any older entry of the same file dropped, cut to the limit.
QList<Entry> withOnTop(QList<Entry> list, const Entry& entry);
// `list` without the files that are no longer there.
QList<Entry> existing(const QList<Entry>& list);

// The stored list, its files that are still there only.
QList<Entry> load();
// Puts the file `path` on top of the stored list, named after `child`.
void remember(const QString& path, const QString& child);
// The file open last when it is still there; empty otherwise.
QString lastFile();
// What a start opens: the file --database names; without it the file open last when it is
// still there, else the default file (with the first start's rules).
Options withLastFile(const Options& given);

} // namespace RecentFiles
