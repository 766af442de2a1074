#pragma once

#include <QString>
#include <QStringView>
#include <QValidator>

#include <functional>

class Field;
class QLineEdit;

// Counts bytes as GB2312 stores text: an ASCII character takes one byte, every other
// character two.
int gb2312ByteCount(QStringView text);

// Of what a change inserted into `before` to give `after`, keeps as much as fits within
// `limit` bytes; what the change removed stays removed. `cursor` follows the cut.
QString fitByteLimit(const QString& before, const QString& after, int limit, int& cursor);

// Keeps an edit box's text within a byte limit (0: none). Typing that does not fit is
// refused and pasted text is cut to fit; shortening is always allowed, so a stored value
// that is longer than the limit still shows and can be shortened.
class ByteLimitValidator : public QValidator {
public:
    explicit ByteLimitValidator(QObject* parent = nullptr) : QValidator(parent) {}

    // Puts a limit of `bytes` (0: none) on `edit`, in place of Qt's own length limit that
    // would cut long stored text. `typed` is called for each change the user makes to the
    // text, and not for typing that leaves it as it was.
    static ByteLimitValidator* attach(QLineEdit& edit, int bytes, std::function<void()> typed);
    // The limit of a field's column: a text column's size; 0 for the other kinds.
    static int limitOf(const Field& field);
    // Shows a stored value whole in `edit`, even beyond its limit.
    static void showWhole(QLineEdit& edit, const QString& text);

    int limit() const { return limit_; }
    void setLimit(int bytes) { limit_ = bytes; }
    // The edit box's text before the change being validated.
    const QString& textBefore() const { return before_; }
    void setTextBefore(const QString& text) { before_ = text; }

    State validate(QString& input, int& cursor) const override;

private:
    int limit_ = 0;
    QString before_;
};
