#pragma once

#include <QCoreApplication>
#include <QString>

class DataError;

#include <cstdio>

// The texts of pellomar-db, one context in the translation catalogue.
class ToolText {
    Q_DECLARE_TR_FUNCTIONS(PellomarDb)
};

// What the database tool's commands print, and the exit codes that go with it.
namespace ToolOutput {

// `text` and a line break on `stream`, in the terminal's encoding.
void print(std::FILE* stream, const QString& text);
// A usage error on standard error with the hint to --help; returns 2.
int usageError(const QString& message);
// A failure on standard error; returns 1.
int failure(const QString& message);
// The file a command was to read cannot be opened; returns 1. A lock is told in the
// tool's own words (try again once the other program is done), not in the window's;
// any other error as the error words it.
int cannotOpen(const QString& file, const DataError& error);

} // namespace ToolOutput
