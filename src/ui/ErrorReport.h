#pragma once

#include <QString>

#include <exception>
#include <utility>

// The message with one "." appended when its last character sorts after "."; a Chinese
// sentence gets "。" unless it ends in punctuation.
QString withReportPeriod(const QString& message);

// The error report: the message in a box with the error icon and one OK button,
// captioned with the application title.
void reportError(const QString& message);
// Reports whatever `error` holds (a DataError, another exception, or an unknown one).
void reportException(std::exception_ptr error);

// Every entry from Qt into our code runs through here: an error ends only this
// handler and is shown in the error report; the program goes on. True when `f`
// finished without an error.
template <typename F> bool guarded(F&& f) {
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        reportException(std::current_exception());
        return false;
    }
}
