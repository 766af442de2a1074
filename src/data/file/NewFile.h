#pragma once

#include "DataError.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>

// A file being made: written under a hidden temporary name beside its target (".stem-XXXXXX"),
// held by its maker while it is written (StaleFiles), with the permissions of any other new
// file, and given its name only when it is whole and on the disk, never in place of a file
// already there. What makers of the same stem killed half-way left is swept first. Unless
// kept, the file goes when this goes, under its temporary name or, once named, under that.
class NewFile {
public:
    // How the maker words a failure: `notMade` when no file can be made in the folder,
    // `notWritten` when the file cannot be written, put on the disk or named, `taken` when
    // its name was taken meanwhile. Each is given the system's reason.
    struct Wording {
        std::function<DataError(const QString& reason)> notMade;
        std::function<DataError(const QString& reason)> notWritten;
        std::function<DataError()> taken;
    };

    NewFile(const QString& folder, const QString& stem, Wording wording);
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // The temporary file's name, and the file open for writing under it.
    QString temporaryPath() const;
    QFile& device() { return file_; }

    // Puts what was written on the disk.
    void sync();
    // Gives the file the name `path`, which must not exist; it is still removed when this
    // goes before keep().
    void name(const QString& path);
    // Gives the file the name `path` in place of whatever file is there.
    void replace(const QString& path);
    // Keeps the named file.
    void keep() { kept_ = true; }
    // name(), then keep().
    void publish(const QString& path);

private:
    Wording wording_;
    QByteArray temporary_;
    QByteArray named_;
    int fd_ = -1;
    QFile file_;
    bool kept_ = false;
};
