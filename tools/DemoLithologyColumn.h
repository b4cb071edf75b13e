#pragma once
// The stored text of a well's interpreted lithology column for the demo
// charts: the lithology with its accessories and the grain-size profile.
#include "tools/DemoZoneColumns.h"

#include <string>

std::string demoLithologyColumnText(int wellId, const DemoColumnRange& range);
