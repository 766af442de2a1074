/*
 * Builds errors from a message, keeping its UTF-8 bytes beside it, optionally headed by a
 * component's name.
 */
#include "DataError.h"

DataError::DataError(QString message, const char* className)
    : message_(std::move(message)), className_(className), utf8_(message_.toUtf8()) {}

DataError DataError::headed(const QString& componentName, const QString& message) {
    return DataError(QStringLiteral("%1: %2").arg(componentName, message));
}
