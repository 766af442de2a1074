#include "TimedChild.h"

#include "DataError.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Enough to see what the library said; it may repeat one warning without end.
constexpr qsizetype keptComplaints = 64 * 1024;
// Far above what reading any real Access file takes; a loop that allocates stops here.
constexpr rlim_t childMemory = rlim_t(1) << 30;

[[noreturn]] void runChild(const std::function<int()>& work, int errorPipe) {
    ::dup2(errorPipe, STDERR_FILENO);
    ::close(errorPipe);
    const rlimit memory{childMemory, childMemory};
    ::setrlimit(RLIMIT_AS, &memory);
    const int code = work();
    std::fflush(stderr);
    ::_exit(code);
}

} // namespace

TimedChildOutcome runInTimedChild(const std::function<int()>& work, int milliseconds) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw DataError(QCoreApplication::translate("TimedChild", "No pipe can be made (%1)")
                            .arg(QString::fromLocal8Bit(std::strerror(errno))));
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        ::close(fds[0]);
        ::close(fds[1]);
        throw DataError(QCoreApplication::translate("TimedChild", "No process can be started (%1)")
                            .arg(QString::fromLocal8Bit(std::strerror(error))));
    }
    if (child == 0) {
        ::close(fds[0]);
        runChild(work, fds[1]);
    }
    ::close(fds[1]);

    TimedChildOutcome outcome;
    const QDeadlineTimer deadline(milliseconds);
    bool timedOut = false;
    for (;;) {
        const qint64 left = deadline.remainingTime();
        if (left == 0) {
            timedOut = true;
            break;
        }
        pollfd readable{fds[0], POLLIN, 0};
        const int ready = ::poll(&readable, 1, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            continue; // the deadline is checked above
        char buffer[4096];
        const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break; // the child has ended (or closed its standard error)
        const qsizetype room = keptComplaints - outcome.complaints.size();
        outcome.complaints.append(buffer, qMin<qsizetype>(room, got));
    }
    ::close(fds[0]);
    // A child that closed its standard error and goes on is given the time left.
    int status = 0;
    pid_t ended = 0;
    while (!timedOut) {
        ended = ::waitpid(child, &status, WNOHANG);
        if (ended != 0 && !(ended < 0 && errno == EINTR))
            break;
        if (deadline.hasExpired())
            timedOut = true;
        else
            ::usleep(10 * 1000);
    }
    if (timedOut) {
        ::kill(child, SIGKILL);
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    outcome.finished = !timedOut && ended == child && WIFEXITED(status);
    if (outcome.finished)
        outcome.exitCode = WEXITSTATUS(status);
    return outcome;
}
