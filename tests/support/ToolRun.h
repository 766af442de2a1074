#pragma once

#include "FolderContents.h"

#include <QProcess>
#include <QString>
#include <QStringList>

// Running a built program, pellomar-db among them (its path in PELLOMAR_DB);
// FolderContents.h looks at the files it leaves.

struct Outcome {
    int exitCode = -1; // -1 when it did not end by itself within 30 seconds
    QString out;
    QString err;
};

// Runs `program` with `args` and waits up to 30 seconds for its end.
inline Outcome
runProgramFile(const QString& program, const QStringList& args,
               const QString& workingDirectory = QString(),
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(program, args);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

#ifdef PELLOMAR_DB
inline Outcome
runTool(const QStringList& args, const QString& workingDirectory = QString(),
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    return runProgramFile(QStringLiteral(PELLOMAR_DB), args, workingDirectory, environment);
}
#endif
