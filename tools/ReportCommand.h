#pragma once

#include <QStringList>

// pellomar-db report [--what study|teachers|classmates|all] FILE OUT.pdf: the printed
// documents of FILE as a PDF file. `args` are the words after "report". Returns the exit
// code: 0 done, 1 failed (nothing written), 2 wrong use.
int runReport(const QStringList& args);
