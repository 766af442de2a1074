#include "CsvExport.h"

#include "DataError.h"
#include "DatabaseCheck.h"
#include "FileName.h"
#include "ScoreFigures.h"
#include "SqliteDatabase.h"
#include "StaleFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <memory>
#include <sys/stat.h>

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
        if (!QDir().rmdir(at) || at == made)
            return;
        at = QFileInfo(at).path();
    }
}

// The program's three tables, and the score table when the file holds it.
QStringList exportedTables(const SqliteDatabase& db) {
    QStringList tables = DatabaseCheck::programTables();
    if (ScoreFigures::hasScoreTable(db))
        tables << QStringLiteral("score");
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
    if (!QDir().mkpath(folder))
        throw DataError(QCoreApplication::translate(
                            "CsvExport", "The folder \"%1\" cannot be made; nothing was exported")
                            .arg(folder));
}

// A new file in `folder`, removed again unless it is given its name.
std::unique_ptr<QTemporaryFile> temporaryFile(const QString& folder, const QString& name) {
    auto file = std::make_unique<QTemporaryFile>(
        QDir(folder).filePath(QStringLiteral(".%1-XXXXXX").arg(name)));
    if (!file->open())
        throw DataError(
            QCoreApplication::translate("CsvExport",
                                        "No file can be written in the folder \"%1\" (%2); nothing "
                                        "was exported")
                .arg(folder, file->errorString()));
    StaleFiles::holdWhileMaking(file->handle());
    // A temporary file is private; the export gets the permissions of any other new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(file->handle(), 0666 & ~mask);
    return file;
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

std::vector<Written> exportInto(const SqliteDatabase& db, const QString& folder,
                                const QStringList& tables);

} // namespace

std::vector<Written> exportTables(const QString& databasePath, const QString& folder) {
    SqliteDatabase db;
    db.open(databasePath, SqliteDatabase::OpenMode::ReadOnly);
    DatabaseCheck::requireProgramTables(db);
    const QStringList tables = exportedTables(db);
    const QString made = firstMissingFolder(folder);
    checkFolder(folder, tables);
    // What an export killed half-way left: its hidden files, no longer held by it.
    QStringList names;
    for (const QString& table : tables)
        names << QRegularExpression::escape(fileName(table));
    StaleFiles::remove(
        folder, QRegularExpression(
                    QStringLiteral("^\\.(%1)-[A-Za-z0-9]{6}$").arg(names.join(QLatin1Char('|')))));
    try {
        return exportInto(db, folder, tables);
    } catch (...) {
        // A failed export leaves nothing behind, the folder it made included.
        removeMadeFolders(folder, made);
        throw;
    }
}

namespace {

std::vector<Written> exportInto(const SqliteDatabase& db, const QString& folder,
                                const QStringList& tables) {
    // All tables from one read, so they agree with each other.
    db.execute(QStringLiteral("BEGIN"));
    std::vector<std::unique_ptr<QTemporaryFile>> files;
    std::vector<Written> written;
    for (const QString& table : tables) {
        files.push_back(temporaryFile(folder, fileName(table)));
        QTemporaryFile& file = *files.back();
        Written done{QDir(folder).filePath(fileName(table)), 0};
        try {
            write(file, byteOrderMark);
            done.rows = writeTable(db, table, file);
            if (!file.flush())
                throw DataError(file.errorString());
        } catch (const DataError& error) {
            throw DataError(QCoreApplication::translate(
                                "CsvExport", "\"%1\" cannot be written (%2); nothing was exported")
                                .arg(done.path, whyNotWritten(folder, error.message())));
        }
        written.push_back(done);
    }
    db.execute(QStringLiteral("COMMIT"));

    // Only whole files get their names. A renamed file is still removed when it goes until
    // all have theirs, so a name taken meanwhile takes the others back.
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i]->rename(written[i].path))
            continue;
        const QFileInfo target(written[i].path);
        throw DataError(QCoreApplication::translate(
                            "CsvExport", "\"%1\" cannot be written (%2); nothing was exported")
                            .arg(written[i].path, target.exists() || target.isSymLink()
                                                      ? QCoreApplication::translate(
                                                            "CsvExport", "it appeared meanwhile")
                                                      : files[i]->errorString()));
    }
    for (const auto& file : files)
        file->setAutoRemove(false);
    return written;
}

} // namespace

} // namespace CsvExport
