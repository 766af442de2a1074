#include "DataError.h"

#include <QCoreApplication>

#include <atomic>

namespace {

std::atomic<SqliteError::Describer> installedDescriber{nullptr};

// Only for a program that never installed the describer: the engine's facts, unworded.
QString facts(const SqliteError& error) {
    return QStringLiteral("SQLite error %1 (%2) on \"%3\"")
        .arg(error.code())
        .arg(error.detail(), error.path());
}

} // namespace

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

void SqliteError::setDescriber(Describer describer) {
    installedDescriber = describer;
}

SqliteError::SqliteError(Kind kind, QString path, int code, QString detail, const char* className)
    : DataError(QString(), className), kind_(kind), path_(std::move(path)), code_(code),
      detail_(std::move(detail)) {
    const Describer describer = installedDescriber;
    setMessage(describer ? describer(*this) : facts(*this));
}

FileLockedError::FileLockedError(const QString& path, int code)
    : SqliteError(Kind::LockedAtOpen, path, code, QString()) {}
