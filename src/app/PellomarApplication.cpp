/*
 * Passes each event on to Qt and turns an escaping exception into a report.
 */
#include "PellomarApplication.h"

#include "ErrorReport.h"

PellomarApplication::PellomarApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool PellomarApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportException(std::current_exception());
        // The throwing handler left no result, so sendEvent() gets false.
        return false;
    }
}
