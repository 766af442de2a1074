#pragma once

#include <vector>

// How a grid wider than designed gives the added width to its columns: each column takes
// a share in proportion to its designed width, a column the user dragged keeps its width,
// and the shares add up to the added width exactly.
namespace ColumnShares {

// The widths of columns designed `designed` wide when `added` pixels are to be shared;
// `dragged` marks the columns that keep theirs (missing marks count as not dragged).
std::vector<int> widths(const std::vector<int>& designed, const std::vector<bool>& dragged,
                        int added);

} // namespace ColumnShares
