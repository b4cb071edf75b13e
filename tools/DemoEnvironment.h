#pragma once
// The stored text of a well's palaeoenvironment panel for the demo charts:
// the bathymetry scheme's columns, and on one well the curve of a TRV file.
#include "tools/DemoModel.h"
#include "tools/DemoZoneColumns.h"

#include <string>
#include <vector>

// An empty curve path draws no curve.
std::string demoEnvironmentText(int wellId, const DemoColumnRange& range, const std::string& curvePath);

namespace vxdemo {

// Every well's panel; the first well's with the curve of a TRV file written
// into the log folder (none without a log folder).
void addDemoEnvironment(DemoWorld& world, const WellPlan& well, const DemoColumnRange& range, std::vector<std::string>& texts);

} // namespace vxdemo
