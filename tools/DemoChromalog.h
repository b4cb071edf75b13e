#pragma once
// The chromalog column of the first demo well: a chromalog data file of
// coloured intervals written into the log folder, and the column's stored
// text that names it. Without a log folder there is no file and no column.
#include "tools/DemoModel.h"
#include "tools/DemoZoneColumns.h"

#include <string>
#include <vector>

namespace vxdemo {

// For the first well: writes its file and appends the column's text to the well's panels.
void addDemoChromalog(DemoWorld& world, const WellPlan& well, const DemoColumnRange& range, std::vector<std::string>& texts);

} // namespace vxdemo
