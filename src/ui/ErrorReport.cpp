#include "ErrorReport.h"

#include "ApplicationTitle.h"
#include "DataError.h"
#include "Dialogs.h"

QString withReportPeriod(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void reportError(const QString& message) {
    Dialogs::current().error(applicationTitle(), withReportPeriod(message));
}

void reportException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const DataError& e) {
        reportError(e.message());
    } catch (const std::exception& e) {
        reportError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        reportError(QStringLiteral("Unknown error"));
    }
}
