#pragma once
// The stored texts of a well's vertical scale and sample lithology columns for
// the demo charts: a scale of true vertical depth for a deviated well, of
// two-way time for a well with a time-depth table, none for the others; the
// sample lithology of every well.
#include "tools/DemoZoneColumns.h"

#include <string>
#include <vector>

std::vector<std::string> demoScaleColumnTexts(int wellId, bool deviated, bool timeDepth,
                                              const DemoColumnRange& range);
