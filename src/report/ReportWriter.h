#pragma once

#include "ReportDocument.h"

#include <QCoreApplication>
#include <QDate>
#include <QPageLayout>

#include <optional>
#include <vector>

class QPagedPaintDevice;

// Prints documents one after the other, each from a new page: a first pass counts the
// pages, a second draws them with "page n of m" in each foot. Rows are read once per pass
// and only one row is laid out at a time, so memory does not grow with the table.
class ReportWriter {
    Q_DECLARE_TR_FUNCTIONS(ReportWriter)
public:
    // Paper of the locale's size (A4, or Letter where the US system of measures is used),
    // upright, with margins of 15 mm.
    static QPageLayout pageLayout();
    // A document's title.
    static QString title(ReportDocument::Kind kind);

    // Draws `documents` on `device` (whose page size and margins are the caller's), dated
    // `printedOn`: a list whose telephones and emails do not fit upright pages, kept whole,
    // on landscape ones; with `chosen`, every page in the orientation the person printing
    // chose. Returns the pages drawn.
    static int write(QPagedPaintDevice& device, const std::vector<ReportDocument>& documents,
                     const QDate& printedOn = QDate::currentDate(),
                     std::optional<QPageLayout::Orientation> chosen = std::nullopt);
};
