/*
 * Decides where telephone and email cells may break and how wide their columns have to be. fit()
 * reads a document's rows once for the widest single piece in each such column, then looks for an
 * orientation in which the other columns can spare the room. packed() breaks a cell's text for a
 * given width. Both split text through pieces(), so the units that are measured are the units that
 * are kept whole.
 */
#include "UnbrokenCells.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QRegularExpression>

#include <algorithm>
#include <numeric>

namespace UnbrokenCells {

bool isUnbroken(const QString& name) {
    return name == QLatin1String("telephone") || name == QLatin1String("email");
}

QStringList pieces(const QString& text) {
    // A space may stand inside a telephone number (010 6234 5678): only these separate.
    static const QRegularExpression after(QStringLiteral("(?<=[,;，；、/\\n])"));
    // The pattern matches the empty place after a separator, so the separator stays with its
    // value: "123, 456" gives "123," and "456". Trimming removes newlines, and pieces left empty
    // are dropped.
    QStringList parts = text.split(after, Qt::SkipEmptyParts);
    for (QString& part : parts)
        part = part.trimmed();
    parts.removeAll(QString());
    return parts;
}

QString packed(const QString& text, const QFontMetricsF& metrics, qreal width) {
    if (metrics.horizontalAdvance(text) <= width && !text.contains(QLatin1Char('\n')))
        return text;
    // Lines are filled greedily; a piece wider than `width` still gets a line to itself, uncut.
    QStringList lines;
    for (const QString& piece : pieces(text)) {
        const QString joined = lines.isEmpty() ? piece : lines.last() + QLatin1Char(' ') + piece;
        if (!lines.isEmpty() && metrics.horizontalAdvance(joined) <= width)
            lines.last() = joined;
        else
            lines << piece;
    }
    return lines.join(QChar::LineSeparator);
}

FittedList fit(const QPagedPaintDevice& device, const QFont& font, qreal padding,
               const ReportDocument& document, const QStringList& heads,
               const std::vector<qreal>& shares,
               std::optional<QPageLayout::Orientation> chosen) {
    const QStringList columns = ReportDocument::columns(document.kind);
    std::vector<bool> unbroken(shares.size(), false);
    for (std::size_t i = 0; i < shares.size(); ++i)
        unbroken[i] = i < std::size_t(columns.size()) && isUnbroken(columns.at(qsizetype(i)));
    // Without an unbroken column the designed shares stand, and the rows are not read at all.
    if (std::none_of(unbroken.begin(), unbroken.end(), [](bool each) { return each; }))
        return {chosen.value_or(QPageLayout::Portrait), shares};

    // The widest value of each unbroken column, with the cell's margins.
    const QFontMetricsF metrics(font, const_cast<QPagedPaintDevice*>(&device));
    std::vector<qreal> need(shares.size(), 0);
    const auto measure = [&](const QStringList& cells) {
        for (std::size_t i = 0; i < shares.size(); ++i)
            if (unbroken[i])
                for (const QString& piece : pieces(cells.value(qsizetype(i))))
                    need[i] = std::max(need[i], metrics.horizontalAdvance(piece) + 2 * padding +
                                                    metrics.averageCharWidth());
    };
    // The heads are measured like values, so a long head can widen its column too.
    measure(heads);
    document.rows(measure);

    const int dpi = device.logicalDpiX();
    QPageLayout layout = device.pageLayout();
    layout.setOrientation(QPageLayout::Portrait);
    const qreal portrait = layout.paintRectPixels(dpi).width();
    const std::vector<QPageLayout::Orientation> tried =
        chosen ? std::vector{*chosen}
               : std::vector{QPageLayout::Portrait, QPageLayout::Landscape};
    for (const auto orientation : tried) {
        layout.setOrientation(orientation);
        const qreal page = layout.paintRectPixels(dpi).width();
        std::vector<qreal> widths(shares.size());
        qreal slack = 0;
        // An ordinary column may shrink to half its designed width on a portrait page, also when
        // landscape is tried; what it has above that is its slack.
        for (std::size_t i = 0; i < shares.size(); ++i) {
            widths[i] = shares[i] * page;
            if (unbroken[i])
                widths[i] = std::max(widths[i], need[i]);
            else
                slack += std::max<qreal>(0, widths[i] - shares[i] * portrait / 2);
        }
        // On a page 500 wide with shares 0.2 and 0.8, an unbroken first column needing 150 instead
        // of 100 makes an excess of 50. The second can go from 400 down to 200, so it gives the
        // 50, and the shares become 0.3 and 0.7.
        const qreal excess = std::accumulate(widths.begin(), widths.end(), qreal(0)) - page;
        if (excess > slack)
            continue;
        // The others give what the unbroken ones need, each as far as it can spare.
        for (std::size_t i = 0; i < shares.size(); ++i) {
            // An excess above 0 that got past the test means slack is above 0 as well, so the
            // division holds.
            if (!unbroken[i] && excess > 0)
                widths[i] -=
                    excess * std::max<qreal>(0, widths[i] - shares[i] * portrait / 2) / slack;
            widths[i] /= page;
        }
        return {orientation, widths};
    }
    // Wider than a landscape page even so (or than the chosen one): as designed, values cut
    // where they must.
    return {chosen.value_or(QPageLayout::Landscape), shares};
}

} // namespace UnbrokenCells
