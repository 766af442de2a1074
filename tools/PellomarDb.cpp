// pellomar-db: makes a new Pellomar database file, empty (init), with sample records (demo)
// or with the records of an Access file (import); copies (backup), checks (check), exports
// (export) and restores (restore) one. It only ever creates files: an existing file is at
// most read, never changed or replaced.

#include "BackupCommand.h"
#include "CheckCommand.h"
#include "DataError.h"
#include "DatabaseLocation.h"
#include "DatabaseMessages.h"
#include "ExportCommand.h"
#include "FileName.h"
#include "FileStatus.h"
#include "ImportCommand.h"
#include "InterfaceLanguage.h"
#include "NewDatabase.h"
#include "ReportCommand.h"
#include "RestoreCommand.h"
#include "Schema.h"
#include "ToolOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <csignal>
#include <memory>

namespace {

using ToolOutput::failure;
using ToolOutput::print;
using ToolOutput::usageError;

QString usage() {
    return ToolText::tr(
               "Usage: pellomar-db init [FILE]\n"
               "       pellomar-db demo FILE\n"
               "       pellomar-db backup FILE DEST\n"
               "       pellomar-db check FILE\n"
               "       pellomar-db export FILE FOLDER\n"
               "       pellomar-db import [--codepage NAME] ACCESS_FILE NEW_FILE\n"
               "       pellomar-db report [--what study|teachers|classmates|scores|all] FILE OUT.pdf\n"
               "       pellomar-db restore BACKUP FILE\n"
               "\n"
               "  init    creates a new database with the empty tables student, teacher,\n"
               "          mystudents and score; without FILE it is created at %1\n"
               "  demo    creates a new database holding the tables and sample records\n"
               "  backup  copies the database FILE to the new file DEST, also while Pellomar\n"
               "          has it open\n"
               "  check   says whether FILE is sound and a Pellomar database (exit code 0),\n"
               "          or what is wrong with it (1); it only reads the file\n"
               "  export  writes student.csv, teacher.csv, mystudents.csv and score.csv from\n"
               "          FILE into FOLDER (CSV, UTF-8); FILE is only read, no file in FOLDER\n"
               "          is replaced\n"
               "  import  copies the rows of the tables student, teacher and mystudents of an\n"
               "          Access file (.mdb) into a new database; Access 97 text is read as GBK\n"
               "          unless --codepage NAME names another code page\n"
               "  report  prints the study record (every term), the teachers list, the class\n"
               "          list and the scores of FILE (all unless --what names one) into the new\n"
               "          PDF file OUT.pdf; FILE is only read, an existing OUT.pdf is not replaced\n"
               "  restore copies the backup BACKUP to the new file FILE when both pass the\n"
               "          check; an existing FILE is not replaced\n"
               "\n"
               "An existing file is never changed or replaced.")
        .arg(defaultDatabasePath());
}

} // namespace

int main(int argc, char** argv) {
    // Past a limit on the size of files (ulimit -f) a write fails with EFBIG and is reported
    // as any failed write, instead of the signal ending the tool without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    DatabaseMessages::install();
    // The application object holds the catalogues of the user's language; report's fonts
    // and PDF writer need Qt Gui's.
    const std::unique_ptr<QCoreApplication> application = reportApplication(argc, argv);
    InterfaceLanguage::install();
    // File names as the system gives them, also those that are not UTF-8.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << FileName::fromBytes(argv[i]);

    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        print(stdout, usage());
        return 0;
    }
    if (args.isEmpty())
        return usageError(ToolText::tr("no command given"));
    const QString command = args.takeFirst();
    // Opening a named pipe waits for a writer; nothing of the kind is a file to read or make.
    for (const QString& arg : std::as_const(args))
        if (!arg.startsWith(QLatin1Char('-')) && FileStatus::isSpecial(arg))
            return failure(ToolText::tr("\"%1\" is a named pipe, a device or a socket, not a "
                                        "file; nothing was done")
                               .arg(arg));
    if (command == QLatin1String("import"))
        return runImport(args);
    if (command == QLatin1String("report"))
        return runReport(args);
    for (const QString& arg : args) {
        if (arg.startsWith(QLatin1Char('-')))
            return usageError(ToolText::tr("unknown option \"%1\"").arg(arg));
        if (arg.isEmpty())
            return usageError(ToolText::tr("FILE must not be empty"));
    }
    if (command == QLatin1String("backup"))
        return runBackup(args);
    if (command == QLatin1String("check"))
        return runCheck(args);
    if (command == QLatin1String("export"))
        return runExport(args);
    if (command == QLatin1String("restore"))
        return runRestore(args);

    QString path;
    QString sql = Schema::createTables();
    if (command == QLatin1String("init")) {
        if (args.size() > 1)
            return usageError(ToolText::tr("init takes at most one FILE"));
        if (args.isEmpty()) {
            path = defaultDatabasePath();
            const QString folder = QFileInfo(path).absolutePath();
            if (!QDir().mkpath(folder))
                return failure(ToolText::tr("Cannot create \"%1\": the folder \"%2\" cannot "
                                            "be made")
                                   .arg(path, folder));
        } else {
            path = args.first();
        }
    } else if (command == QLatin1String("demo")) {
        if (args.isEmpty())
            return usageError(ToolText::tr("demo needs the FILE to create"));
        if (args.size() > 1)
            return usageError(ToolText::tr("demo takes exactly one FILE"));
        path = args.first();
        sql += Schema::sampleRecords();
    } else {
        return usageError(ToolText::tr("unknown command \"%1\"").arg(command));
    }

    try {
        createNewDatabase(path, sql);
    } catch (const DataError& error) {
        return failure(error.message());
    }
    print(stdout, ToolText::tr("Created %1 database \"%2\"")
                      .arg(command == QLatin1String("demo") ? ToolText::tr("a demo")
                                                            : ToolText::tr("an empty"),
                           path));
    return 0;
}
