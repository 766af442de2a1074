#pragma once

#include <QStringList>

#include <cstdio>

// While it lives, what the process writes to its standard error goes to a temporary file
// instead. libmdb prints its complaints about a file there; the import reports them in its
// own words, and names what libmdb said where it matters.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // The lines written so far, without empty ones.
    QStringList lines() const;

private:
    std::FILE* file_ = nullptr;
    int saved_ = -1;
};
