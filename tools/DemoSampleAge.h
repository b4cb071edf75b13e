#pragma once
// The stored text of a well's sample age panel for the demo charts: the
// strontium ages of the default version against those of the regional review.
#include "tools/DemoZoneColumns.h"

#include <string>

// Ages from 0 to the oldest (Ma) growing to the left.
std::string demoSampleAgeText(int wellId, const DemoColumnRange& range, int oldestAge);
