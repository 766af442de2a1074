#include "ProgramModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

QStringList ProgramModule::folders() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    // Kept as plain bytes, so the install's check finds the folder named in the program.
    QStringList folders{QDir::cleanPath(programFolder + QLatin1Char('/') +
                                        QString::fromUtf8(PELLOMAR_MODULES_FROM_PROGRAM))};
    // The build's own folder only for a program of that build: an installed copy never
    // loads code from a folder outside its own install.
    const QString build = QDir::cleanPath(QString::fromUtf8(PELLOMAR_BUILD_TREE));
    if (QDir::cleanPath(programFolder).startsWith(build + QLatin1Char('/')))
        folders << QString::fromUtf8(PELLOMAR_BUILD_MODULES);
    return folders;
}

QObject* ProgramModule::load(const QString& name, QString& error) {
    const QString file = name + QStringLiteral(".so");
    for (const QString& folder : folders()) {
        const QString path = QDir(folder).filePath(file);
        if (!QFileInfo::exists(path))
            continue;
        // Qt keeps a loaded plugin's object for the rest of the run and hands it out again.
        QPluginLoader loader(path);
        if (QObject* plugin = loader.instance())
            return plugin;
        error =
            QCoreApplication::translate(
                "ProgramModule", "The file %1 could not be loaded (%2). Install Pellomar again.")
                .arg(QDir::toNativeSeparators(path), loader.errorString());
        return nullptr;
    }
    error = QCoreApplication::translate(
                "ProgramModule",
                "The file %1 is missing from %2. Install Pellomar again to put it back.")
                .arg(file, QDir::toNativeSeparators(folders().constFirst()));
    return nullptr;
}
