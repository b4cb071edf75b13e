#pragma once
// The stored text of a well's events panel for the demo charts: a version's
// events listed beside their depths, graphed against the basin composite
// standard with the well's line of correlation, or both.
#include "tools/DemoZoneColumns.h"

#include <string>

// The graph runs graphWidth mm from the oldest age (Ma) at its left to 0
// at its right; the list beside it is listWidth wide. A graph width of 0 lists the events alone and keeps the
// graph's scale of 50 mm for when it is turned on; a list width of 0 graphs
// them alone and keeps a list of 60 mm. A version other than the default is
// named in the title.
std::string demoEventsText(int wellId, const DemoColumnRange& range, int oldestAge, float listWidth = 60.0f,
                           float graphWidth = 50.0f, int version = 0);
