#include "ToolOutput.h"

namespace ToolOutput {

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
}

int usageError(const QString& message) {
    print(stderr, QStringLiteral("pellomar-db: %1\nTry \"pellomar-db --help\".").arg(message));
    return 2;
}

int failure(const QString& message) {
    print(stderr, QStringLiteral("pellomar-db: %1").arg(message));
    return 1;
}

} // namespace ToolOutput
