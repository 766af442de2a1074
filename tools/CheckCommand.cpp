#include "CheckCommand.h"

#include "Backups.h"
#include "DataError.h"
#include "DatabaseCheck.h"
#include "SqliteDatabase.h"
#include "ToolOutput.h"

namespace {

// Enough lines to see what is wrong; a badly damaged file can give thousands.
constexpr qsizetype shownProblems = 10;

// Whether SQLite finds `db` sound; prints what it found.
bool isSound(const SqliteDatabase& db) {
    QStringList problems;
    try {
        problems = DatabaseCheck::integrityProblems(db);
    } catch (const DataError& error) {
        problems << error.message();
    }
    if (problems.isEmpty()) {
        ToolOutput::print(stdout, ToolText::tr("SQLite's integrity check found no damage."));
        return true;
    }
    ToolOutput::print(stdout, ToolText::tr("SQLite's integrity check found damage:"));
    for (const QString& problem : problems.mid(0, shownProblems))
        ToolOutput::print(stdout, QStringLiteral("  ") + problem);
    if (problems.size() > shownProblems)
        ToolOutput::print(stdout,
                          ToolText::tr("  and %1 more").arg(problems.size() - shownProblems));
    return false;
}

// Whether `db` holds the program's tables; prints what it found.
bool isPellomarDatabase(const SqliteDatabase& db) {
    try {
        DatabaseCheck::requireProgramTables(db);
    } catch (const DataError& error) {
        ToolOutput::print(stdout, ToolText::tr("%1.").arg(error.message()));
        return false;
    }
    ToolOutput::print(stdout, ToolText::tr("It holds the tables student, teacher and mystudents "
                                           "of a Pellomar database."));
    return true;
}

} // namespace

int runCheck(const QStringList& args) {
    if (args.size() != 1)
        return ToolOutput::usageError(ToolText::tr("check takes exactly one FILE"));
    const QString& file = args.first();
    SqliteDatabase db;
    try {
        db.open(file, SqliteDatabase::OpenMode::ReadOnly);
    } catch (const DataError& error) {
        return ToolOutput::cannotOpen(file, error);
    }
    ToolOutput::print(stdout, ToolText::tr("Checking \"%1\":").arg(file));
    const bool sound = isSound(db);
    const bool ours = isPellomarDatabase(db);
    if (sound && ours) {
        ToolOutput::print(stdout, ToolText::tr("The file is sound and a Pellomar database."));
        return 0;
    }
    if (!sound)
        ToolOutput::print(stdout, ToolText::tr("The file is damaged. %1.")
                                      .arg(Backups::restoreAdvice(Backups::defaultFolder(), file)));
    return 1;
}
