#pragma once

#include "Dialogs.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>
#include <QStringList>

#include <optional>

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

    PrintRange askPrintRange(const QString& caption, const QString& text) override {
        questions << caption + QStringLiteral(": ") + text;
        return printRange;
    }
    bool askToRestore(const QString& caption, const QString& text) override {
        questions << caption + QStringLiteral(": ") + text;
        return restoreAnswer;
    }
    int chooseBackup(const QString& caption, const QString& text,
                     const QStringList& copies) override {
        questions << caption + QStringLiteral(": ") + text;
        offeredBackups = copies;
        return backupChoice;
    }
    QString chooseFileToOpen(const QString& caption, const QString& folder) override {
        fileChoices << caption + QStringLiteral(": ") + folder;
        return fileToOpen;
    }
    QString chooseNewFile(const QString& caption, const QString& folder) override {
        fileChoices << caption + QStringLiteral(": ") + folder;
        return newFile;
    }
    ScoresChoice askAboutScores(const QString& caption, const QString& text) override {
        questions << caption + QStringLiteral(": ") + text;
        return scoresChoice;
    }
    // Instead of showing the preview, draws the document into a PDF kept in previewPdf.
    // With turnPreviewTo, the parent then turns the pages in the preview: the printer
    // stands as the drawing left it but for its orientation, and the preview draws again.
    void printPreview(const QString& title, const QPageLayout& layout,
                      const PaintDocument& paint) override {
        previews << title;
        QPageLayout standing = layout;
        auto draw = [&] {
            previewPdf.clear();
            QBuffer buffer(&previewPdf);
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter pdf(&buffer);
            pdf.setPageLayout(standing);
            paint(pdf);
            standing = pdf.pageLayout();
        };
        draw();
        if (turnPreviewTo) {
            standing.setOrientation(*turnPreviewTo);
            draw();
        }
    }

    std::optional<QPageLayout::Orientation> turnPreviewTo;
    QStringList captions;
    QStringList errors;
    QStringList questions;
    bool answer = true;
    SaveChoice saveChoice = SaveChoice::Cancel;
    PrintRange printRange = PrintRange::Current;
    bool restoreAnswer = false;
    QStringList offeredBackups;
    int backupChoice = -1;
    QStringList fileChoices;
    QString fileToOpen;
    QString newFile;
    ScoresChoice scoresChoice = ScoresChoice::Cancel;
    QStringList previews;
    QByteArray previewPdf;
};
