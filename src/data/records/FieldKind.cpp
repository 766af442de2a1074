/*
 * Turns the type text of a declared column into a FieldKind with a size, gives each kind its name
 * for messages, and sorts kinds into groups. The mapping never yields String: text columns come
 * out as WideString or Memo. kindsCompatible uses some of the groups to decide which declared
 * field may bind which column. The functions depend on their arguments alone and keep no state but
 * one compiled pattern.
 */
#include "FieldKind.h"

#include <QRegularExpression>

// There is no default branch, so a compiler can warn when a new kind has no name here; the text
// after the switch is reached only by a value outside the enum.
QString fieldKindName(FieldKind kind) {
    switch (kind) {
    case FieldKind::String:
        return QStringLiteral("String");
    case FieldKind::WideString:
        return QStringLiteral("WideString");
    case FieldKind::Memo:
        return QStringLiteral("Memo");
    case FieldKind::Date:
        return QStringLiteral("Date");
    case FieldKind::Time:
        return QStringLiteral("Time");
    case FieldKind::DateTime:
        return QStringLiteral("DateTime");
    case FieldKind::SmallInt:
        return QStringLiteral("SmallInt");
    case FieldKind::Integer:
        return QStringLiteral("Integer");
    case FieldKind::Word:
        return QStringLiteral("Word");
    case FieldKind::AutoInc:
        return QStringLiteral("AutoInc");
    case FieldKind::LargeInt:
        return QStringLiteral("LargeInt");
    case FieldKind::Boolean:
        return QStringLiteral("Boolean");
    case FieldKind::Float:
        return QStringLiteral("Float");
    case FieldKind::BCD:
        return QStringLiteral("BCD");
    case FieldKind::Blob:
        return QStringLiteral("Blob");
    case FieldKind::Bytes:
        return QStringLiteral("Bytes");
    case FieldKind::VarBytes:
        return QStringLiteral("VarBytes");
    case FieldKind::Guid:
        return QStringLiteral("Guid");
    case FieldKind::Variant:
        return QStringLiteral("Variant");
    }
    return QStringLiteral("Unknown");
}

ColumnType columnTypeFromDeclared(const QString& declaredType, bool autoIncrement) {
    // The length is optional. "DECIMAL(10, 2)" gives the base DECIMAL and the size 10; the second
    // number is matched but not captured.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*([A-Za-z_ ]*?)\s*(?:\(\s*(\d+)\s*(?:,\s*\d+\s*)?\))?\s*$)"));
    const auto match = pattern.match(declaredType);
    // simplified() folds inner spaces, so "double   precision" still equals DOUBLE PRECISION. Text
    // the pattern rejects, such as a name with a digit in it, is compared whole and ends as
    // Variant.
    const QString base = match.hasMatch() ? match.captured(1).simplified().toUpper()
                                          : declaredType.simplified().toUpper();
    const bool hasSize = match.hasMatch() && !match.captured(2).isEmpty();
    const int size = hasSize ? match.captured(2).toInt() : 0;

    // Has to come first: SQLite allows autoincrement on INTEGER columns, and those would otherwise
    // match the Integer test below.
    if (autoIncrement || base == QLatin1String("COUNTER") || base == QLatin1String("AUTOINCREMENT"))
        return {FieldKind::AutoInc, 0};
    if (base == QLatin1String("VARCHAR") || base == QLatin1String("NVARCHAR") ||
        base == QLatin1String("CHAR") || base == QLatin1String("NCHAR") ||
        base == QLatin1String("CHARACTER") || base == QLatin1String("VARYING CHARACTER") ||
        base == QLatin1String("NATIVE CHARACTER") || base == QLatin1String("TEXT")) {
        // VARCHAR(50) and TEXT(50) both become WideString of 50. Without a length TEXT is a Memo
        // and the other names get 255.
        if (hasSize)
            return {FieldKind::WideString, size};
        if (base == QLatin1String("TEXT"))
            return {FieldKind::Memo, 0};
        return {FieldKind::WideString, 255};
    }
    if (base == QLatin1String("LONGTEXT") || base == QLatin1String("CLOB") ||
        base == QLatin1String("MEMO") || base == QLatin1String("NTEXT"))
        return {FieldKind::Memo, 0};
    if (base == QLatin1String("DATE"))
        return {FieldKind::Date, 0};
    if (base == QLatin1String("TIME"))
        return {FieldKind::Time, 0};
    if (base == QLatin1String("DATETIME") || base == QLatin1String("TIMESTAMP"))
        return {FieldKind::DateTime, 0};
    if (base == QLatin1String("SMALLINT"))
        return {FieldKind::SmallInt, 0};
    if (base == QLatin1String("INTEGER") || base == QLatin1String("INT") ||
        base == QLatin1String("LONG"))
        return {FieldKind::Integer, 0};
    if (base == QLatin1String("BIGINT"))
        return {FieldKind::LargeInt, 0};
    if (base == QLatin1String("TINYINT") || base == QLatin1String("BYTE"))
        return {FieldKind::Word, 0};
    if (base == QLatin1String("REAL") || base == QLatin1String("FLOAT") ||
        base == QLatin1String("DOUBLE") || base == QLatin1String("DOUBLE PRECISION"))
        return {FieldKind::Float, 0};
    // The 10 of NUMERIC(10, 2) is dropped here, since size counts characters or bytes, not digits.
    if (base == QLatin1String("DECIMAL") || base == QLatin1String("NUMERIC") ||
        base == QLatin1String("CURRENCY") || base == QLatin1String("MONEY"))
        return {FieldKind::BCD, 0};
    if (base == QLatin1String("BOOLEAN") || base == QLatin1String("BIT") ||
        base == QLatin1String("YESNO"))
        return {FieldKind::Boolean, 0};
    if (base == QLatin1String("BLOB") || base == QLatin1String("LONGBINARY"))
        return {FieldKind::Blob, 0};
    // With no length given the size stays 0; binary types get no default as text does.
    if (base == QLatin1String("BINARY"))
        return {FieldKind::Bytes, size};
    if (base == QLatin1String("VARBINARY"))
        return {FieldKind::VarBytes, size};
    if (base == QLatin1String("GUID") || base == QLatin1String("UNIQUEIDENTIFIER"))
        return {FieldKind::Guid, 38};
    // An empty type or a name not listed above ends here, and only a field declared Variant can
    // bind such a column.
    return {FieldKind::Variant, 0};
}

QString plainNumberText(const QString& text) {
    // "１２．５分" becomes "12.5分": the unit stays for the caller to handle. NFKC rewrites other
    // compatibility forms too, so a superscript two becomes 2.
    return text.normalized(QString::NormalizationForm_KC);
}

bool isTextKind(FieldKind kind) {
    // Memo is left out, which keeps a WideString field from binding a bare TEXT column.
    return kind == FieldKind::String || kind == FieldKind::WideString;
}

bool isWholeNumberKind(FieldKind kind) {
    return kind == FieldKind::SmallInt || kind == FieldKind::Integer || kind == FieldKind::Word ||
           kind == FieldKind::AutoInc || kind == FieldKind::LargeInt;
}

bool isDecimalKind(FieldKind kind) {
    return kind == FieldKind::Float || kind == FieldKind::BCD;
}

bool isDateTimeKind(FieldKind kind) {
    return kind == FieldKind::Date || kind == FieldKind::Time || kind == FieldKind::DateTime;
}

bool isBinaryKind(FieldKind kind) {
    return kind == FieldKind::Blob || kind == FieldKind::Bytes || kind == FieldKind::VarBytes;
}

// The order of the arguments matters: a declared Memo binds a Blob column, but a declared Blob
// does not bind a Memo column.
bool kindsCompatible(FieldKind declared, FieldKind column) {
    if (isTextKind(declared))
        return isTextKind(column);
    if (isDateTimeKind(declared))
        return isDateTimeKind(column);
    if (declared == FieldKind::Memo)
        return column == FieldKind::Memo || column == FieldKind::Blob;
    // Number kinds have to be equal, so a declared Integer binds neither a SmallInt nor an AutoInc
    // column.
    return declared == column;
}
