#pragma once
// The stored texts of a well's cores, casing and seismic markers columns for
// the demo charts, as the program writes them.
#include "tools/DemoZoneColumns.h"

#include <string>
#include <vector>

// Cores, casing and markers, in that order; depths shown on the casing and
// marker columns.
std::vector<std::string> demoWellDataTexts(int wellId, const DemoColumnRange& range);
