#pragma once

#include "PrintPreview.h"

#include <QObject>

// The print module (pellomar-print): Qt Print Support's preview, from which the parent prints
// a document or saves it as a PDF file.
class PrintModule : public QObject, public PrintPreview {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PellomarPrintPreview_iid)
    Q_INTERFACES(PrintPreview)
public:
    void show(const QString& title, const QPageLayout& layout, const Dialogs::PaintDocument& paint,
              QWidget* parent) override;
};
