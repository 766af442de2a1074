#include "DbGridColumns.h"

#include "ColumnShares.h"
#include "DbGridModel.h"
#include "ErrorReport.h"
#include "Field.h"
#include "RecordSet.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QTableView>

#include <algorithm>

namespace {

// A column without a field (the closed record set's) is as wide as a default column.
constexpr int untitledColumnWidth = 64;

} // namespace

DbGridColumns::DbGridColumns(QTableView& view, DbGridModel& model) : view_(view), model_(model) {
    QHeaderView* titles = view_.horizontalHeader();
    connect(titles, &QHeaderView::sectionResized, this, &DbGridColumns::resized);
    connect(titles, &QHeaderView::sectionMoved, this, &DbGridColumns::moved);
}

void DbGridColumns::setTitleFont(const QFont& font) {
    titleFont_ = font;
    view_.horizontalHeader()->setFont(font);
    layOut();
}

void DbGridColumns::shareWidthPast(int designedWidth) {
    designedWidth_ = designedWidth;
    layOut();
}

QString DbGridColumns::draggedKey(const Field& field) {
    return field.recordSet().name() + QLatin1Char('.') + field.fieldName();
}

void DbGridColumns::layOut() {
    QScopedValueRollback<bool> guard(layingOut_, true);
    const QFontMetrics cells(view_.font());
    const QFontMetrics titles(titleFont_);
    view_.verticalHeader()->setDefaultSectionSize(cells.height() + 4);
    view_.horizontalHeader()->setFixedHeight(titles.height() + 4);
    const int zero = cells.horizontalAdvance(QLatin1Char('0'));
    std::vector<int> widths;
    std::vector<bool> dragged;
    for (int column = 0; column < model_.columnCount(); ++column) {
        const Field* field = model_.fieldAt(column);
        int width = untitledColumnWidth;
        if (field)
            width = std::max(zero * field->displayWidth() + 4,
                             titles.horizontalAdvance(field->displayName()) + 4);
        widths.push_back(width);
        dragged.push_back(field && dragged_.contains(draggedKey(*field)));
    }
    const int added = designedWidth_ > 0 ? view_.width() - designedWidth_ : 0;
    widths = ColumnShares::widths(widths, dragged, added);
    for (int column = 0; column < int(widths.size()); ++column)
        view_.horizontalHeader()->resizeSection(column, widths[std::size_t(column)]);
}

void DbGridColumns::resized(int column, int, int newWidth) {
    if (layingOut_)
        return;
    guarded([&] {
        Field* field = model_.fieldAt(column);
        if (!field)
            return;
        // The width goes back into the field in whole average characters, so it
        // lasts as long as the field does: across searches and mode switches.
        const int average = std::max(QFontMetrics(view_.font()).averageCharWidth(), 1);
        field->setDisplayWidth(std::max((newWidth + average / 2 - 3) / average, 1));
        dragged_.insert(draggedKey(*field));
        layOut();
    });
}

void DbGridColumns::moved(int column, int from, int to) {
    guarded([&] {
        // The titles go back to their places and the move is made in the fields'
        // order instead, so it lasts across searches and mode switches like a width.
        {
            const QSignalBlocker quiet(view_.horizontalHeader());
            view_.horizontalHeader()->moveSection(to, from);
        }
        RecordSet* set = model_.activeRecordSet();
        Field* moved = model_.fieldAt(column);
        Field* target = model_.fieldAt(to);
        if (set && moved && target)
            set->moveField(set->indexOf(moved), set->indexOf(target));
    });
}
