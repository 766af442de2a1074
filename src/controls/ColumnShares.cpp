#include "ColumnShares.h"

#include <cstddef>
#include <cstdint>

namespace ColumnShares {

std::vector<int> widths(const std::vector<int>& designed, const std::vector<bool>& dragged,
                        int added) {
    std::vector<int> result = designed;
    auto shares = [&](std::size_t column) {
        return !(column < dragged.size() && dragged[column]) && designed[column] > 0;
    };
    std::int64_t total = 0;
    for (std::size_t column = 0; column < designed.size(); ++column)
        if (shares(column))
            total += designed[column];
    if (added <= 0 || total == 0)
        return result;
    // Each column's share is where its running total lands, rounded, so that the rounding
    // of one column is made up by the next and nothing is lost.
    std::int64_t before = 0;
    int given = 0;
    for (std::size_t column = 0; column < designed.size(); ++column) {
        if (!shares(column))
            continue;
        before += designed[column];
        const int upTo = int((before * added + total / 2) / total);
        result[column] += upTo - given;
        given = upTo;
    }
    return result;
}

} // namespace ColumnShares
