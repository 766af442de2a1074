#pragma once

#include "Dialogs.h"

#include <QStringList>

// Records every message instead of showing it, and answers questions as told.
class RecordingDialogs : public Dialogs {
public:
    RecordingDialogs() { Dialogs::install(this); }
    ~RecordingDialogs() override { Dialogs::install(nullptr); }

    void error(const QString& caption, const QString& text) override {
        captions << caption;
        errors << text;
    }
    bool confirm(const QString& caption, const QString& text) override {
        questions << caption + QStringLiteral(": ") + text;
        return answer;
    }
    SaveChoice askToSave(const QString& caption, const QString& text) override {
        questions << caption + QStringLiteral(": ") + text;
        return saveChoice;
    }

    QStringList captions;
    QStringList errors;
    QStringList questions;
    bool answer = true;
    SaveChoice saveChoice = SaveChoice::Cancel;
};
