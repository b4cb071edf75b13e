#pragma once
// The wireline log panel of a well on the demo charts, as the program stores
// it: its attributes text and the attributes texts of its trace rows. Metre
// wells read their curves from the log tables; a feet well reads its
// tab-separated file in feet and an elevation well its LAS file (when the
// demo wrote log files, else the log tables too).
#include "tools/DemoZoneColumns.h"

#include <string>
#include <vector>

struct DemoLogPanel {
    std::string text;
    std::vector<std::string> traces; // trace rows 0 on
};

// files is the path of the well's log files without extension; empty when
// the demo wrote none.
DemoLogPanel demoLogPanel(int wellId, char wellType, char wellUnits, const DemoColumnRange& range,
                          const std::string& files, float width = 30.0f);
