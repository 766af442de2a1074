#pragma once

#include <QString>

// The kinds a column or field can have; names as the error messages spell them.
enum class FieldKind {
    String,
    WideString,
    Memo,
    Date,
    Time,
    DateTime,
    SmallInt,
    Integer,
    Word,
    AutoInc,
    LargeInt,
    Boolean,
    Float,
    BCD,
    Blob,
    Bytes,
    VarBytes,
    Guid,
    Variant,
};

QString fieldKindName(FieldKind kind);

struct ColumnType {
    FieldKind kind = FieldKind::Variant;
    int size = 0; // characters for text, bytes for binary; 0 when the type has none
};

// Maps a declared SQLite column type to the kind a Jet database would report.
ColumnType columnTypeFromDeclared(const QString& declaredType, bool autoIncrement);

// Typed number text in the plain characters the conversion reads: full-width digits, point
// and signs, as Chinese input methods type them, become their ASCII forms (NFKC).
QString plainNumberText(const QString& text);

bool isTextKind(FieldKind kind);
bool isWholeNumberKind(FieldKind kind);
bool isDecimalKind(FieldKind kind);
bool isDateTimeKind(FieldKind kind);
bool isBinaryKind(FieldKind kind);

// Whether a declared field of kind `declared` may bind a column of kind `column`.
bool kindsCompatible(FieldKind declared, FieldKind column);
