#pragma once

#include "CommandLine.h"

#include <QWidget>

#include <functional>
#include <memory>

class QApplication;

// Builds the main window with everything in it; throws when it cannot.
using WindowFactory = std::function<std::unique_ptr<QWidget>(const Options&)>;

// The main window of the program: MainWindow on the database of `options`, whose file,
// once it has opened, gets its copies from a BackupKeeper of the window.
std::unique_ptr<QWidget> buildMainWindow(const Options& options);

// Starts the engine and builds the window, shows it where it stood at the last close (at
// first centred) and runs the event loop until it is closed, then keeps where it stood.
// Returns the exit code: 0 after a normal end, 1 after the last-chance report when the
// engine or the window could not be built. When a running program of this user has the
// same file open, that one's window comes to the front instead and this one ends at once
// with 0.
int runProgram(QApplication& application, const Options& options,
               const WindowFactory& buildWindow = buildMainWindow);
