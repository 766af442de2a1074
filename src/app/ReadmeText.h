#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <stdexcept>

// The About text: the bytes of "readme.txt" turned into the text that Memo1 shows.
namespace ReadmeText {

// The most the memo takes: 16 MiB of file text (up to the first zero byte). A larger
// text is refused with "Text exceeds memo capacity" instead of loading for minutes.
constexpr qint64 memoCapacity = 16 * 1024 * 1024;

// The text up to the first zero byte, decoded as UTF-8 when it is valid UTF-8, else as
// GB18030 (which holds GB2312), with every line break (CR LF, a lone CR or a lone LF)
// made one line break.
QString decode(const QByteArray& bytes);

// A file of the About text that cannot be read; the message is for the error report.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Where a relative `fileName` is looked for, in order: the working folder, then the
// installed copies in the XDG data folders (pellomar/<fileName>) and beside the
// program (../share/pellomar/<fileName>), so a program started from the desktop menu
// or from an unpacked folder finds its own. An absolute name is only itself.
QStringList candidates(const QString& fileName);

// Reads the first of the candidates that can be opened and decodes it. Throws
// FileError "Cannot open file <fileName>" when none can be opened, "Text exceeds memo
// capacity" when it is larger than the memo takes.
QString load(const QString& fileName);

} // namespace ReadmeText
