#include "tools/DemoWellData.h"

std::vector<std::string> demoWellDataTexts(int wellId, const DemoColumnRange& range)
{
    const std::string well = std::to_string(wellId);
    return {
        demoColumnCommon(16, 15, range, "Cores") + "|15|1|" + well + "|0|2.50",
        demoColumnCommon(17, 15, range, "Casing") + "|15|1|" + well + "|0|2.50",
        demoColumnCommon(19, 20, range, "Seismic markers") + "|20|1|" + well + "|0",
    };
}
