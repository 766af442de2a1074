#include "DatabaseCheck.h"

#include "DataError.h"
#include "FileName.h"
#include "FileStatus.h"
#include "SqliteDatabase.h"

namespace DatabaseCheck {

namespace {

// "student", "student and teacher", "student, teacher and mystudents".
QString listed(const QStringList& names) {
    if (names.size() < 2)
        return names.join(QString());
    return QStringList(names.mid(0, names.size() - 1)).join(QStringLiteral(", ")) +
           QStringLiteral(" and ") + names.last();
}

// The program's tables that `db` lacks (names compared without regard to letter case),
// in their order.
QStringList missingTables(const SqliteDatabase& db) {
    QStringList present;
    SqliteStatement statement =
        db.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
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
    return {QStringLiteral("student"), QStringLiteral("teacher"), QStringLiteral("mystudents")};
}

void requireProgramTables(const SqliteDatabase& db) {
    const QStringList missing = missingTables(db);
    if (missing.isEmpty())
        return;
    const QString path = FileName::readable(db.path());
    QString what;
    if (FileStatus::size(db.path()) == 0)
        what = QStringLiteral("The file \"%1\" is empty: it is not a Pellomar database").arg(path);
    else if (missing.size() == programTables().size())
        what = QStringLiteral("The file \"%1\" is not a Pellomar database: it has none of the "
                              "tables %2")
                   .arg(path, listed(missing));
    else
        what =
            QStringLiteral("The file \"%1\" is not a complete Pellomar database: it has no "
                           "%2 %3")
                .arg(path, missing.size() == 1 ? QStringLiteral("table") : QStringLiteral("tables"),
                     listed(missing));
    throw DataError(what +
                    QStringLiteral(". Open the right file with --database, or make a new "
                                   "database with \"pellomar-db init\" and a new file name"));
}

QStringList integrityProblems(const SqliteDatabase& db) {
    QStringList problems;
    SqliteStatement statement = db.prepare(QStringLiteral("PRAGMA integrity_check"));
    while (statement.step())
        problems << statement.value(0).toString();
    if (problems == QStringList{QStringLiteral("ok")})
        problems.clear();
    return problems;
}

} // namespace DatabaseCheck
