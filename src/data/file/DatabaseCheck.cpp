/*
 * Tells whether an open SQLite file holds the tables the program needs, and turns SQLite's own
 * integrity check into a list of problems. The required names come from TableCatalogue;
 * missingTables compares them with sqlite_master, and requireProgramTables picks the wording of
 * its DataError from what is absent. Nothing is cached, so each call queries the database again.
 */
#include "DatabaseCheck.h"

#include "DataError.h"
#include "FileName.h"
#include "FileStatus.h"
#include "SqliteDatabase.h"
#include "TableCatalogue.h"

#include <QCoreApplication>

namespace DatabaseCheck {

namespace {

// "student", "student and teacher", "student, teacher and mystudents".
QString listed(const QStringList& names) {
    // One name is returned bare and an empty list gives an empty string, so last() below is
    // reached only with at least two names.
    if (names.size() < 2)
        return names.join(QString());
    // For three names, %1 becomes "student, teacher" and %2 "mystudents". The separators are
    // translated too, since other languages join lists differently.
    return QCoreApplication::translate("DatabaseCheck", "%1 and %2")
        .arg(QStringList(names.mid(0, names.size() - 1))
                 .join(QCoreApplication::translate("DatabaseCheck", ", ")),
             names.last());
}

// The program's tables that `db` lacks (names compared without regard to letter case),
// in their order.
QStringList missingTables(const SqliteDatabase& db) {
    QStringList present;
    SqliteStatement statement =
        db.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    // Lower-cased because contains() below is case-sensitive: a table stored as "Student" then
    // matches the catalogue's "student". This relies on the catalogue's names being lower case.
    while (statement.step())
        present << statement.value(0).toString().toLower();
    QStringList missing;
    for (const QString& table : programTables())
        if (!present.contains(table))
            missing << table;
    return missing;
}

} // namespace

QStringList programTables() {
    return TableCatalogue::requiredTables();
}

void requireProgramTables(const SqliteDatabase& db) {
    const QStringList missing = missingTables(db);
    if (missing.isEmpty())
        return;
    const QString path = FileName::readable(db.path());
    QString what;
    // The order of the cases matters. SQLite opens a zero-byte file as a database without tables,
    // so the size is tested before the count, or such a file would be reported as having none of
    // the tables. With one table absent the text says "no table teacher", with two "no tables
    // teacher and mystudents".
    if (FileStatus::size(db.path()) == 0)
        what = QCoreApplication::translate("DatabaseCheck",
                                           "The file \"%1\" is empty: it is not a Pellomar "
                                           "database")
                   .arg(path);
    else if (missing.size() == programTables().size())
        what = QCoreApplication::translate("DatabaseCheck",
                                           "The file \"%1\" is not a Pellomar database: it has "
                                           "none of the tables %2")
                   .arg(path, listed(missing));
    else if (missing.size() == 1)
        what = QCoreApplication::translate("DatabaseCheck",
                                           "The file \"%1\" is not a complete Pellomar "
                                           "database: it has no table %2")
                   .arg(path, listed(missing));
    else
        what = QCoreApplication::translate("DatabaseCheck",
                                           "The file \"%1\" is not a complete Pellomar "
                                           "database: it has no tables %2")
                   .arg(path, listed(missing));
    throw DataError(QCoreApplication::translate("DatabaseCheck",
                                                "%1. Open the right file with --database, or "
                                                "make a new database with \"pellomar-db init\" "
                                                "and a new file name")
                        .arg(what));
}

QStringList integrityProblems(const SqliteDatabase& db) {
    QStringList problems;
    SqliteStatement statement = db.prepare(QStringLiteral("PRAGMA integrity_check"));
    while (statement.step())
        problems << statement.value(0).toString();
    // A sound database yields exactly one row, "ok", which is no problem to report; rows of any
    // other shape are kept as they came.
    if (problems == QStringList{QStringLiteral("ok")})
        problems.clear();
    return problems;
}

} // namespace DatabaseCheck
