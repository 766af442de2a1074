#pragma once

#include <QFont>

// The fonts of printed documents: AR PL UMing, which Qt embeds in a PDF so that the text
// copied or searched there reads back as the same characters (Noto Sans CJK comes back as
// look-alike radicals under Qt 6.4).
namespace ReportFont {

QFont body();
QFont title();

} // namespace ReportFont
