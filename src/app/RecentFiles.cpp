/*
 * Keeps the list of opened files in the settings and picks from it the one a start opens. Reading
 * goes from stored through existing, which drops entries whose file is gone; writing goes through
 * withOnTop, which sets order and length. Nothing is cached here: load and remember read the
 * settings afresh.
 */
#include "RecentFiles.h"

#include "DatabaseLocation.h"
#include "SettingsFile.h"

#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace RecentFiles {

namespace {

const QString group = QStringLiteral("recentFiles");
const QString pathKey = QStringLiteral("path");
const QString childKey = QStringLiteral("child");

QList<Entry> stored() {
    QSettings s = SettingsFile::open();
    QList<Entry> list;
    const int size = s.beginReadArray(group);
    for (int i = 0; i < size; ++i) {
        s.setArrayIndex(i);
        list.append({s.value(pathKey).toString(), s.value(childKey).toString()});
    }
    s.endArray();
    return list;
}

} // namespace

// Entries match by path text alone, so a known file with a new child name replaces its old entry.
// With 8 entries and a new path the list grows to 9 and mid cuts off the last.
QList<Entry> withOnTop(QList<Entry> list, const Entry& entry) {
    list.removeIf([&](const Entry& old) { return old.path == entry.path; });
    list.prepend(entry);
    return list.mid(0, limit);
}

QList<Entry> existing(const QList<Entry>& list) {
    QList<Entry> kept;
    std::copy_if(list.begin(), list.end(), std::back_inserter(kept),
                 [](const Entry& entry) { return QFileInfo(entry.path).isFile(); });
    return kept;
}

QList<Entry> load() {
    return existing(stored());
}

void remember(const QString& path, const QString& child) {
    // Kept unfiltered for the comparison below, so that dropping a vanished file also counts as a
    // change and is written.
    const QList<Entry> before = stored();
    const QList<Entry> list =
        withOnTop(existing(before), {QFileInfo(path).absoluteFilePath(), child});
    // Every start remembers its file: the settings are written only when the list changes.
    if (list == before)
        return;
    QSettings s = SettingsFile::open();
    s.remove(group); // a shorter list leaves no old entries behind
    s.beginWriteArray(group, int(list.size()));
    for (int i = 0; i < list.size(); ++i) {
        s.setArrayIndex(i);
        s.setValue(pathKey, list[i].path);
        s.setValue(childKey, list[i].child);
    }
    s.endArray();
    s.sync();
}

QString lastFile() {
    const QList<Entry> list = load();
    return list.isEmpty() ? QString() : list.constFirst().path;
}

Options withLastFile(const Options& given) {
    if (!given.defaultDatabase)
        return given;
    const QString last = lastFile();
    // When the last file is the default one, the given options go back untouched, so
    // defaultDatabase stays set.
    if (last.isEmpty() || QFileInfo(last) == QFileInfo(defaultDatabasePath()))
        return given;
    Options options;
    options.databasePath = last;
    return options;
}

} // namespace RecentFiles
