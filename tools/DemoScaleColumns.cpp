#include "tools/DemoScaleColumns.h"

std::vector<std::string> demoScaleColumnTexts(int wellId, bool deviated, bool timeDepth,
                                              const DemoColumnRange& range)
{
    std::vector<std::string> texts;
    const std::string well = std::to_string(wellId);
    // Measured depths: the chart's own depth mode.
    if (deviated)
        texts.push_back(demoColumnCommon(24, 20, range, "TVD") + "|" + well + "|0|1");
    if (timeDepth)
        texts.push_back(demoColumnCommon(24, 20, range, "TWT") + "|" + well + "|0|4");
    // Bars of 2 mm for samples without thickness; the well's own depth mode.
    texts.push_back(demoColumnCommon(25, 30, range, "Sample lithology") + "|" + well + "|0|2.00");
    return texts;
}
