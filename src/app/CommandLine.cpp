/*
 * Turns the program's arguments into either options to run with or a text and an exit code to end
 * with, and filters out the options that Qt's window system reads. parseCommandLine builds a
 * Parser, whose constructor already does the parsing, and then only asks it for results.
 * withoutWindowSystemOptions works on the raw list and is meant to come first: an option such as
 * -platform left in the list would be refused as unknown. Nothing is printed here; the caller gets
 * the texts.
 */
#include "CommandLine.h"

#include "DatabaseLocation.h"
#include "Version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace {

// Keeps the option objects beside the parser, because isSet and value are later asked with the
// same objects that were added. The members are initialised in their written order, before the
// constructor's body registers them.
struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help{
        {QStringLiteral("h"), QStringLiteral("help")},
        QCoreApplication::translate("CommandLine", "Shows this help and ends.")};
    QCommandLineOption version{
        {QStringLiteral("v"), QStringLiteral("version")},
        QCoreApplication::translate("CommandLine", "Shows the program's version and ends.")};
    // The last argument, the value's name, is what makes this option take a value; help and
    // version have none and are plain switches.
    QCommandLineOption database{QStringLiteral("database"),
                                QCoreApplication::translate("CommandLine",
                                                            "The database file to open (default: "
                                                            "%1, made empty on the very first "
                                                            "start). It must exist; create one "
                                                            "with pellomar-db init.")
                                    .arg(defaultDatabasePath()),
                                QCoreApplication::translate("CommandLine", "file")};
    // False after an unknown option or a missing value. parseCommandLine looks at it only after
    // help and version, so those two are answered even beside a mistake.
    bool parsed = false;

    explicit Parser(const QStringList& arguments) {
        parser.setApplicationDescription(QCoreApplication::translate(
            "CommandLine", "Pellomar keeps a child's school records: the study "
                           "terms, the teachers, the classmates and the scores."));
        parser.addOption(help);
        parser.addOption(version);
        parser.addOption(database);
        // Unlike process, parse neither prints nor ends the program on an error: it returns false
        // and leaves the text in errorText.
        parsed = parser.parse(arguments);
    }
};

// The options Qt's application objects and its X11 platform read from the command line;
// each may be written with one dash or two.
const QStringList windowSystemOptionsWithValue{
    QStringLiteral("platform"),
    QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"),
    QStringLiteral("plugin"),
    QStringLiteral("qwindowgeometry"),
    QStringLiteral("geometry"),
    QStringLiteral("qwindowtitle"),
    QStringLiteral("title"),
    QStringLiteral("qwindowicon"),
    QStringLiteral("icon"),
    QStringLiteral("session"),
    QStringLiteral("display"),
    QStringLiteral("name"),
    QStringLiteral("visual"),
    QStringLiteral("ncols"),
    QStringLiteral("cmap"),
    QStringLiteral("style"),
    QStringLiteral("stylesheet"),
};
// These stand alone, so the argument after one of them is kept.
const QStringList windowSystemFlags{
    QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("sync"),
    QStringLiteral("nograb"),  QStringLiteral("dograb"),      QStringLiteral("testability"),
};
// Compared as prefixes, the value being in the same argument: "style=fusion" is dropped whole,
// while "style" followed by "fusion" is found in the first list.
const QStringList windowSystemOptionsWithEquals{
    QStringLiteral("style="),         QStringLiteral("stylesheet="), QStringLiteral("session="),
    QStringLiteral("qmljsdebugger="), QStringLiteral("dialogs="),    QStringLiteral("fontengine="),
};

QString programName(const QStringList& arguments) {
    return arguments.isEmpty() ? QStringLiteral("pellomar")
                               : QFileInfo(arguments.constFirst()).fileName();
}

} // namespace

// The first case that applies wins: help, version, a problem, then the options. With "--help
// --bogus" the help is returned with code 0.
CommandLine parseCommandLine(const QStringList& arguments) {
    Parser p(arguments);
    CommandLine result;
    if (p.parser.isSet(p.help)) {
        result.exitCode = 0;
        // Without an application object the parser cannot name the program itself.
        result.output = p.parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                    programName(arguments));
        return result;
    }
    if (p.parser.isSet(p.version)) {
        result.exitCode = 0;
        result.output =
            QStringLiteral("%1 %2\n").arg(programName(arguments), QStringLiteral(PELLOMAR_VERSION));
        return result;
    }
    // Stays empty when the parse succeeded and no stray argument is left; a parse error is named
    // before a stray argument.
    QString problem;
    if (!p.parsed)
        problem = p.parser.errorText();
    else if (!p.parser.positionalArguments().isEmpty())
        problem = QCoreApplication::translate("CommandLine", "Unexpected argument '%1'.")
                      .arg(p.parser.positionalArguments().constFirst());
    if (!problem.isEmpty()) {
        result.exitCode = 2;
        result.error = QCoreApplication::translate(
                           "CommandLine", "%1: %2\nTry '%1 --help' for more information.\n")
                           .arg(programName(arguments), problem);
        return result;
    }
    // exitCode stays unset from here on, which tells the caller to run. A given path is passed on
    // as written, and the last one counts when --database is repeated.
    result.options.defaultDatabase = !p.parser.isSet(p.database);
    result.options.databasePath =
        result.options.defaultDatabase ? defaultDatabasePath() : p.parser.value(p.database);
    return result;
}

QStringList withoutWindowSystemOptions(const QStringList& arguments) {
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // The program name is kept whatever it looks like, since the parser expects it in first
        // place.
        if (i == 0 || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("--")) {
            kept << argument;
            continue;
        }
        // Cuts one or two dashes, so that -platform and --platform compare alike.
        const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        // "pellomar -platform xcb --database a.db" becomes "pellomar --database a.db". As the last
        // argument, without a value, such an option fails this test and is in neither other list,
        // so it is kept for the parser to judge.
        if (windowSystemOptionsWithValue.contains(name) && i + 1 < arguments.size()) {
            ++i; // its value goes with it
        } else if (!windowSystemFlags.contains(name) &&
                   std::none_of(windowSystemOptionsWithEquals.begin(),
                                windowSystemOptionsWithEquals.end(),
                                [&](const QString& prefix) { return name.startsWith(prefix); })) {
            kept << argument;
        }
    }
    return kept;
}
