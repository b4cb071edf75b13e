#pragma once
// The chart furniture of the demo charts, as the stored attributes texts of
// their panels: a header, the band of well names above the columns, the chart
// key below them, and for a correlation chart the blank panels between the
// wells, which carry the chart's chronostratigraphic background bands.
#include <string>
#include <vector>

namespace vxdemo {

struct DemoFurniture {
    std::string header;     // type 12, above the columns
    std::string wellNames;  // type 11, a band above the columns
    std::string chartKey;   // type 13, a band below the columns
    std::string blank;      // type 2, between the columns of two wells (correlation charts)
};

// The furniture of a chart of these wells (ids in column order). One well: a
// single-well header of it; several: a free-format correlation header. The
// title goes into the header; a correlation chart's blanks, blankWidth wide,
// turn the bands on.
DemoFurniture demoFurniture(const std::vector<int>& wellIds, const std::string& title, int blankWidth = 40);

} // namespace vxdemo
