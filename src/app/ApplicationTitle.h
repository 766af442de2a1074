#pragma once

#include <QString>

// The title formed from the program file's name: the part after the last folder
// separator, cut before its first dot, every character after the first in lower case
// ("SAMPLE.EXE" gives "Sample").
QString applicationTitleFor(const QString& programPath);
// The title of the running program; it captions every error report.
QString applicationTitle();
