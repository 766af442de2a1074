#pragma once

#include "Dialogs.h"

#include <QtPlugin>

// Qt's print preview, in the print module (pellomar-print) so that the program's start
// does without Qt Print Support.
class PrintPreview {
public:
    virtual ~PrintPreview() = default;
    // Shows the preview of the document `paint` draws, over `parent`, until it is closed.
    virtual void show(const QString& title, const QPageLayout& layout,
                      const Dialogs::PaintDocument& paint, QWidget* parent) = 0;
};

#define PellomarPrintPreview_iid "org.example.pellomar.PrintPreview/1.0"
Q_DECLARE_INTERFACE(PrintPreview, PellomarPrintPreview_iid)
