#pragma once

#include <QString>

// The text a parent typed into a search box, as it is looked for.
namespace SearchText {

// Without the white space before and after it, ASCII and the full-width space (U+3000)
// alike, which input methods often leave behind.
QString trimmed(const QString& typed);

} // namespace SearchText
