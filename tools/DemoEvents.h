#pragma once
// The stored text of a well's events panel for the demo charts: the default
// version's events listed beside their depths and graphed against the basin
// composite standard, with the well's line of correlation.
#include "tools/DemoZoneColumns.h"

#include <string>

// The graph runs 100 mm from the oldest value (CSU, ten to the million
// years) at its left to 0 at its right.
std::string demoEventsText(int wellId, const DemoColumnRange& range, int oldestCsu);
