#include "tools/DemoSampleAge.h"

std::string demoSampleAgeText(int wellId, const DemoColumnRange& range)
{
    // 40 mm, ages 0 to 40 Ma growing to the left, no LOG samples, dots joined
    // over the grid; version 0 in black against version 1 in blue.
    return demoColumnCommon(20, 40, range, "Sample Age") + "|40|" + std::to_string(wellId) +
           "|0.000|40.000|0|1|0|1|1|0|1";
}
