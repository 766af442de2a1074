#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the program is started with.
struct Options {
    QString databasePath;
    // No --database was given: the path is the default location.
    bool defaultDatabase = false;
};

// The command line read: either options to run with, or an answer to print (help,
// version, a usage error) and the exit code to end with.
struct CommandLine {
    Options options;
    std::optional<int> exitCode; // set when the program ends without running
    QString output;              // for standard output
    QString error;               // for standard error
};

// Reads `arguments` (the program name first): --database FILE (else the default
// location), --help and --version (exit code 0). An unknown option or a stray argument
// ends with code 2. Needs no application object, so help works without a display.
CommandLine parseCommandLine(const QStringList& arguments);

// `arguments` without the options the window system takes for itself (-platform NAME,
// -display HOST:N, -style NAME, -reverse, ...), so that the command line can be read and
// answered before the window system starts: a usage error then needs no display either.
QStringList withoutWindowSystemOptions(const QStringList& arguments);
