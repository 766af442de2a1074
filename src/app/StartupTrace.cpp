#include "StartupTrace.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

const char* variable() {
    return std::getenv("PELLOMAR_STARTUP_TRACE");
}

std::vector<std::pair<const char*, double>>& marks() {
    static std::vector<std::pair<const char*, double>> all;
    return all;
}

double now() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

long long residentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // Read whole: the file tells no size, so it seems at its end from the start.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// Prints the trace once the first paint event of the window or of a widget in it has been
// handled (a window covered by its pages gets none of its own).
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget& window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_ && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &window_) {
            done_ = true;
            QTimer::singleShot(0, this, [this] { finish(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void finish() {
        StartupTrace::mark("first paint");
        for (const auto& [step, ms] : marks())
            std::fprintf(stderr, "trace: %s %.3f\n", step, ms);
        std::fprintf(stderr, "trace: resident kB %lld\n", residentKilobytes());
        std::fflush(stderr);
        QCoreApplication::instance()->removeEventFilter(this);
        if (std::strcmp(variable(), "quit") == 0)
            QCoreApplication::quit();
    }
    QWidget& window_;
    bool done_ = false;
};

} // namespace

void StartupTrace::mark(const char* step) {
    if (variable())
        marks().emplace_back(step, now());
}

void StartupTrace::watchFirstPaint(QWidget& window) {
    if (variable())
        QCoreApplication::instance()->installEventFilter(new FirstPaint(window));
}
