#pragma once

#include <QStringList>

// pellomar-db check FILE: runs SQLite's integrity check and the check the program makes
// at start (the tables student, teacher and mystudents are there) on FILE, opened
// read-only, and says in plain words what it found. Returns the exit code: 0 sound and
// a Pellomar database, 1 otherwise, 2 wrong use.
int runCheck(const QStringList& args);
