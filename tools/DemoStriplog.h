#pragma once
// The stored text of a well's biostratigraphy striplog for the demo charts:
// the micropalaeontology of every analyst.
#include "tools/DemoZoneColumns.h"

#include <string>

std::string demoStriplogText(int wellId, const DemoColumnRange& range);
