#include "NewDatabase.h"

#include "DataError.h"
#include "FileStatus.h"
#include "NewFile.h"
#include "SqliteDatabase.h"
#include "SqliteError.h"

#include <QCoreApplication>

namespace {

DataError alreadyExists(const QString& path) {
    return DataError(
        QCoreApplication::translate("NewDatabase", "\"%1\" already exists; it was left unchanged")
            .arg(path));
}

// Why `path` cannot be made, when building it in `temporary` met `error`: the hidden
// temporary file means nothing to the reader, so the file being made is named in its place,
// and a full disk is told as such. An error that already names `path` passes as it is.
DataError namingTarget(const DataError& error, const QString& temporary, const QString& path) {
    const auto* engine = dynamic_cast<const SqliteError*>(&error);
    if (engine && engine->kind() == SqliteError::Kind::DiskFull)
        return cannotCreate(
            path, QCoreApplication::translate("NewDatabase", "the disk holding it is full"));
    const QString message = QString(error.message()).replace(temporary, path);
    if (engine)
        return cannotCreate(path, message);
    return DataError(message, error.className());
}

} // namespace

DataError cannotCreate(const QString& path, const QString& reason) {
    return DataError(
        QCoreApplication::translate("NewDatabase", "Cannot create \"%1\": %2").arg(path, reason));
}

void createNewDatabase(const QString& path, const QString& sql) {
    createNewFile(path, [&](const QString& file) {
        try {
            SqliteDatabase db;
            db.open(file);
            db.execute(QStringLiteral("BEGIN;\n") + sql + QStringLiteral("\nCOMMIT;"));
            db.close();
        } catch (const DataError& e) {
            throw namingTarget(e, file, path);
        }
    });
}

namespace {

enum class Publishing { BesideOthers, InPlace };

// Builds `path` in a new file of its folder, filled by `fill`, and gives it the name once
// it is complete and on the disk.
void buildFile(const QString& path, const std::function<void(const QString&)>& fill,
               Publishing publishing) {
    const QString folder = FileStatus::folderOf(path);
    if (!FileStatus::isFolder(folder))
        throw cannotCreate(
            path, QCoreApplication::translate("NewDatabase", "the folder \"%1\" does not exist")
                      .arg(folder));

    NewFile file(folder, QStringLiteral("pellomar-db"),
                 {[&](const QString& reason) {
                      return cannotCreate(
                          path, QCoreApplication::translate(
                                    "NewDatabase", "no file can be made in the folder \"%1\" (%2)")
                                    .arg(folder, reason));
                  },
                  [&](const QString& reason) { return cannotCreate(path, reason); },
                  [&] { return alreadyExists(path); }});
    const QString temporaryName = file.temporaryPath();
    try {
        fill(temporaryName);
    } catch (const DataError& error) {
        throw namingTarget(error, temporaryName, path);
    }
    file.sync();
    if (publishing == Publishing::InPlace)
        file.replace(path);
    else
        file.publish(path);
}

} // namespace

void createNewFile(const QString& path, const std::function<void(const QString&)>& fill) {
    if (FileStatus::exists(path))
        throw alreadyExists(path);
    buildFile(path, fill, Publishing::BesideOthers);
}

void replaceFile(const QString& path, const std::function<void(const QString&)>& fill) {
    if (FileStatus::isFolder(path))
        throw cannotCreate(path, QCoreApplication::translate("NewDatabase", "it is a folder"));
    buildFile(path, fill, Publishing::InPlace);
}

void createNewDatabase(const QString& path, const std::function<void(SqliteDatabase&)>& fill) {
    createNewFile(path, [&](const QString& file) {
        SqliteDatabase db;
        try {
            db.open(file);
            db.execute(QStringLiteral("BEGIN"));
        } catch (const DataError& e) {
            throw namingTarget(e, file, path);
        }
        fill(db);
        try {
            db.execute(QStringLiteral("COMMIT"));
            db.close();
        } catch (const DataError& e) {
            throw namingTarget(e, file, path);
        }
    });
}
