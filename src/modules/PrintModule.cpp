/*
 * Runs a modal print preview whose pages come from the caller's paint function.
 */
#include "PrintModule.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

void PrintModule::show(const QString& title, const QPageLayout& layout,
                       const Dialogs::PaintDocument& paint, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(layout);
    printer.setDocName(title);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(title);
    // The preview may ask for painting repeatedly; exec() blocks until it closes, so the captured
    // reference stays valid.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                     [&paint](QPrinter* target) { paint(*target); });
    preview.exec();
}
