#pragma once

#include "ReportDocument.h"

#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QFont;
class QFontMetricsF;
class QPagedPaintDevice;

// Cells that are never cut inside a value: a telephone number or an email address breaks
// only between two of them (at a comma, a semicolon, 、 or a slash), so that it can still be
// read and typed from the paper. A list's columns are widened to hold their longest value,
// on landscape pages when portrait ones are too narrow for them.
namespace UnbrokenCells {

// Whether the column `name` of a list holds such values.
bool isUnbroken(const QString& name);

// The values in `text`, each with the separator after it.
QStringList pieces(const QString& text);
// `text` with a line separator between two of its values wherever the whole would be wider
// than `width` (as `metrics` measure it).
QString packed(const QString& text, const QFontMetricsF& metrics, qreal width);

struct FittedList {
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::vector<qreal> widths; // the columns' shares of the page width
};
// The page orientation and the columns' shares for `document`'s rows in `font`, `heads`
// and `shares` as designed: portrait when the longest value of each unbroken column fits
// there, with the other columns narrowed to no less than half their design; else landscape.
// With `chosen`, the orientation the person printing chose, only that one is tried.
// `padding` is a cell's margin on either side, in the device's units.
FittedList fit(const QPagedPaintDevice& device, const QFont& font, qreal padding,
               const ReportDocument& document, const QStringList& heads,
               const std::vector<qreal>& shares,
               std::optional<QPageLayout::Orientation> chosen = std::nullopt);

} // namespace UnbrokenCells
