#pragma once

#include <QStringList>

// pellomar-db export FILE FOLDER: the three tables of FILE as CSV files in FOLDER.
// `args` are the words after "export". Returns the exit code: 0 done, 1 failed (nothing
// written), 2 wrong use.
int runExport(const QStringList& args);
