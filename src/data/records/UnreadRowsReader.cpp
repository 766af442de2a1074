#include "UnreadRowsReader.h"

#include "Connection.h"
#include "DataError.h"

#include <chrono>

UnreadRowsReader::UnreadRowsReader(Connection& connection,
                                   std::function<void(const DataError&)> report)
    : connection_(connection), report_(std::move(report)) {
    // At no interval, a timer runs each time the events waiting have been handled.
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { readSome(); });
    connection_.setOnRowsLeftUnread([this] { start(); });
}

UnreadRowsReader::~UnreadRowsReader() {
    connection_.setOnRowsLeftUnread({});
}

void UnreadRowsReader::start() {
    if (!timer_.isActive())
        timer_.start();
}

void UnreadRowsReader::readSome() {
    // Short enough that a key or a paint waits no longer than a frame.
    constexpr std::chrono::milliseconds budget(8);
    try {
        if (!connection_.readSome(budget))
            timer_.stop();
    } catch (const DataError& error) {
        // Not read again while the report waits for the parent.
        timer_.stop();
        report_(error);
        timer_.start();
    }
}
