#pragma once

#include <QByteArray>

#include <functional>

// Runs a library call that may never return (libmdb loops on some damaged files) in a
// child process that is stopped after a time limit, with what it writes to its standard
// error caught up to a bound.
struct TimedChildOutcome {
    bool finished = false; // it ended by itself within the time limit
    int exitCode = -1;     // what `work` returned, when finished
    QByteArray complaints; // the first bytes it wrote to its standard error
};

// Forks, runs `work` in the child and waits at most `milliseconds` for it; the child
// cannot use more than a bounded amount of memory. `work` must only compute and print:
// the child ends right after it without running destructors or flushing the parent's
// buffers. Throws DataError when no child process can be started.
TimedChildOutcome runInTimedChild(const std::function<int()>& work, int milliseconds);
