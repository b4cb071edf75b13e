#include "tools/DemoLithologyColumn.h"

std::string demoLithologyColumnText(int wellId, const DemoColumnRange& range)
{
    // 20 mm of lithology and 20 mm of profile; wireline depths, clastic scale.
    return demoColumnCommon(4, 40, range, "Lithology and Grain Size") + "|20|0|1|" + std::to_string(wellId) +
           "|0|1|0|1|0";
}
