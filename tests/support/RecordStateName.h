#pragma once

#include "RecordState.h"

#include <QString>

// A record set's state as a word, for comparing in tables of cases.
inline QString stateName(RecordState state) {
    switch (state) {
    case RecordState::Inactive:
        return QStringLiteral("inactive");
    case RecordState::Browse:
        return QStringLiteral("browse");
    case RecordState::Edit:
        return QStringLiteral("edit");
    case RecordState::Insert:
        return QStringLiteral("insert");
    }
    return {};
}
