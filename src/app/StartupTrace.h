#pragma once

class QWidget;

// Where the start-up's time goes, for the start-up benchmark. With the environment
// variable PELLOMAR_STARTUP_TRACE set, each step notes when it ended (the steady clock,
// so that the program that started this one can set it against its own start); after
// the window's first paint the notes and the resident memory go to the standard error,
// one "trace: step milliseconds" line each, and with the value "quit" the program then
// ends. Without the variable every call does nothing.
namespace StartupTrace {

void mark(const char* step);
// Ends the trace at the first paint of `window`.
void watchFirstPaint(QWidget& window);

} // namespace StartupTrace
