/*
 * Gives the commands one way to report: usageError, failure and cannotOpen print and also return
 * the exit code, so a command can end with a single return statement. Their text goes through
 * print, which adds the line break.
 */
#include "ToolOutput.h"

#include "DataError.h"
#include "FileName.h"
#include "SentenceEnd.h"
#include "SqliteError.h"

namespace ToolOutput {

void print(std::FILE* stream, const QString& text) {
    // A file name that is not UTF-8 shows U+FFFD where its bytes are not.
    std::fputs(FileName::readable(text).toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
}

int usageError(const QString& message) {
    print(stderr, ToolText::tr("pellomar-db: %1\nTry \"pellomar-db --help\".").arg(message));
    return 2;
}

int failure(const QString& message) {
    print(stderr, QStringLiteral("pellomar-db: %1")
                      .arg(SentenceEnd::withStop(message, SentenceEnd::Latin::None)));
    return 1;
}

int cannotOpen(const QString& file, const DataError& error) {
    // The pointer form of dynamic_cast gives null for other errors, which then fall through to
    // their own message.
    if (dynamic_cast<const FileLockedError*>(&error))
        return failure(ToolText::tr("The database file \"%1\" is locked by another program; "
                                    "try again once that program has finished with it")
                           .arg(file));
    return failure(error.message());
}

} // namespace ToolOutput
