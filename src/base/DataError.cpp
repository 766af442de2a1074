#include "DataError.h"

#include <QCoreApplication>

DataError::DataError(QString message, const char* className)
    : message_(std::move(message)), className_(className), utf8_(message_.toUtf8()) {}

DataError DataError::headed(const QString& componentName, const QString& message) {
    // A translation names what the component shows (a page or list) instead of its name.
    const QByteArray name = componentName.toUtf8();
    return DataError(
        QCoreApplication::translate("DataError", "%1: %2")
            .arg(QCoreApplication::translate("ComponentName", name.constData()), message));
}

void DataError::setMessage(QString message) {
    message_ = std::move(message);
    utf8_ = message_.toUtf8();
}
