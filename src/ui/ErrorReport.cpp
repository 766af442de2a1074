/*
 * Turns an error into text and shows it through the dialogs in use. reportException picks the text
 * by exception type and passes it to reportError, which makes file names readable, adds the
 * closing stop and captions the box.
 */
#include "ErrorReport.h"

#include "ApplicationTitle.h"
#include "DataError.h"
#include "Dialogs.h"
#include "FileName.h"
#include "SentenceEnd.h"

#include <QCoreApplication>

QString withReportPeriod(const QString& message) {
    return SentenceEnd::withStop(message, SentenceEnd::Latin::AfterLaterCharacter);
}

void reportError(const QString& message) {
    // A file name that is not UTF-8 shows U+FFFD where its bytes are not.
    Dialogs::current().error(applicationTitle(), withReportPeriod(FileName::readable(message)));
}

void reportException(std::exception_ptr error) {
    try {
        // `error` must hold an exception; rethrowing a null pointer is undefined.
        std::rethrow_exception(error);
    } catch (const DataError& e) {
        reportError(e.message());
    } catch (const std::exception& e) {
        reportError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        reportError(QCoreApplication::translate("ErrorReport", "Unknown error"));
    }
}
