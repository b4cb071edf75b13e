#pragma once
// The stored text of a well's sequence panel for the demo charts: units,
// sub-units and the picks of one interpretation version with their tracts.
#include "tools/DemoZoneColumns.h"

#include <string>

// The feet wells show the picks with lines instead of colours. The units and
// the sub-units are each unitWidth wide.
std::string demoSequenceText(int wellId, const DemoColumnRange& range, int interpretationId, bool lines,
                             float unitWidth = 10.0f, float pickWidth = 15.0f);
