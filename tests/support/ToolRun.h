#pragma once

#include "FolderContents.h"

#include <QProcess>
#include <QString>
#include <QStringList>

// Running the built pellomar-db (its path in PELLOMAR_DB); FolderContents.h looks at the
// files it leaves.

struct Outcome {
    int exitCode = -1; // -1 when it did not end by itself within 30 seconds
    QString out;
    QString err;
};

inline Outcome
runTool(const QStringList& args, const QString& workingDirectory = QString(),
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral(PELLOMAR_DB), args);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}
