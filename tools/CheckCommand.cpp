/*
 * Reports on one database file, which it opens read-only. Two separate checks print their own
 * findings and return a bool; runCheck joins the two into a conclusion and an exit code, then
 * lists the file's backups. If the file cannot be opened, the checks are skipped, and a missing
 * file with a sound backup gets the restore command and the list instead.
 */
#include "CheckCommand.h"

#include "Backups.h"
#include "DataError.h"
#include "DatabaseCheck.h"
#include "FileStatus.h"
#include "SqliteDatabase.h"
#include "ToolOutput.h"

#include <QFileInfo>

namespace {

// Enough lines to see what is wrong; a badly damaged file can give thousands.
constexpr qsizetype shownProblems = 10;

// Whether SQLite finds `db` sound; prints what it found.
bool isSound(const SqliteDatabase& db) {
    QStringList problems;
    try {
        problems = DatabaseCheck::integrityProblems(db);
    } catch (const DataError& error) {
        // A check that breaks off counts as a problem too, so a file too damaged to be examined is
        // reported as damaged and the command goes on.
        problems << error.message();
    }
    if (problems.isEmpty()) {
        ToolOutput::print(stdout, ToolText::tr("SQLite's integrity check found no damage."));
        return true;
    }
    ToolOutput::print(stdout, ToolText::tr("SQLite's integrity check found damage:"));
    for (const QString& problem : problems.mid(0, shownProblems))
        ToolOutput::print(stdout, QStringLiteral("  ") + problem);
    // With 13 problems, ten are printed and then "and 3 more"; with exactly ten this line is left
    // out.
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

// Lists the backups of `file` in the backup folder, newest first, each with the day and
// time it was made and what it holds, or why it is not offered.
void listBackups(const QString& file) {
    const QString folder = Backups::defaultFolder();
    const QList<Backups::BackupCopy> copies = Backups::copies(folder, file);
    if (copies.isEmpty()) {
        ToolOutput::print(stdout, ToolText::tr("No backup of it is in \"%1\".").arg(folder));
        return;
    }
    ToolOutput::print(stdout, ToolText::tr("Its backups in \"%1\", newest first:").arg(folder));
    for (const Backups::BackupCopy& copy : copies) {
        QString verdict = copy.contents;
        // The date is tested first, so a copy that is both dated in the future and unsound is
        // listed with the date as its reason.
        if (copy.future)
            verdict = ToolText::tr("dated in the future, made while the clock was wrong; never "
                                   "offered as the newest");
        else if (!copy.sound)
            verdict = ToolText::tr("fails the check; never offered");
        // Passing the texts in one call replaces the placeholders in a single pass, so a "%1"
        // inside a file name stays as it is.
        ToolOutput::print(stdout, ToolText::tr("  %1 %2  %3  (%4)")
                                      .arg(copy.madeAt.date().toString(Qt::ISODate),
                                           copy.madeAt.time().toString(QStringLiteral("HH:mm:ss")),
                                           verdict, QFileInfo(copy.path).fileName()));
    }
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
        const int failed = ToolOutput::cannotOpen(file, error);
        // A lost file can come back from its backups: say how, and which there are.
        const QString sound = FileStatus::exists(file)
                                  ? QString()
                                  : Backups::newestSound(Backups::defaultFolder(), file);
        // The path is empty when the file is there but did not open, since restore does not
        // replace an existing file, and also when no sound backup was found. Both cases end with
        // the opening error alone.
        if (!sound.isEmpty()) {
            ToolOutput::print(stdout, ToolText::tr("Its newest sound backup can take its place: "
                                                   "pellomar-db restore \"%1\" \"%2\"")
                                          .arg(sound, file));
            listBackups(file);
        }
        return failed;
    }
    ToolOutput::print(stdout, ToolText::tr("Checking \"%1\":").arg(file));
    // Both checks run before their results are joined. Calling them inside one && would skip the
    // table check for a damaged file.
    const bool sound = isSound(db);
    const bool ours = isPellomarDatabase(db);
    db.close();
    // A sound file without the program's tables gets no conclusion here, because
    // isPellomarDatabase has already printed the reason; the exit code is still 1.
    if (sound && ours)
        ToolOutput::print(stdout, ToolText::tr("The file is sound and a Pellomar database."));
    else if (!sound)
        ToolOutput::print(stdout, ToolText::tr("The file is damaged. %1.")
                                      .arg(Backups::restoreAdvice(Backups::defaultFolder(), file)));
    listBackups(file);
    return sound && ours ? 0 : 1;
}
