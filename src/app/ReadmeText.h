#pragma once

#include <QByteArray>
#include <QString>

// The About text: the bytes of "readme.txt" turned into the text that Memo1 shows.
namespace ReadmeText {

// The most the memo takes: 16 MiB of file text (up to the first zero byte). A larger
// text is refused with "Text exceeds memo capacity" instead of loading for minutes.
constexpr qint64 memoCapacity = 16 * 1024 * 1024;

// The text up to the first zero byte, decoded as UTF-8 when it is valid UTF-8, else as
// GB18030 (which holds GB2312), with every line break (CR LF, a lone CR or a lone LF)
// made one line break.
QString decode(const QByteArray& bytes);

// Reads the file named `fileName` (a relative name is taken from the current working
// directory) and decodes it. Throws DataError "Cannot open file <fileName>" when it
// cannot be opened, "Text exceeds memo capacity" when it is larger than the memo takes.
QString load(const QString& fileName);

} // namespace ReadmeText
