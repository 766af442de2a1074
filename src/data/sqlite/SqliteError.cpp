/*
 * Gives an engine failure its sentence: the constructor stores the facts, then asks the one
 * describer shared by the whole program, or lists the bare facts while none is installed.
 */
#include "SqliteError.h"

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

void SqliteError::setDescriber(Describer describer) {
    installedDescriber = describer;
}

SqliteError::SqliteError(Kind kind, QString path, int code, QString detail, const char* className)
    : DataError(QString(), className), kind_(kind), path_(std::move(path)), code_(code),
      detail_(std::move(detail)) {
    // Read once, so that the pointer tested is the pointer called.
    const Describer describer = installedDescriber;
    // Done in the body because the describer reads the fields through `*this`, so they must be
    // filled first.
    setMessage(describer ? describer(*this) : facts(*this));
}

FileLockedError::FileLockedError(const QString& path, int code)
    : SqliteError(Kind::LockedAtOpen, path, code, QString()) {}
