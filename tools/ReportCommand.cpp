/*
 * Turns the words after "report" into a set of document kinds, a database path and a PDF path, and
 * passes them with the stored school order to DatabaseReport::writePdf. The usage checks all come
 * before the try block, so wrong use ends before the settings or either file is touched. The
 * application object from reportApplication has to exist before runReport is called, because
 * writing the PDF needs it.
 */
#include "ReportCommand.h"

#include "DataError.h"
#include "DatabaseReport.h"
#include "SettingsFile.h"
#include "ToolOutput.h"

#include <QGuiApplication>

#include <cstring>
#include <map>
#include <memory>

namespace {

using Kind = ReportDocument::Kind;

const std::map<QString, std::vector<Kind>>& choices() {
    static const std::map<QString, std::vector<Kind>> kinds = {
        {QStringLiteral("study"), {Kind::Study}},
        {QStringLiteral("teachers"), {Kind::Teachers}},
        {QStringLiteral("classmates"), {Kind::Classmates}},
        {QStringLiteral("scores"), {Kind::Scores}},
        {QStringLiteral("all"), {Kind::Study, Kind::Teachers, Kind::Classmates, Kind::Scores}},
    };
    return kinds;
}

} // namespace

int runReport(const QStringList& args) {
    QStringList rest = args;
    std::vector<Kind> kinds = choices().at(QStringLiteral("all"));
    // Only the first word can be --what: "--what scores a.db b.pdf" leaves a.db and b.pdf, while a
    // later --what is refused below as an unknown option.
    if (!rest.isEmpty() && rest.first() == QLatin1String("--what")) {
        if (rest.size() < 2)
            return ToolOutput::usageError(
                ToolText::tr("--what needs one of study, teachers, classmates, scores, all"));
        const auto chosen = choices().find(rest.at(1));
        if (chosen == choices().end())
            return ToolOutput::usageError(
                ToolText::tr("--what takes study, teachers, classmates, scores or all, not \"%1\"")
                    .arg(rest.at(1)));
        kinds = chosen->second;
        rest = rest.mid(2);
    }
    // Runs before the count check, so a mistyped option is named instead of being counted as a
    // file.
    for (const QString& arg : rest) {
        if (arg.startsWith(QLatin1Char('-')))
            return ToolOutput::usageError(ToolText::tr("unknown option \"%1\"").arg(arg));
        if (arg.isEmpty())
            return ToolOutput::usageError(ToolText::tr("FILE must not be empty"));
    }
    if (rest.size() != 2)
        return ToolOutput::usageError(
            ToolText::tr("report needs the database FILE and the PDF file to write"));

    try {
        // The school order the window remembers, as the scores page shows it.
        const bool springFirst =
            SettingsFile::open().value(SettingsFile::firstTermInSpringKey, false).toBool();
        DatabaseReport::writePdf(rest.at(0), rest.at(1), kinds,
                                 springFirst ? ScoreHistory::SchoolOrder::FromSpring
                                             : ScoreHistory::SchoolOrder::FromAutumn);
    } catch (const DataError& error) {
        return ToolOutput::cannotOpen(rest.at(0), error);
    }
    ToolOutput::print(stdout, ToolText::tr("Wrote \"%1\" from \"%2\"").arg(rest.at(1), rest.at(0)));
    return 0;
}

std::unique_ptr<QCoreApplication> reportApplication(int& argc, char** argv) {
    // argv is read directly because the choice is made before a Qt application object exists; the
    // argc test guards argv[1].
    if (argc < 2 || std::strcmp(argv[1], "report") != 0)
        return std::make_unique<QCoreApplication>(argc, argv);
    // QGuiApplication loads its platform plugin while it is constructed, so the variable must be
    // set first. An empty value counts as unset.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}
