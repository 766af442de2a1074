#pragma once

#include <QVariant>

// Whether `value` stands for no value (NULL): none at all, or a null one.
inline bool isNullValue(const QVariant& value) {
    return !value.isValid() || value.isNull();
}
