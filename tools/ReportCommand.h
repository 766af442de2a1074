#pragma once

#include <QCoreApplication>
#include <QStringList>

#include <memory>

// pellomar-db report [--what study|teachers|classmates|all] FILE OUT.pdf: the printed
// documents of FILE as a PDF file. `args` are the words after "report". Returns the exit
// code: 0 done, 1 failed (nothing written), 2 wrong use.
int runReport(const QStringList& args);

// The tool's application object: a Qt Gui one when the command is "report", which needs
// fonts and the PDF writer, on the offscreen platform unless the caller chose another (the
// tool never shows a window); a core one otherwise.
std::unique_ptr<QCoreApplication> reportApplication(int& argc, char** argv);
