#include "tools/DemoSampleAge.h"

std::string demoSampleAgeText(int wellId, const DemoColumnRange& range, int oldestAge)
{
    // 40 mm, no LOG samples, dots joined over the grid; version 0 in black
    // against version 1 in blue.
    return demoColumnCommon(20, 40, range, "Sample Age") + "|40|" + std::to_string(wellId) + "|0.000|" +
           std::to_string(oldestAge) + ".000|0|1|0|1|1|0|1";
}
