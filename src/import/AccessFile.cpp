#include "AccessFile.h"

#include "AccessTable.h"
#include "CodePageDecoder.h"
#include "DataError.h"
#include "FileName.h"
#include "StderrCapture.h"
#include "TimedChild.h"

#include <QCoreApplication>

#include <mdbtools.h>

struct AccessFile::Library {
    MdbHandle* mdb = nullptr;
    ~Library() {
        if (mdb)
            mdb_close(mdb);
    }
};

namespace {

DataError unreadable(const QString& path, const QString& what) {
    return DataError(QCoreApplication::translate(
                         "AccessFile", "\"%1\" is damaged: %2 cannot be read; repair it in Access "
                                       "(Compact and Repair) and import it again")
                         .arg(path, what));
}

// Far more than the list of tables of any sound file takes to read, unless
// PELLOMAR_CATALOGUE_TIME_LIMIT_MS sets another: tests of files that are never read whole
// need not wait it out.
int catalogueTimeLimit() {
    bool set = false;
    const int milliseconds = qEnvironmentVariableIntValue("PELLOMAR_CATALOGUE_TIME_LIMIT_MS", &set);
    return set && milliseconds > 0 ? milliseconds : 5000;
}

// Whether libmdb reads the list of objects of `mdb`, which names itself.
bool readsCatalogue(MdbHandle* mdb) {
    if (!mdb_read_catalog(mdb, MDB_TABLE))
        return false;
    for (guint i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (QLatin1String(entry->object_name) == QLatin1String("MSysObjects"))
            return true;
    }
    return false;
}

} // namespace

AccessFile::AccessFile(const QString& path, const QString& jet3CodePage)
    : path_(path), header_(readAccessHeader(path)), capture_(std::make_unique<StderrCapture>()),
      jet3Text_(std::make_unique<CodePageDecoder>(jet3CodePage)),
      library_(std::make_unique<Library>()) {
    // libmdb takes its text conversions from the environment when it opens a file: names
    // (and Jet 4 text) to UTF-8, Jet 3 names from the chosen code page.
    qputenv("MDBICONV", "UTF-8");
    qputenv("MDB_JET3_CHARSET", jet3CodePage.toLatin1());
    library_->mdb = mdb_open(FileName::toBytes(path).constData(), MDB_NOFLAGS);
    if (!library_->mdb)
        throw unreadable(path, QCoreApplication::translate("AccessFile", "its first page"));
    // On a file cut short or damaged, libmdb's reading of the list of objects can go round
    // without end, printing the same warning. It is tried first in a child process that is
    // stopped after a time limit; only a list read whole without a complaint is read here.
    // The list names itself; where its pages are missing libmdb may end it early without a
    // word.
    const TimedChildOutcome trial =
        runInTimedChild([&] { return readsCatalogue(library_->mdb) ? 0 : 1; }, catalogueTimeLimit());
    if (!trial.finished || trial.exitCode != 0 || !trial.complaints.trimmed().isEmpty() ||
        !readsCatalogue(library_->mdb) || !capture_->lines().isEmpty())
        throw unreadable(path, QCoreApplication::translate("AccessFile", "its list of tables"));
    for (guint i = 0; i < library_->mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(library_->mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry))
            tableNames_ << QString::fromUtf8(entry->object_name);
    }
    if (!header_.jet3)
        jet3Text_.reset();
}

AccessFile::~AccessFile() = default;

std::unique_ptr<AccessTable> AccessFile::openTable(const QString& name) const {
    for (guint i = 0; i < library_->mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(library_->mdb->catalog, i));
        if (entry->object_type != MDB_TABLE || !mdb_is_user_table(entry) ||
            QString::fromUtf8(entry->object_name).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        MdbTableDef* table = mdb_read_table(entry);
        if (!table)
            throw unreadable(
                path_, QCoreApplication::translate("AccessFile", "the definition of table \"%1\"")
                           .arg(name));
        if (!mdb_read_columns(table)) {
            mdb_free_tabledef(table);
            throw unreadable(
                path_,
                QCoreApplication::translate("AccessFile", "the columns of table \"%1\"").arg(name));
        }
        return std::make_unique<AccessTable>(table, jet3Text_.get(), path_);
    }
    return nullptr;
}

void AccessFile::checkReadWhole() const {
    const QStringList messages = capture_->lines();
    if (!messages.isEmpty())
        throw unreadable(path_,
                         QCoreApplication::translate("AccessFile", "part of it (libmdb: \"%1\")")
                             .arg(messages.first()));
}
