#pragma once
// The stored text of a well's samples panel for the demo charts: the samples
// of micropalaeontology and palynology with their type symbols, depths,
// labels and barren marks, rows spread apart.
#include "tools/DemoZoneColumns.h"

#include <string>

// The feet wells show the samples as texts.
std::string demoSamplesText(int wellId, const DemoColumnRange& range, bool asText);
