#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QStringList>

// The parts of the program its start does without live in modules of their own (Qt plugins):
// the scores chart (Qt Charts) and the print preview (Qt Print Support). Each is loaded
// when first needed, from the program's module folder: lib/<arch>/pellomar beside the
// installed bin folder, else, for a program of the build itself, the build's modules folder.
namespace ProgramModule {

// The folders looked in, in order.
QStringList folders();

// The plugin object of the module `name` (say "pellomar-chart"), loaded once and kept;
// nullptr when it is missing or cannot be loaded, with `error` saying so: the file's path
// and what to do.
QObject* load(const QString& name, QString& error);

template <class Interface> Interface* load(const QString& name, QString& error) {
    QObject* plugin = load(name, error);
    auto* wanted = qobject_cast<Interface*>(plugin);
    if (plugin && !wanted)
        error = QCoreApplication::translate(
                    "ProgramModule",
                    "The file %1 belongs to another version of Pellomar. Install Pellomar "
                    "again.")
                    .arg(name + QStringLiteral(".so"));
    return wanted;
}

} // namespace ProgramModule
