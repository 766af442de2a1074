#pragma once

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

// The room a line edit gives its text, as it lays its text out without scrolling: the style's
// contents rectangle, less the text margins, the edit's own margin on each side and the cursor.
inline int textRoom(const QLineEdit* edit) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = edit->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                               .marginsRemoved(edit->textMargins());
    constexpr int horizontalMargin = 2;
    const int cursor = edit->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, edit);
    return contents.width() - 2 * horizontalMargin - 1 - cursor;
}
