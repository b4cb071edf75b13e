#pragma once
// The stored text of a well's sequence panel for the demo charts: units,
// sub-units and the picks of one interpretation version with their tracts.
#include "tools/DemoZoneColumns.h"

#include <string>

// The feet wells show the picks with lines instead of colours.
std::string demoSequenceText(int wellId, const DemoColumnRange& range, int interpretationId, bool lines);
