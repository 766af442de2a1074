#pragma once

#include <QString>

// The title formed from the program file's name: the part after the last folder
// separator, cut before its first dot, the first character in upper case and every one
// after it in lower case ("SAMPLE.EXE" gives "Sample", "/usr/bin/pellomar" "Pellomar").
QString applicationTitleFor(const QString& programPath);
// The title of the running program; it captions every error report.
QString applicationTitle();
