/*
 * Carries values between a record set's rows and the text a person sees or types. For reading,
 * value or displayTextAt fetches a QVariant from the owner and displayTextOf words it by the
 * field's kind. For writing, setText runs convertText, which returns the value to store or throws
 * DataError, and setValue passes the result to the owner's storeValue. The field keeps no value of
 * its own, only its definition and a column index; while that index is -1, reads give null and
 * writes are refused.
 */
#include "Field.h"

#include "DataError.h"
#include "NullValue.h"
#include "RecordSet.h"
#include "ShortDate.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <limits>

namespace {

// Fifteen significant digits hide binary rounding, so 0.1 + 0.2 shows as 0.3. The decimal mark is
// the locale's, but the grouping is taken out: 1234.5 reads 1234.5 and not 1,234.5 in an English
// locale.
QString numberText(double value) {
    return QLocale().toString(value, 'g', 15).remove(QLocale().groupSeparator());
}

// Each format must match the whole text, so the order only decides which is tried first. A date
// alone gets midnight as its time; text that fits no format gives nullopt, and the callers then
// show it as stored.
std::optional<QDateTime> storedDateTime(const QVariant& value) {
    const QString text = value.toString().trimmed();
    for (const char* format :
         {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(text, QLatin1String(format));
        if (dt.isValid())
            return dt;
    }
    // A bare time still needs a date to make a QDateTime, so it is placed on 30 December 1899; a
    // Time field shows only the time part.
    const QTime time = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
    if (time.isValid())
        return QDateTime(QDate(1899, 12, 30), time);
    return std::nullopt;
}

struct Range {
    qint64 low;
    qint64 high;
};

// A kind without a range here, such as LargeInt, is limited only by what fits in a qint64.
std::optional<Range> rangeOf(FieldKind kind) {
    switch (kind) {
    case FieldKind::SmallInt:
        return Range{-32768, 32767};
    case FieldKind::Word:
        return Range{0, 65535};
    case FieldKind::Integer:
    case FieldKind::AutoInc:
        return Range{std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    default:
        return std::nullopt;
    }
}

QString blobName(FieldKind kind) {
    return kind == FieldKind::Blob ? QStringLiteral("Blob") : fieldKindName(kind);
}

} // namespace

// With the unit "pts", "85 pts" becomes "85". The unit is matched exactly, letter case included,
// and only at the end; a text that is nothing but the unit becomes empty, which the number
// conversions then refuse.
QString Field::numberTyped(const QString& text) const {
    QString plain = plainNumberText(text).trimmed();
    if (!def_.unit.isEmpty() && plain.endsWith(def_.unit))
        plain = plain.chopped(def_.unit.size()).trimmed();
    return plain;
}

QString Field::notANumber(bool whole, const QString& text) const {
    // The example fits the field: points for a score, an amount for the tuition.
    if (!def_.example.isEmpty())
        return (whole ? QCoreApplication::translate(
                            "Field", "'%1' is not a whole number for field '%2'. Type a number "
                                     "such as %3")
                      : QCoreApplication::translate(
                            "Field", "'%1' is not a number for field '%2'. Type a number such "
                                     "as %3"))
            .arg(text, displayName(), def_.example);
    return (whole ? QCoreApplication::translate("Field",
                                                "'%1' is not a valid integer value for field '%2'")
                  : QCoreApplication::translate(
                        "Field", "'%1' is not a valid floating point value for field '%2'"))
        .arg(text, displayName());
}

Field::Field(RecordSet& owner, FieldDef def, int column)
    : owner_(owner), def_(std::move(def)), column_(column) {}

QString Field::displayName() const {
    if (!def_.displayLabel.isEmpty())
        return def_.displayLabel;
    // A translation may give the column the label its page shows.
    const QByteArray name = def_.fieldName.toUtf8();
    // translate returns its source text when it finds no translation, so the field name itself is
    // the last resort. The QByteArray is a named variable because the pointer must stay valid
    // through the call.
    return QCoreApplication::translate("ColumnName", name.constData());
}

int Field::displayWidth() const {
    // A zero or negative width falls through to the kind's default; for text that is the declared
    // size, or 20 when there is none.
    if (def_.displayWidth > 0)
        return def_.displayWidth;
    switch (def_.kind) {
    case FieldKind::String:
    case FieldKind::WideString:
        return def_.size > 0 ? def_.size : 20;
    case FieldKind::SmallInt:
        return 6;
    case FieldKind::Integer:
    case FieldKind::AutoInc:
        return 11;
    case FieldKind::Word:
        return 5;
    case FieldKind::LargeInt:
        return 15;
    case FieldKind::Boolean:
        return 5;
    case FieldKind::DateTime:
        return 18;
    default:
        return 10;
    }
}

QVariant Field::value() const {
    if (column_ < 0 || !owner_.isActive())
        return QVariant();
    return owner_.currentValue(column_);
}

bool Field::isNull() const {
    return isNullValue(value());
}

QString Field::asString() const {
    const QVariant v = value();
    // Here asString differs from displayText: a memo gives its content instead of the "(MEMO)"
    // placeholder.
    if (def_.kind == FieldKind::Memo || isTextKind(def_.kind))
        return v.toString();
    if (isNullValue(v))
        return QString();
    return displayTextOf(v);
}

QString Field::displayText() const {
    return displayTextOf(value());
}

QString Field::editText() const {
    if (def_.kind == FieldKind::Memo)
        return value().toString();
    return displayTextOf(value());
}

QString Field::displayTextAt(int row) const {
    // A null value still goes through displayTextOf, so an unbound memo shows "(Memo)" rather than
    // nothing.
    if (column_ < 0 || !owner_.isActive())
        return displayTextOf(QVariant());
    return displayTextOf(owner_.valueAt(row, column_));
}

// The placeholder kinds are settled before the null test because they show something for null too:
// mixed case for an empty cell, capitals for a filled one. For the other kinds null is an empty
// string.
QString Field::displayTextOf(const QVariant& v) const {
    const bool null = isNullValue(v);
    switch (def_.kind) {
    case FieldKind::Memo:
        return null ? QStringLiteral("(Memo)") : QStringLiteral("(MEMO)");
    case FieldKind::Blob:
    case FieldKind::Bytes:
    case FieldKind::VarBytes: {
        const QString name = QLatin1Char('(') + blobName(def_.kind) + QLatin1Char(')');
        return null ? name : name.toUpper();
    }
    default:
        break;
    }
    if (null)
        return QString();
    // SQLite can hold a blob in a column of whatever declared type, so bytes found under a kind
    // without a placeholder are read as UTF-8 text.
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    switch (def_.kind) {
    case FieldKind::Date: {
        const auto dt = storedDateTime(v);
        return dt ? ShortDate::toText(dt->date()) : v.toString();
    }
    case FieldKind::Time: {
        const auto dt = storedDateTime(v);
        return dt ? dt->time().toString(QStringLiteral("HH:mm:ss")) : v.toString();
    }
    case FieldKind::DateTime: {
        const auto dt = storedDateTime(v);
        if (!dt)
            return v.toString();
        const QString date = ShortDate::toText(dt->date());
        // Midnight counts as no time given, so a stored 00:00:00 shows the date alone.
        return dt->time() == QTime(0, 0)
                   ? date
                   : date + QLatin1Char(' ') + dt->time().toString(QStringLiteral("HH:mm:ss"));
    }
    case FieldKind::SmallInt:
    case FieldKind::Integer:
    case FieldKind::Word:
    case FieldKind::AutoInc:
    case FieldKind::LargeInt:
        if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
            return QString::number(v.toLongLong());
        // The stored type may differ from the declared one in SQLite: a 2.5 in an integer column
        // is shown as 2.5, not rounded.
        if (v.typeId() == QMetaType::Double)
            return numberText(v.toDouble());
        return v.toString();
    case FieldKind::Float:
    case FieldKind::BCD:
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong)
            return numberText(v.toDouble());
        return v.toString();
    case FieldKind::Boolean:
        if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
            return v.toLongLong() != 0 ? QStringLiteral("True") : QStringLiteral("False");
        return v.toString();
    default:
        return v.toString();
    }
}

bool Field::canModify() const {
    // The column index is tested before it is used below, where -1 cast to size_t would make at
    // throw.
    if (def_.readOnly || column_ < 0 || !owner_.canModify())
        return false;
    return owner_.columns().at(std::size_t(column_)).updatable;
}

namespace {

// The longest start of `text` of at most `units` UTF-16 units that ends between two
// characters as a reader sees them: an emoji with its modifiers, or a letter with its
// combining marks, is kept whole or left out whole, never split.
QString cutAtCharacter(const QString& text, qsizetype units) {
    // For an "e" followed by a combining accent and a limit of 1, position 1 lies inside the
    // character, so the cut moves back to 0 and the result is empty. The qMax covers the -1 that
    // the finder reports when it has no position.
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    boundaries.setPosition(units);
    if (!boundaries.isAtBoundary())
        boundaries.toPreviousBoundary();
    return text.left(qMax<qsizetype>(0, boundaries.position()));
}

} // namespace

QVariant Field::convertText(const QString& text) const {
    switch (def_.kind) {
    case FieldKind::String:
    case FieldKind::WideString:
        return def_.size > 0 && text.size() > def_.size ? cutAtCharacter(text, def_.size) : text;
    case FieldKind::Memo:
        return text;
    case FieldKind::SmallInt:
    case FieldKind::Integer:
    case FieldKind::Word:
    case FieldKind::AutoInc:
    case FieldKind::LargeInt: {
        if (text.isEmpty())
            return QVariant();
        // The pattern admits a sign and ASCII digits only. When it does not match, ok stays false;
        // when it matches but the number overflows a qint64, toLongLong clears ok, so both cases
        // end in the same refusal. Blanks alone are refused too, as only the empty text means
        // null.
        static const QRegularExpression pattern(QStringLiteral(R"(^\s*[+-]?[0-9]+\s*$)"));
        const QString typed = numberTyped(text);
        bool ok = false;
        const qint64 number = pattern.match(typed).hasMatch() ? typed.toLongLong(&ok) : 0;
        if (!ok)
            throw DataError(notANumber(true, text));
        // 40000 passes for a Word (0 to 65535) but is refused for a SmallInt (up to 32767).
        if (const auto range = rangeOf(def_.kind);
            range && (number < range->low || number > range->high))
            throw DataError(QCoreApplication::translate(
                                "Field",
                                "%1 is not a valid value for field '%2'. The allowed range is "
                                "%3 to %4")
                                .arg(QString::number(double(number), 'g', 15), displayName(),
                                     QString::number(double(range->low), 'g', 15),
                                     QString::number(double(range->high), 'g', 15)));
        return number;
    }
    case FieldKind::Float:
    case FieldKind::BCD: {
        if (text.isEmpty())
            return QVariant();
        const QString typed = numberTyped(text);
        bool ok = false;
        QLocale locale;
        // With grouping rejected, a German locale does not take "2.500" for 2500; it fails here
        // and the C locale below reads it as 2.5. "2,5" is already read by the first attempt.
        locale.setNumberOptions(QLocale::RejectGroupSeparator);
        double number = locale.toDouble(typed, &ok);
        if (!ok)
            number = QLocale::c().toDouble(typed, &ok);
        // The texts "inf" and "nan" convert successfully, so finiteness is checked apart from ok.
        if (!ok || !std::isfinite(number))
            throw DataError(notANumber(false, text));
        return number;
    }
    // Only the empty text clears a date or time; blanks are refused like other text.
    case FieldKind::Date: {
        if (text.isEmpty())
            return QVariant();
        const auto date = ShortDate::parse(text);
        if (!date)
            throw DataError(
                QCoreApplication::translate("Field", "'%1' is not a valid date").arg(text));
        // The text stored is yyyy-MM-dd, one of the forms storedDateTime reads back.
        return date->toString(Qt::ISODate);
    }
    case FieldKind::Time: {
        if (text.isEmpty())
            return QVariant();
        // A single H takes one or two hour digits and the seconds may be left out: "7:05" fails
        // the first format, passes the second and is stored as 07:05:00.
        QTime time = QTime::fromString(text.trimmed(), QStringLiteral("H:mm:ss"));
        if (!time.isValid())
            time = QTime::fromString(text.trimmed(), QStringLiteral("H:mm"));
        if (!time.isValid())
            throw DataError(
                QCoreApplication::translate("Field", "'%1' is not a valid time").arg(text));
        return time.toString(QStringLiteral("HH:mm:ss"));
    }
    case FieldKind::DateTime: {
        if (text.isEmpty())
            return QVariant();
        const QString trimmed = text.trimmed();
        // The first space separates date from time. Without one, the whole text is the date and
        // the time stays midnight; with one, an unreadable time refuses the entry even if the date
        // is good.
        const qsizetype space = trimmed.indexOf(QLatin1Char(' '));
        const auto date = ShortDate::parse(space < 0 ? trimmed : trimmed.left(space));
        QTime time(0, 0);
        if (space >= 0) {
            time = QTime::fromString(trimmed.mid(space + 1).trimmed(), QStringLiteral("H:mm:ss"));
            if (!time.isValid())
                time = QTime::fromString(trimmed.mid(space + 1).trimmed(), QStringLiteral("H:mm"));
        }
        if (!date || !time.isValid())
            throw DataError(
                QCoreApplication::translate("Field", "'%1' is not a valid date and time")
                    .arg(text));
        return QDateTime(*date, time).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case FieldKind::Boolean: {
        const QString upper = text.trimmed().toUpper();
        // This test must come first: the empty string is a prefix of both words and would
        // otherwise be taken as true. Below, a beginning is enough, so "t" or "Tru" gives 1 and
        // "f" gives 0.
        if (upper.isEmpty())
            return QVariant();
        if (QStringLiteral("TRUE").startsWith(upper))
            return qint64(1);
        if (QStringLiteral("FALSE").startsWith(upper))
            return qint64(0);
        throw DataError(
            QCoreApplication::translate("Field", "'%1' is not a valid boolean value for field '%2'")
                .arg(text, displayName()));
    }
    default:
        return text;
    }
}

void Field::setText(const QString& text) {
    // Conversion comes first, so a refused text throws before the record buffer is touched.
    setValue(convertText(text));
}

void Field::setValue(const QVariant& value) {
    if (column_ < 0)
        throw DataError::headed(
            owner_.name(),
            QCoreApplication::translate("RecordSet", "Dataset not in edit or insert mode"));
    // This refusal applies only while the owner is editing; in its other states the call goes on
    // to storeValue, which gets to decide.
    if (!canModify() && owner_.isEditing())
        throw DataError(QCoreApplication::translate("Field", "Field '%1' cannot be modified")
                            .arg(displayName()));
    owner_.storeValue(*this, value);
}
