#include "CsvExport.h"

#include "DataError.h"
#include "DatabaseCheck.h"
#include "FileName.h"
#include "FileStatus.h"
#include "NewFile.h"
#include "SqliteDatabase.h"
#include "StaleFiles.h"
#include "TableCatalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace CsvExport {

namespace {

const QByteArray byteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");
const QByteArray recordEnd = QByteArrayLiteral("\r\n");

QString fileName(const QString& table) {
    return table + QStringLiteral(".csv");
}

void write(QIODevice& out, const QByteArray& bytes) {
    if (out.write(bytes) != bytes.size())
        throw DataError(out.errorString());
}

// The statement's current row (or its column names) as one record.
QByteArray record(const SqliteStatement& statement, bool header) {
    QByteArray line;
    for (int c = 0; c < statement.columnCount(); ++c) {
        if (c > 0)
            line += ',';
        if (header)
            line += field(statement.columnName(c).toUtf8());
        else if (statement.isBlob(c))
            line += statement.text(c).toByteArray().toHex().toUpper();
        else if (statement.value(c).typeId() == QMetaType::QString)
            line += field(asSpreadsheetText(statement.text(c)));
        else
            line += field(statement.text(c));
    }
    return line + recordEnd;
}

// Why writing into `folder` failed: Qt words a full disk as "Unknown error" at times.
QString whyNotWritten(const QString& folder, const QString& reported) {
    const QStorageInfo disk(folder);
    if (disk.isValid() && disk.bytesAvailable() < 64 * 1024)
        return QCoreApplication::translate("CsvExport", "the disk holding it is full");
    // A failed flush comes without the system's reason.
    if (reported.isEmpty() || reported == QLatin1String("Unknown error"))
        return QCoreApplication::translate(
            "CsvExport", "the system refused to write it whole, as when the disk is full "
                         "or the file would be larger than allowed");
    return reported;
}

// The outermost folder that mkpath(folder) will make, or an empty text when it exists.
QString firstMissingFolder(const QString& folder) {
    QString missing;
    for (QFileInfo at(QDir::cleanPath(QDir(folder).absolutePath())); !at.exists() && !at.isRoot();
         at = QFileInfo(at.path()))
        missing = at.absoluteFilePath();
    return missing;
}

// Takes away the folders an export made, from `folder` up to `made`, when empty.
void removeMadeFolders(const QString& folder, const QString& made) {
    if (made.isEmpty())
        return;
    QString at = QDir::cleanPath(QDir(folder).absolutePath());
    for (;;) {
        if ((!QDir().rmdir(at) && QFileInfo::exists(at)) || at == made)
            return;
        at = QFileInfo(at).path();
    }
}

// The program's three tables, and the score table when the file holds it.
QStringList exportedTables(const SqliteDatabase& db) {
    QStringList tables;
    for (const TableCatalogue::Table* table : TableCatalogue::tables()) {
        const QString name = QString::fromUtf8(table->name);
        if (table->required || TableCatalogue::holds(db, name))
            tables << name;
    }
    return tables;
}

void checkFolder(const QString& folder, const QStringList& tables) {
    // The files are written through Qt's file classes, which would write elsewhere.
    FileName::requireUtf8(folder);
    QStringList present;
    for (const QString& table : tables) {
        const QFileInfo target(QDir(folder).filePath(fileName(table)));
        if (target.exists() || target.isSymLink())
            present << fileName(table);
    }
    if (!present.isEmpty())
        throw DataError(QCoreApplication::translate(
                            "CsvExport", "\"%1\" already holds %2; nothing was exported. Choose "
                                         "another folder or move those files away")
                            .arg(folder, present.join(QStringLiteral(", "))));
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        throw DataError(QCoreApplication::translate(
                            "CsvExport", "\"%1\" is a file, not a folder; nothing was exported")
                            .arg(folder));
}

void makeFolder(const QString& folder) {
    if (!QDir().mkpath(folder))
        throw DataError(QCoreApplication::translate(
                            "CsvExport", "The folder \"%1\" cannot be made; nothing was exported")
                            .arg(folder));
}

// Whether `folder` is missing or empty, so the whole set can take its name at once.
bool takesWholeSet(const QString& folder) {
    const QFileInfo info(folder);
    return !info.exists() ||
           QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System |
                                QDir::NoDotAndDotDot);
}

// "… cannot be written (why); nothing was exported".
DataError notWritten(const QString& path, const QString& why) {
    return DataError(QCoreApplication::translate(
                         "CsvExport", "\"%1\" cannot be written (%2); nothing was exported")
                         .arg(path, why));
}

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Puts the entries of the folder `path` on the disk.
void syncFolder(const QString& path) {
    const int fd = ::open(FileName::toBytes(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// The hidden folder beside the target in which a whole set is written, held by its maker
// while it lives and removed with what it holds unless it was given the target's name.
class StagingFolder {
public:
    explicit StagingFolder(const QString& parent) {
        QByteArray name = FileName::toBytes(parent + QStringLiteral("/.pellomar-export-XXXXXX"));
        if (!::mkdtemp(name.data()))
            throw DataError(QCoreApplication::translate(
                                "CsvExport", "No folder can be made in \"%1\" (%2); nothing "
                                             "was exported")
                                .arg(parent, systemError(errno)));
        path_ = FileName::fromBytes(name);
        fd_ = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ >= 0)
            StaleFiles::holdWhileMaking(fd_);
        // mkdtemp makes the folder private; give it the permissions of any other new one.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(name.constData(), 0777 & ~mask);
    }
    ~StagingFolder() {
        if (!named_)
            QDir(path_).removeRecursively();
        if (fd_ >= 0)
            ::close(fd_);
    }
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;
    const QString& path() const { return path_; }
    // Gives the folder the name `target`, which is missing or an empty folder.
    void name(const QString& target) {
        syncFolder(path_);
        if (::rename(FileName::toBytes(path_).constData(), FileName::toBytes(target).constData()) !=
            0) {
            const int error = errno;
            throw notWritten(target, error == ENOTEMPTY || error == EEXIST
                                         ? QCoreApplication::translate("CsvExport",
                                                                       "files appeared in it "
                                                                       "meanwhile")
                                         : systemError(error));
        }
        named_ = true;
        syncFolder(FileStatus::folderOf(target));
    }

private:
    QString path_;
    int fd_ = -1;
    bool named_ = false;
};

// A new file in `into` that is to be `path`, removed again unless it is kept.
std::unique_ptr<NewFile> newFile(const QString& into, const QString& name, const QString& path) {
    return std::make_unique<NewFile>(
        into, name,
        NewFile::Wording{[into](const QString& reason) {
                             return DataError(QCoreApplication::translate(
                                                  "CsvExport",
                                                  "No file can be written in the folder \"%1\" "
                                                  "(%2); nothing was exported")
                                                  .arg(into, reason));
                         },
                         [into, path](const QString& reason) {
                             return notWritten(path, whyNotWritten(into, reason));
                         },
                         [path] {
                             return notWritten(path, QCoreApplication::translate(
                                                         "CsvExport", "it appeared meanwhile"));
                         }});
}

} // namespace

QByteArray field(QByteArrayView utf8) {
    const bool quoted =
        utf8.contains(',') || utf8.contains('"') || utf8.contains('\r') || utf8.contains('\n');
    if (!quoted)
        return utf8.toByteArray();
    QByteArray text = utf8.toByteArray();
    text.replace('"', QByteArrayLiteral("\"\""));
    return '"' + text + '"';
}

QByteArray asSpreadsheetText(QByteArrayView utf8) {
    static constexpr QByteArrayView formulaStarts("=+-@\t\r");
    if (!utf8.isEmpty() && formulaStarts.contains(utf8.front()))
        return '\'' + utf8.toByteArray();
    return utf8.toByteArray();
}

qint64 writeTable(const SqliteDatabase& db, const QString& table, QIODevice& out) {
    const QString rowId = db.rowId(table).name;
    const QString order = rowId.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + rowId;
    SqliteStatement statement =
        db.prepare(QStringLiteral("SELECT * FROM %1%2").arg(quoteIdentifier(table), order));
    write(out, record(statement, true));
    qint64 rows = 0;
    while (statement.step()) {
        write(out, record(statement, false));
        ++rows;
    }
    return rows;
}

namespace {

// Writes the tables into temporary files in `into`, named for `folder`: all from one read,
// so they agree with each other, and each on the disk when it is done.
std::vector<std::unique_ptr<NewFile>> writeFiles(const SqliteDatabase& db, const QString& into,
                                                 const QString& folder, const QStringList& tables,
                                                 std::vector<Written>& written,
                                                 const std::function<void()>& step) {
    db.execute(QStringLiteral("BEGIN"));
    std::vector<std::unique_ptr<NewFile>> files;
    for (const QString& table : tables) {
        if (step)
            step();
        Written done{QDir(folder).filePath(fileName(table)), 0};
        files.push_back(newFile(into, fileName(table), done.path));
        QFile& file = files.back()->device();
        try {
            write(file, byteOrderMark);
            done.rows = writeTable(db, table, file);
        } catch (const DataError& error) {
            throw notWritten(done.path, whyNotWritten(into, error.message()));
        }
        files.back()->sync();
        written.push_back(done);
    }
    db.execute(QStringLiteral("COMMIT"));
    return files;
}

// Gives each file its name in `into`. A named file is still removed when it goes until
// all have theirs, so a name taken meanwhile takes the others back.
void nameFiles(const std::vector<std::unique_ptr<NewFile>>& files, const QString& into,
               const QStringList& tables) {
    for (std::size_t i = 0; i < files.size(); ++i)
        files[i]->name(QDir(into).filePath(fileName(tables[qsizetype(i)])));
    for (const auto& file : files)
        file->keep();
}

std::vector<Written> exportInto(const SqliteDatabase& db, const QString& folder,
                                const QStringList& tables, const std::function<void()>& step) {
    std::vector<Written> written;
    if (!takesWholeSet(folder)) {
        // Beside files of the parent's own, each file takes its name in turn.
        const auto files = writeFiles(db, folder, folder, tables, written, step);
        if (step)
            step();
        nameFiles(files, folder, tables);
        return written;
    }
    // The whole set takes the folder's name in one rename, so a kill at any moment leaves
    // either no folder or all of it.
    const QString parent = FileStatus::folderOf(folder);
    makeFolder(parent);
    static const QRegularExpression staging(
        QStringLiteral("^\\.pellomar-export-[A-Za-z0-9]{6}$"));
    StaleFiles::removeFolders(parent, staging);
    StagingFolder into(parent);
    const auto files = writeFiles(db, into.path(), folder, tables, written, step);
    nameFiles(files, into.path(), tables);
    if (step)
        step();
    into.name(folder);
    return written;
}

} // namespace

std::vector<Written> exportTables(const QString& databasePath, const QString& folder,
                                  const std::function<void()>& step) {
    SqliteDatabase db;
    db.open(databasePath, SqliteDatabase::OpenMode::ReadOnly);
    DatabaseCheck::requireProgramTables(db);
    const QStringList tables = exportedTables(db);
    const QString made = firstMissingFolder(folder);
    checkFolder(folder, tables);
    // What an export killed half-way left, its hidden files no longer held by it, each new
    // file sweeps away before it is made.
    try {
        return exportInto(db, folder, tables, step);
    } catch (...) {
        // A failed export leaves nothing behind, the folders it made included.
        removeMadeFolders(folder, made);
        throw;
    }
}

} // namespace CsvExport
