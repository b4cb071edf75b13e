#pragma once
// The stored text of a well's interpreted lithology column for the demo
// charts: the lithology with its accessories and the grain-size profile.
#include "tools/DemoZoneColumns.h"

#include <string>

// The lithology and the profile beside it are each lithWidth wide; without
// the profile the column is titled as the lithology alone.
std::string demoLithologyColumnText(int wellId, const DemoColumnRange& range, float lithWidth = 20.0f,
                                    bool grainSize = true);
