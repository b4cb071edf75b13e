#include "tools/DemoIntervalComments.h"

std::string demoIntervalCommentsText(int wellId, const DemoColumnRange& range, int version)
{
    // 60 mm in 2 mm type; a named version says so in the title.
    const std::string title = version == 0 ? "Comments" : "Comments (Regional review 2023)";
    return demoColumnCommon(26, 60, range, title) + "|60|1|" + std::to_string(wellId) + "|2.00|0|" +
           std::to_string(version);
}
