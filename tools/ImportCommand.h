#pragma once

#include <QStringList>

// pellomar-db import [--codepage NAME] ACCESS_FILE NEW_FILE: a new database holding the
// records of an Access file. `args` are those after "import". Returns the exit code: 0 done,
// 1 failed (nothing made), 2 wrong use.
int runImport(const QStringList& args);
