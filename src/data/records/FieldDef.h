#pragma once

#include "FieldKind.h"

#include <QString>

// A field stored with a record set: what it binds to and how it is presented.
struct FieldDef {
    QString objectName; // record set name followed by the column name
    QString fieldName;  // the column it binds to, letter case ignored
    FieldKind kind = FieldKind::WideString;
    // Text kinds only: the controls keep typed text within this many bytes as GB2312
    // counts them (an ASCII character one, any other two); setText cuts a longer text
    // at this many characters.
    int size = 0;
    QString displayLabel;
    int displayWidth = 0; // 0: the kind's default width
    bool visible = true;
    bool readOnly = false;
    // Number kinds only: a unit the typing may end with (分 for points), dropped when stored.
    QString unit;
    // Number kinds only: what a refusal offers as an example of a number to type.
    QString example;
};
