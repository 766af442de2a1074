/*
 * Swaps descriptor 2 for an unnamed temporary file on construction and puts the saved duplicate
 * back on destruction; in between, lines() reads the file from its start. A saved_ of -1 means
 * nothing was redirected, and lines() is then empty.
 */
#include "StderrCapture.h"

#include <QByteArray>
#include <QString>

#include <unistd.h>

StderrCapture::StderrCapture() {
    std::fflush(stderr);
    file_ = std::tmpfile();
    if (!file_)
        return; // then the messages simply stay on the terminal
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ < 0 || ::dup2(::fileno(file_), STDERR_FILENO) < 0) {
        if (saved_ >= 0)
            ::close(saved_);
        saved_ = -1;
    }
}

StderrCapture::~StderrCapture() {
    std::fflush(stderr);
    if (saved_ >= 0) {
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    if (file_)
        std::fclose(file_);
}

QStringList StderrCapture::lines() const {
    if (!file_ || saved_ < 0)
        return {};
    std::fflush(stderr);
    QByteArray text;
    char buffer[4096];
    for (off_t offset = 0;;) {
        // pread leaves the file offset alone; descriptor 2 shares it, and the next message must
        // land at the end.
        const ssize_t got = ::pread(::fileno(file_), buffer, sizeof buffer, offset);
        if (got <= 0)
            break;
        text.append(buffer, got);
        offset += got;
    }
    QStringList lines;
    for (const QByteArray& line : text.split('\n'))
        if (!line.trimmed().isEmpty())
            lines << QString::fromLocal8Bit(line.trimmed());
    return lines;
}
