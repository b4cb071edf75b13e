#pragma once
// The demo correlation chart's lines of correlation.
#include "tools/DemoModel.h"

namespace vxdemo {

// Two chronostratigraphic tops that most wells hold, the upper one the datum,
// a marker's top event and a sequence surface; a well that lacks an item
// leaves a gap in its line.
void writeCorrelationLines(DemoWorld& world, DemoSql& sql, int chartId);

} // namespace vxdemo
