#pragma once
// A well's interval comments column for the demo charts, and the operator's
// notes (version 2) that feet wells show in it: thin intervals, one note too
// long for its box, which the chart key takes as a footnote.
#include "tools/DemoZoneColumns.h"

#include <string>

namespace vxdemo {
class DemoSql;
struct DemoWorld;
} // namespace vxdemo

// The comments of the version (0 the default), with depths on the boundaries.
std::string demoIntervalCommentsText(int wellId, const DemoColumnRange& range, int version);

namespace vxdemo {
// Version 2 of every well's comments: the operator's notes.
void writeOperatorNotes(const DemoWorld& world, DemoSql& sql);
} // namespace vxdemo
