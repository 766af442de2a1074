#include "DbMemo.h"

#include "EditKeys.h"
#include "EditMenu.h"
#include "Field.h"
#include "UnbrokenRun.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTextBlock>

namespace {

// The memo holds every line break as a paragraph: CR LF, a lone CR and the Unicode
// separators all read back from it as LF.
QString asShown(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

// The text as stored: lines end in "\n". The raw text keeps no-break spaces, which the
// plain-text view turns into spaces.
QString storedText(const QTextDocument& document) {
    QString text = document.toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

} // namespace

DbMemo::DbMemo(QWidget* parent) : DataBoundControl(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    setWritable(false);
    EditMenu::attach(*this, link_);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (loading_)
            return;
        link_.setModified();
        if (wordWrapMode() != QTextOption::WrapAnywhere &&
            UnbrokenRun::isAt(*document(), textCursor().position()))
            setWordWrapMode(QTextOption::WrapAnywhere);
    });
}

void DbMemo::loadField() {
    const Field* field = link_.field();
    const QString text = field ? field->asString() : QString();
    // Reloading the same text would move the cursor away from where the user types.
    if (asShown(text) == storedText(*document()))
        return;
    QScopedValueRollback<bool> loading(loading_, true);
    const QTextOption::WrapMode wrap = UnbrokenRun::isIn(text)
                                           ? QTextOption::WrapAnywhere
                                           : QTextOption::WrapAtWordBoundaryOrAnywhere;
    // Neither the text going nor the one coming is laid out by words while holding a long run.
    if (wrap == QTextOption::WrapAnywhere)
        setWordWrapMode(wrap);
    setPlainText(text);
    setWordWrapMode(wrap);
}

void DbMemo::setWritable(bool writable) {
    setReadOnly(!writable);
    if (!writable) // a caret to move and select with, as a read-only memo has
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setAttribute(Qt::WA_InputMethodEnabled, true);
}

void DbMemo::storeField() {
    link_.field()->setValue(storedText(*document()));
}

void DbMemo::selectText() {
    // The cursor stays where it is: a long text selected whole would go at one keystroke.
}

void DbMemo::insertFromMimeData(const QMimeData* source) {
    if (source->hasText() && UnbrokenRun::isIn(source->text()))
        setWordWrapMode(QTextOption::WrapAnywhere);
    QPlainTextEdit::insertFromMimeData(source);
}

void DbMemo::keyPressEvent(QKeyEvent* event) {
    guarded([&] {
        if (!link_.lets(*event, EditKeys::changesMemo(event))) {
            event->accept();
        } else if (event->key() == Qt::Key_J && event->modifiers() == Qt::ControlModifier) {
            textCursor().insertBlock(); // Ctrl+J is a line feed
            event->accept();
        } else {
            QPlainTextEdit::keyPressEvent(event);
        }
    });
}
