#pragma once
// The stored text of a well's biostratigraphy striplog for the demo's
// striplog chart: the micropalaeontology of every analyst in its cuttings,
// and the scale at which a row stands beside each sample.
#include "tools/DemoZoneColumns.h"

#include <string>

std::string demoStriplogText(int wellId, const DemoColumnRange& range);
// The most compact of the usual scales (1:5000 down to 1:500) at which samples
// `step` metres apart stand 10 mm apart, room for a few striplog rows each.
double demoStriplogScale(double step);
