#pragma once
// The stored text of a well's interval comments column for the demo charts.
#include "tools/DemoZoneColumns.h"

#include <string>

// The comments of the version (0 the default), with depths on the boundaries.
std::string demoIntervalCommentsText(int wellId, const DemoColumnRange& range, int version);
