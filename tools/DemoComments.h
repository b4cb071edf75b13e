#pragma once
// The stored text of a well's biostratigraphic comments panel for the demo
// charts: micropalaeontology, palynology and event comments with their
// samples and analysts in the disciplines' colours.
#include "tools/DemoZoneColumns.h"

#include <string>

std::string demoCommentsText(int wellId, const DemoColumnRange& range, int interpretationId);
